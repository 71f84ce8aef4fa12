/*
 * Checks the sidebar's rows, selection, colours, overlay and images. Clicks are recorded through a
 * delegate. Icon names and title colours are read per row from the cells. init resets the shared
 * values, forces a light appearance and English texts before each test, so every test starts
 * unselected and light.
 */
#include "shell/SidebarViewController.h"
#include "core/AppEvents.h"
#include "core/AppImages.h"
#include "core/Appearance.h"
#include "core/EventCenter.h"
#include "core/InterfaceLanguage.h"
#include "core/Localisation.h"
#include "core/SharedValues.h"
#include "shell/SidebarCellView.h"
#include "shell/SidebarDelegate.h"

#include <QListWidget>
#include <QTest>

namespace {
// Keeps each row the sidebar reports, in order, so tests can tell one report from repeated ones.
class RecordingDelegate final : public SidebarDelegate {
public:
    void sidebarDidSelectRow(int row) override { rows.append(row); }
    QList<int> rows;
};

// Base icon names in row order; a selected row adds "_sel" and a dark appearance adds "_white".
const QStringList kIcons{"洞察分析", "智能改写", "提取摘要", "文章查重", "创意素材"};

// Clicks the centre of the row's rectangle in the viewport; the sidebar must be shown and laid out
// for that rectangle to be valid.
void clickRow(SidebarViewController &sidebar, int row)
{
    QListWidget *list = sidebar.sidebarOutlineView();
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}
} // namespace

class SidebarViewControllerTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        SharedValues::instance().reset();
        Appearance::instance().setOverride(OSAppearance::light);
        InterfaceLanguage::setPreferredLocalisationOverride(QStringLiteral("en"));
    }

    void rows_areFiveToolsOfNinetyPixels()
    {
        SidebarViewController sidebar;
        // 700 px holds five 90 px rows (450 px), so every row is visible and clickable.
        sidebar.resize(80, 700);
        sidebar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sidebar));
        const QStringList titles{L("Analyze"), L("AI"), L("Summary"), L("Duplicate"), L("Creative")};
        QListWidget *list = sidebar.sidebarOutlineView();
        QCOMPARE(list->count(), 5);
        for (int row = 0; row < 5; ++row) {
            QCOMPARE(list->visualItemRect(list->item(row)).height(), 90);
            QCOMPARE(sidebar.cell(row)->title(), titles.at(row));
            // Each cell's objectValue is its row index.
            QCOMPARE(sidebar.cell(row)->objectValue(), row);
        }
        QVERIFY(list->selectedItems().isEmpty());
    }

    void click_marksTheRowAndReportsIt()
    {
        SidebarViewController sidebar;
        RecordingDelegate delegate;
        sidebar.setDelegate(&delegate);
        sidebar.resize(80, 700);
        sidebar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sidebar));

        clickRow(sidebar, 1);
        clickRow(sidebar, 2);
        QCOMPARE(delegate.rows, (QList<int>{1, 2}));
        // Only the selected row gets the "_sel" icon and the accent title colour; the others keep
        // the base icon and black.
        QCOMPARE(sidebar.cell(2)->iconName(), QStringLiteral("提取摘要_sel"));
        QCOMPARE(sidebar.cell(2)->titleColor(), AppColors::accentSidebar());
        for (int row : {0, 1, 3, 4}) {
            QCOMPARE(sidebar.cell(row)->iconName(), kIcons.at(row));
            QCOMPARE(sidebar.cell(row)->titleColor(), QColor(Qt::black));
        }

        // The same row again is no change; an empty selection reports nothing.
        clickRow(sidebar, 2);
        // Clicking the selected row again and clearing the selection with -1 both add no report,
        // but clearing returns row 2 to its base icon.
        sidebar.selectRow(-1);
        QCOMPARE(delegate.rows, (QList<int>{1, 2}));
        QCOMPARE(sidebar.cell(2)->iconName(), QStringLiteral("提取摘要"));
    }

    void unselectedRows_followTheAppearance_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QColor>("titleColor");
        QTest::newRow("light") << false << "" << QColor(Qt::black);
        QTest::newRow("dark") << true << "_white" << QColor(Qt::white);
    }
    void unselectedRows_followTheAppearance()
    {
        QFETCH(bool, dark);
        QFETCH(QString, suffix);
        QFETCH(QColor, titleColor);
        Appearance::instance().setOverride(dark ? OSAppearance::dark : OSAppearance::light);
        // Construction alone reads the appearance and sets the shared flag; the sidebar need not
        // be shown.
        SidebarViewController sidebar;
        // The launch check writes the shared flag.
        QCOMPARE(SharedValues::instance().isDarkAppearance(), dark);
        QCOMPARE(sidebar.palette().color(QPalette::Window), AppColors::surface(dark));
        for (int row = 0; row < 5; ++row) {
            QCOMPARE(sidebar.cell(row)->iconName(), kIcons.at(row) + suffix);
            QCOMPARE(sidebar.cell(row)->titleColor(), titleColor);
        }
    }

    void appearanceChange_recoloursEveryRowAndKeepsTheSelection()
    {
        SidebarViewController sidebar;
        sidebar.selectRow(3);
        Appearance::instance().setOverride(OSAppearance::dark);
        // setOverride alone does not recolour; notifyChanged is what the sidebar answers.
        Appearance::instance().notifyChanged();
        QVERIFY(SharedValues::instance().isDarkAppearance());
        QCOMPARE(sidebar.palette().color(QPalette::Window), AppColors::surface(true));
        QCOMPARE(sidebar.cell(0)->iconName(), QStringLiteral("洞察分析_white"));
        // In the dark appearance the selected row keeps its "_sel" icon rather than taking
        // "_white".
        QCOMPARE(sidebar.cell(3)->iconName(), QStringLiteral("文章查重_sel"));

        Appearance::instance().setOverride(OSAppearance::light);
        Appearance::instance().notifyChanged();
        QVERIFY(!SharedValues::instance().isDarkAppearance());
        QCOMPARE(sidebar.cell(0)->iconName(), QStringLiteral("洞察分析"));
        QCOMPARE(sidebar.cell(0)->titleColor(), QColor(Qt::black));
    }

    void overlay_followsShowAndCloseMidView()
    {
        SidebarViewController sidebar;
        sidebar.resize(80, 600);
        sidebar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sidebar));
        QVERIFY(!sidebar.mloadView()->isVisible());
        EventCenter::instance().post(AppEvents::showMidView);
        // Checked straight after post, so the overlay must change before post returns.
        QVERIFY(sidebar.mloadView()->isVisible());
        // The overlay covers the whole sidebar.
        QCOMPARE(sidebar.mloadView()->geometry(), sidebar.rect());
        // The overlay dims: a translucent colour over the list.
        QCOMPARE(sidebar.mloadView()->palette().color(QPalette::Window).alphaF(), 0.6f);
        EventCenter::instance().post(AppEvents::closeMidView);
        QVERIFY(!sidebar.mloadView()->isVisible());
    }

    void images_existForEveryVariant()
    {
        QStringList names;
        for (const QString &icon : kIcons)
            names << icon << icon + "_white" << icon + "_sel";
        for (const QString &button : {"import", "url", "paste", "low", "mid", "hight", "bg"})
            names << button << QString(button) + "_white";
        names << "返回"
              << "back_white";
        for (const QString &name : names) {
            // Every icon in three variants, every button in two and both back images must load.
            const QPixmap image = AppImages::pixmap(name, QSize(24, 24));
            QVERIFY2(!image.isNull(), qPrintable(name));
            // Drawn, not blank.
            const QImage pixels = image.toImage();
            // Drawn means at least one pixel has non-zero alpha; the scan stops at the first one.
            bool drawn = false;
            for (int y = 0; y < pixels.height() && !drawn; ++y)
                for (int x = 0; x < pixels.width() && !drawn; ++x)
                    drawn = qAlpha(pixels.pixel(x, y)) > 0;
            QVERIFY2(drawn, qPrintable(name));
        }
        // An unknown name gives a null pixmap.
        QVERIFY(AppImages::pixmap(QStringLiteral("no-such-image"), QSize(24, 24)).isNull());
    }
};

QTEST_MAIN(SidebarViewControllerTest)
#include "SidebarViewControllerTest.moc"

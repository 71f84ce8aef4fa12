/*
 * Builds an ItemListViewController page and checks it through children found by object name. It
 * covers accessibility names and descriptions, light and dark colours and icons, the right-hand
 * button's title for each selected page, and the character count label. init resets the shared
 * values and forces the English table, so texts compared against L() match what the page shows.
 * The appearance test drives Appearance overrides and notifyChanged to reach the state under test.
 */
#include "rewrite/ItemListViewController.h"
#include "NamedChild.h"
#include "core/AppEvents.h"
#include "core/AppImages.h"
#include "core/Appearance.h"
#include "core/BlueButton.h"
#include "core/EventCenter.h"
#include "core/InterfaceLanguage.h"
#include "core/Localisation.h"
#include "core/OutlineButton.h"
#include "core/SharedValues.h"
#include "core/ShortcutTextEdit.h"

#include <QLabel>
#include <QTest>

namespace {
// Renders the icon at 24x24 so two icons can be compared by their pixels.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(QSize(24, 24)).toImage();
}
} // namespace

// The list page's layout: its named controls, their colours and the right button's title.
class ItemListViewControllerTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        SharedValues::instance().reset();
        InterfaceLanguage::setPreferredLocalisationOverride(QStringLiteral("en"));
    }

    void namedControls_carryTheirNameAndAHumanLabel()
    {
        ItemListViewController page;
        const QStringList controls{"modifyButton",  "rightCopyButton",     "copyButton",   "fileImportButton",
                                   "urlButton",     "generateTitleButton", "leftTextView", "oterTextView",
                                   "readTableview", "progressView"};
        const QStringList dataLabels{"leftWordCountLabel", "targetContentCount", "targetContentLabel"};
        const QStringList views{"leftScrollView", "otherScrollView",  "rwriteVueView", "readView",
                                "readButtomView", "targetSpiltLabel", "topView",       "readIndicator"};
        // Every control, data label and view must exist, with an accessible description equal to
        // its object name.
        for (const QString &name : controls + dataLabels + views) {
            QWidget *widget = page.findChild<QWidget *>(name);
            QVERIFY2(widget, qPrintable(name));
            QCOMPARE(widget->accessibleDescription(), name);
        }
        // Controls must also carry a non-empty human label.
        for (const QString &name : controls)
            QVERIFY2(!page.findChild<QWidget *>(name)->accessibleName().isEmpty(), qPrintable(name));
        // Labels that show data keep their own text for assistive technology.
        for (const QString &name : dataLabels)
            QVERIFY2(page.findChild<QWidget *>(name)->accessibleName().isEmpty(), qPrintable(name));
        // The file import button's label is the localised "ImportFileButton" text.
        QCOMPARE(namedChild<OutlineButton>(&page, "fileImportButton")->accessibleName(),
                 L("ImportFileButton"));
    }

    void appearance_followsTheSharedFlag_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void appearance_followsTheSharedFlag()
    {
        QFETCH(bool, dark);
        // The page is built under the opposite appearance, so the one under test arrives as a
        // change the page must react to and not as its starting state.
        Appearance::instance().setOverride(dark ? OSAppearance::light : OSAppearance::dark);
        ItemListViewController page;
        // The page runs no check of its own: its editor view, an appearance observer
        // registered before it, writes the flag the page then colours itself for.
        Appearance::instance().setOverride(dark ? OSAppearance::dark : OSAppearance::light);
        Appearance::instance().notifyChanged();
        // The override is lifted once the change has been delivered, so later tests see the real
        // system appearance.
        Appearance::instance().setOverride(std::nullopt);
        QCOMPARE(SharedValues::instance().isDarkAppearance(), dark);

        QCOMPARE(page.osAppearance(), dark ? OSAppearance::dark : OSAppearance::light);
        // The modify button is the exception: dark uses surface(true), light uses the accent
        // colour.
        QCOMPARE(namedChild<OutlineButton>(&page, "modifyButton")->layerBackgroundColor(),
                 dark ? AppColors::surface(true) : AppColors::accent());
        for (LayerButton *button :
             std::initializer_list<LayerButton *>{namedChild<OutlineButton>(&page, "fileImportButton"),
                                                  namedChild<OutlineButton>(&page, "urlButton"),
                                                  namedChild<OutlineButton>(&page, "copyButton"),
                                                  namedChild<BlueButton>(&page, "rightCopyButton")})
            QCOMPARE(button->layerBackgroundColor(), AppColors::surface(dark));
        // Style sheets carry 8-bit colours: compare what is drawn.
        QCOMPARE(namedChild<ShortcutTextEdit>(&page, "leftTextView")->palette().color(QPalette::Base).rgb(),
                 AppColors::surface(dark).rgb());
        QCOMPARE(namedChild<ShortcutTextEdit>(&page, "oterTextView")->palette().color(QPalette::Text).rgb(),
                 AppColors::textColor(dark).rgb());
        // The window background follows fixed calibrated values for each appearance.
        QCOMPARE(page.palette().color(QPalette::Window), dark ? AppColors::calibrated(0.21, 0.22, 0.245)
                                                              : AppColors::calibrated(0.964, 0.969, 0.973));
        // Dark icons are the same names with a "_white" suffix.
        const QString suffix = dark ? QStringLiteral("_white") : QString();
        QCOMPARE(iconImage(namedChild<OutlineButton>(&page, "fileImportButton")->icon()),
                 iconImage(AppImages::icon("import" + suffix)));
        QCOMPARE(iconImage(namedChild<OutlineButton>(&page, "urlButton")->icon()),
                 iconImage(AppImages::icon("url" + suffix)));
        QCOMPARE(iconImage(namedChild<OutlineButton>(&page, "copyButton")->icon()),
                 iconImage(AppImages::icon("paste" + suffix)));
        // If the two icons drew the same, the icon checks above would pass under either
        // appearance.
        QVERIFY(iconImage(AppImages::icon("import")) != iconImage(AppImages::icon("import_white")));
    }

    void configCopyButton_titlesTheRightButtonByTool()
    {
        ItemListViewController page;
        // Page 1 titles the button "ReadabilityAnalysis"; pages 2, 3 and 0 use "copyButton". Page
        // 0 comes after 3, so a title stuck from an earlier post would show up.
        for (const auto &[selectedPage, key] :
             {std::pair{1, "ReadabilityAnalysis"}, std::pair{2, "copyButton"}, std::pair{3, "copyButton"},
              std::pair{0, "copyButton"}}) {
            // Hidden before each post, so the next check proves the event itself shows the button.
            namedChild<BlueButton>(&page, "rightCopyButton")->hide();
            SharedValues::instance().setSelectedPage(selectedPage);
            EventCenter::instance().post(AppEvents::configCopyButton);
            QVERIFY(!namedChild<BlueButton>(&page, "rightCopyButton")->isHidden());
            QCOMPARE(namedChild<BlueButton>(&page, "rightCopyButton")->text(), L(QString::fromLatin1(key)));
        }
    }

    void wordCount_countsUserPerceivedCharacters()
    {
        ItemListViewController page;
        namedChild<ShortcutTextEdit>(&page, "leftTextView")
            ->setPlainText(QStringLiteral("e\u0301t\u00e9 👍🏽"));
        QCOMPARE(namedChild<QLabel>(&page, "leftWordCountLabel")->text(),
                 QStringLiteral("5 ") + L("wordcount"));
    }
};

QTEST_MAIN(ItemListViewControllerTest)
#include "ItemListViewControllerTest.moc"

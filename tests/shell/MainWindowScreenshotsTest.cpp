/*
 * Shows the main window at 1280 by 820 for each data row (light and dark in English, light in
 * zh-Hans) and selects every tool in turn through the sidebar. It saves one PNG per tool and
 * checks two things on screen. No visible, described control may sit outside the window or on top
 * of another. The sidebar must show the appearance's surface colour. layoutProblems collects every
 * failure, so one run reports them all.
 */
#include "core/Appearance.h"
#include "core/InterfaceLanguage.h"
#include "core/SharedValues.h"
#include "shell/MainWindowController.h"
#include "shell/PageFactory.h"
#include "shell/SidebarViewController.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

#include <memory>

// Shows the main window on each tool in both appearances on a real display and keeps
// a picture of each under the build folder.
class MainWindowScreenshotsTest : public QObject {
    Q_OBJECT

private:
    // Only these widget kinds count as controls; plain containers are left out.
    static bool isControl(const QWidget *widget)
    {
        return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QLabel *>(widget) ||
               qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QProgressBar *>(widget) ||
               qobject_cast<const QTableWidget *>(widget);
    }

    // Named controls that are on screen must lie inside the window and apart from each other.
    static QStringList layoutProblems(QWidget *window)
    {
        QList<QWidget *> controls;
        for (QWidget *widget : window->findChildren<QWidget *>()) {
            // A non-empty accessible description marks a control as named; hidden ones are
            // skipped.
            if (widget->isVisible() && !widget->accessibleDescription().isEmpty() && isControl(widget))
                controls.append(widget);
        }
        QStringList problems;
        const QRect bounds = window->rect();
        for (int i = 0; i < controls.size(); ++i) {
            // Geometry is mapped into window coordinates so that controls under different parents
            // can be compared.
            const QRect a(controls[i]->mapTo(window, QPoint(0, 0)), controls[i]->size());
            if (!bounds.contains(a))
                problems << controls[i]->objectName() + QStringLiteral(" outside the window");
            // Each pair is tested once (j > i), and a control nested inside another does not count
            // as an overlap.
            for (int j = i + 1; j < controls.size(); ++j) {
                if (controls[i]->isAncestorOf(controls[j]) || controls[j]->isAncestorOf(controls[i]))
                    continue;
                const QRect b(controls[j]->mapTo(window, QPoint(0, 0)), controls[j]->size());
                if (a.intersects(b))
                    problems << controls[i]->objectName() + QStringLiteral(" overlaps ") +
                                    controls[j]->objectName();
            }
        }
        return problems;
    }

private slots:
    // mkpath also succeeds when the directory already exists.
    void initTestCase() { QVERIFY(QDir().mkpath(QStringLiteral(QUORVANE_SCREENSHOT_DIR))); }

    void mainWindow_onEveryToolInBothAppearances_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("localisation");
        QTest::newRow("light") << false << "en";
        QTest::newRow("dark") << true << "en";
        QTest::newRow("light-zh-Hans") << false << "zh-Hans";
    }
    void mainWindow_onEveryToolInBothAppearances()
    {
        QFETCH(bool, dark);
        QFETCH(QString, localisation);
        SharedValues::instance().reset();
        InterfaceLanguage::setPreferredLocalisationOverride(localisation);
        Appearance::instance().setOverride(dark ? OSAppearance::dark : OSAppearance::light);

        std::unique_ptr<QWidget> widget(PageFactory::instantiate(QStringLiteral("MainWindow")));
        auto *window = qobject_cast<MainWindowController *>(widget.get());
        QVERIFY(window);
        window->setWindowTitle(QStringLiteral("Quorvane"));
        window->resize(1280, 820);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        const QStringList tools{"analyze", "ai", "summary", "duplicate", "creative"};
        for (int row = 0; row < tools.size(); ++row) {
            // Selecting through the sidebar itself is confirmed by the selectedPage check that
            // follows.
            window->sidebar()->selectRow(row);
            QCOMPARE(SharedValues::instance().selectedPage(), row);
            QTest::qWait(150); // let the display catch up before the picture is taken
            // grabWindow captures what the screen shows; when it yields nothing, rendering the
            // widget is used instead.
            QPixmap picture = window->screen()->grabWindow(window->winId());
            if (picture.isNull())
                picture = window->grab();
            QVERIFY(!picture.isNull());
            // For example, row 2 in the dark run writes shell-summary-dark-en.png.
            const QString path =
                QStringLiteral(QUORVANE_SCREENSHOT_DIR "/shell-%1-%2-%3.png")
                    .arg(tools.at(row), dark ? QStringLiteral("dark") : QStringLiteral("light"),
                         localisation);
            QVERIFY(picture.save(path));

            const QStringList problems = layoutProblems(window);
            QVERIFY2(problems.isEmpty(),
                     qPrintable(tools.at(row) + QStringLiteral(": ") + problems.join(", ")));
            // The sidebar shows the appearance's surface colour.
            const QImage image = window->grab().toImage();
            // A spot 40 pixels in and 5 pixels above the sidebar's bottom. It is scaled by the
            // image's device pixel ratio because the grab is in device pixels, so it is doubled at
            // ratio 2.
            const QPoint sidebarSpot =
                window->sidebar()->mapTo(window, QPoint(40, window->sidebar()->height() - 5));
            QCOMPARE(QColor(image.pixel(sidebarSpot * image.devicePixelRatio())).name(),
                     AppColors::surface(dark).name());
        }
    }
};

QTEST_MAIN(MainWindowScreenshotsTest)
#include "MainWindowScreenshotsTest.moc"

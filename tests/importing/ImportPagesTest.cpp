/*
 * Tests the file and URL import pages. PageFactory must build each page inside its window with the
 * expected named children. Their buttons must post the event chosen by the import-target flag in
 * SharedValues, the URL page's progress bar must follow the load-indicator events, and colours
 * must follow the appearance both at creation and after a change. init resets shared values and
 * forces light appearance so each test starts the same way, and cleanup removes the override.
 * namedChild finds children by object name, so these tests also pin the names the pages must use.
 */
#include "ImportLog.h"
#include "NamedChild.h"

#include "core/Appearance.h"
#include "core/LayerButton.h"
#include "core/OutlineButton.h"
#include "core/SharedValues.h"
#include "core/ShortcutLineEdit.h"
#include "importing/FileViewController.h"
#include "importing/UrlViewController.h"
#include "shell/PageFactory.h"

#include <QLabel>
#include <QProgressBar>
#include <QTest>

class ImportPagesTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        SharedValues::instance().reset();
        // Forcing light keeps the tests independent of the machine's system appearance.
        Appearance::instance().setOverride(OSAppearance::light);
    }
    void cleanup() { Appearance::instance().setOverride(std::nullopt); }
    void factory_createsThePagesInTheirWindows();
    void buttons_postForTheSelectedTool_data();
    void buttons_postForTheSelectedTool();
    void urlAction_postsTheAddressAsTyped();
    void progress_followsTheImportEvents();
    void appearance_followsLaunchAndChange();
};

void ImportPagesTest::factory_createsThePagesInTheirWindows()
{
    QWidget owner;
    QWidget *fileWindow = PageFactory::instantiate(QStringLiteral("DetailWindow"), &owner);
    QWidget *urlWindow = PageFactory::instantiate(QStringLiteral("urlWindow"), &owner);
    // Each controller sits somewhere below the window the factory returns, not as the window
    // itself.
    QVERIFY(fileWindow->findChild<FileViewController *>());
    QVERIFY(urlWindow->findChild<UrlViewController *>());
    auto *file = fileWindow->findChild<FileViewController *>();
    QCOMPARE(namedChild<OutlineButton>(file, "fileButton")->objectName(), QStringLiteral("fileButton"));
    QVERIFY(!namedChild<OutlineButton>(file, "fileButton")->accessibleName().isEmpty());
    // The icon label must have loaded a pixmap.
    QVERIFY(!namedChild<QLabel>(file, "iconView")->pixmap().isNull());
    auto *url = urlWindow->findChild<UrlViewController *>();
    QCOMPARE(namedChild<ShortcutLineEdit>(url, "urlTextField")->objectName(), QStringLiteral("urlTextField"));
    QCOMPARE(namedChild<QProgressBar>(url, "progressView")->objectName(), QStringLiteral("progressView"));
    // The progress bar is hidden relative to its own page until a load starts.
    QVERIFY(!namedChild<QProgressBar>(url, "progressView")->isVisibleTo(url));
}

void ImportPagesTest::buttons_postForTheSelectedTool_data()
{
    QTest::addColumn<bool>("analysisSelected");
    QTest::addColumn<QString>("fileEvent");
    QTest::addColumn<QString>("urlEvent");
    // With the analysis flag set, both pages post the home variants; otherwise they post the plain
    // ones.
    QTest::newRow("Analyze tool") << true << "event:homeFileImport"
                                  << "event:homeUrlimport";
    QTest::newRow("other tools") << false << "event:fileimport"
                                 << "event:urlimport";
}

void ImportPagesTest::buttons_postForTheSelectedTool()
{
    QFETCH(bool, analysisSelected);
    QFETCH(QString, fileEvent);
    QFETCH(QString, urlEvent);
    SharedValues::instance().setImportTargetIsAnalysis(analysisSelected);
    FileViewController file;
    UrlViewController url;
    ImportLog log;

    QTest::mouseClick(namedChild<OutlineButton>(&file, "fileButton"), Qt::LeftButton);
    QCOMPARE(log.entries, QStringList{fileEvent});
    QCOMPARE(log.senders.last(), &file);
    // The file button sends an empty payload, while the URL button sends the address through
    // contentPayload.
    QVERIFY(log.payloads.last().isEmpty());

    // The .invalid top-level domain is reserved, so no real address is involved.
    namedChild<ShortcutLineEdit>(&url, "urlTextField")->setText(QStringLiteral("https://a.invalid/x"));
    QTest::mouseClick(namedChild<LayerButton>(&url, "urlButton"), Qt::LeftButton);
    QCOMPARE(log.entries, (QStringList{fileEvent, urlEvent}));
    QCOMPARE(log.senders.last(), &url);
    QCOMPARE(log.payloads.last(), contentPayload(QStringLiteral("https://a.invalid/x")));
}

void ImportPagesTest::urlAction_postsTheAddressAsTyped()
{
    UrlViewController url;
    ImportLog log;
    // Surrounding spaces, an empty string and an inner space must all be posted unchanged, with no
    // trimming or validation.
    for (const QString &typed :
         {QStringLiteral("  https://a.invalid/path?q=1 "), QString(), QStringLiteral("x y")}) {
        namedChild<ShortcutLineEdit>(&url, "urlTextField")->setText(typed);
        url.urlAction();
        QCOMPARE(log.payloads.last(), contentPayload(typed));
    }
}

void ImportPagesTest::progress_followsTheImportEvents()
{
    UrlViewController url;
    url.show();
    QVERIFY(!namedChild<QProgressBar>(&url, "progressView")->isVisible());
    // Visibility is checked right after post without spinning the event loop, so delivery here
    // must be synchronous.
    EventCenter::instance().post(AppEvents::loadIndicator);
    QVERIFY(namedChild<QProgressBar>(&url, "progressView")->isVisible());
    // A maximum of 0 makes QProgressBar show a busy indicator.
    QCOMPARE(namedChild<QProgressBar>(&url, "progressView")->maximum(), 0); // spinning, not a fraction
    EventCenter::instance().post(AppEvents::hideLoadIndicator);
    QVERIFY(!namedChild<QProgressBar>(&url, "progressView")->isVisible());
    // Idempotent: an import posts it once per node on some paths.
    EventCenter::instance().post(AppEvents::hideLoadIndicator);
    QVERIFY(!namedChild<QProgressBar>(&url, "progressView")->isVisible());
}

void ImportPagesTest::appearance_followsLaunchAndChange()
{
    // Expected dark window colour, built with AppColors::calibrated; the pages must produce
    // exactly this value.
    const QColor dark = AppColors::calibrated(0.16, 0.165, 0.186);
    // The override is set before the pages are built, to check that they pick up the appearance at
    // launch.
    Appearance::instance().setOverride(OSAppearance::dark);
    FileViewController file;
    UrlViewController url;
    QVERIFY(SharedValues::instance().isDarkAppearance());
    QCOMPARE(file.appearance(), std::optional(OSAppearance::dark));
    QCOMPARE(url.appearance(), std::optional(OSAppearance::dark));
    for (QWidget *surface :
         {static_cast<QWidget *>(&file), static_cast<QWidget *>(namedChild<QLabel>(&file, "tipsText")),
          static_cast<QWidget *>(&url), static_cast<QWidget *>(namedChild<QLabel>(&url, "tipsTextView"))})
        QCOMPARE(surface->palette().color(QPalette::Window), dark);
    // The file button's fill and border share one colour; the URL button has the same fill and no
    // border.
    QCOMPARE(namedChild<OutlineButton>(&file, "fileButton")->layerBackgroundColor(),
             AppColors::calibrated(0.259, 0.314, 0.961));
    QCOMPARE(namedChild<OutlineButton>(&file, "fileButton")->borderColor(),
             AppColors::calibrated(0.259, 0.314, 0.961));
    QCOMPARE(namedChild<LayerButton>(&url, "urlButton")->layerBackgroundColor(),
             AppColors::calibrated(0.259, 0.314, 0.961));
    QCOMPARE(namedChild<LayerButton>(&url, "urlButton")->borderWidth(), 0.0);

    Appearance::instance().setOverride(OSAppearance::light);
    // notifyChanged follows the override so the live pages and SharedValues update, as they would
    // on a system change.
    Appearance::instance().notifyChanged();
    QVERIFY(!SharedValues::instance().isDarkAppearance());
    QCOMPARE(file.appearance(), std::optional(OSAppearance::light));
    QCOMPARE(url.appearance(), std::optional(OSAppearance::light));
    for (QWidget *surface :
         {static_cast<QWidget *>(&file), static_cast<QWidget *>(namedChild<QLabel>(&file, "tipsText")),
          static_cast<QWidget *>(&url), static_cast<QWidget *>(namedChild<QLabel>(&url, "tipsTextView"))})
        QCOMPARE(surface->palette().color(QPalette::Window), QColor(Qt::white));
}

QTEST_MAIN(ImportPagesTest)
#include "ImportPagesTest.moc"

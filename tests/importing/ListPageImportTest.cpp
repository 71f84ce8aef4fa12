// The list page's side of importing: "fileimport" and "urlimport" reach it (never
// the "home" names), and the text lands in the view of the current layout.
#include "ImportLog.h"
#include "NamedChild.h"

#include "FakeHttpServer.h"
#include "core/SharedValues.h"
#include "core/ShortcutTextEdit.h"
#include "importing/OpenPanel.h"
#include "rewrite/ItemListViewController.h"

#include <QPointer>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTest>

namespace {
// Installs itself as the OpenPanel for as long as it lives and uninstalls in its destructor. Every
// begin call answers at once with success and the stored path, and opened counts the calls, so a
// test can tell whether a panel was asked for at all.
class AnsweringOpenPanel final : public OpenPanel {
public:
    AnsweringOpenPanel() { OpenPanel::install(this); }
    ~AnsweringOpenPanel() override { OpenPanel::install(nullptr); }
    void begin(const Options &, QObject *, Completion done) override
    {
        ++opened;
        // The completion is called before begin returns, so the tests check the result right after
        // posting the event, without waiting.
        done(true, path);
    }
    QString path;
    int opened = 0;
};
} // namespace

class ListPageImportTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { SharedValues::instance().reset(); }
    void fileImport_targetsTheViewOfTheTool_data();
    void fileImport_targetsTheViewOfTheTool();
    void homeFileImport_doesNotReachTheListPage();
    void urlImport_fillsTheInputViewAndStopsTheIndicator();
};

// Each row pairs a page and a panel mode with the view that must get the text. Page 1 without
// panel mode fills leftTextView. Pages 2 and 3 in panel mode fill oterTextView.
void ListPageImportTest::fileImport_targetsTheViewOfTheTool_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("panelMode");
    QTest::addColumn<bool>("intoLeft");
    QTest::newRow("rewrite") << 1 << false << true;
    QTest::newRow("summary") << 2 << true << false;
    QTest::newRow("duplicate") << 3 << true << false;
}

void ListPageImportTest::fileImport_targetsTheViewOfTheTool()
{
    QFETCH(int, page);
    QFETCH(bool, panelMode);
    QFETCH(bool, intoLeft);
    auto &values = SharedValues::instance();
    // The shared values are set before the controller is built. init() resets them before each
    // row.
    values.setImportTargetIsAnalysis(false);
    values.setSelectedPage(page);
    values.setListPanelMode(panelMode);
    ImportLog log; // observes before the page, so events are logged in posting order
    ItemListViewController list;
    // Both views start with text beginning with "old". Afterwards the target must have lost that
    // prefix, and the other view must still have it.
    namedChild<ShortcutTextEdit>(&list, "leftTextView")->setPlainText(QStringLiteral("old left"));
    namedChild<ShortcutTextEdit>(&list, "oterTextView")->setPlainText(QStringLiteral("old other"));
    AnsweringOpenPanel panel;
    panel.path = QStringLiteral(QUORVANE_IMPORTING_FIXTURES "/plain-utf8.txt");

    // Posted with no sender or payload; the answering panel supplies the path.
    EventCenter::instance().post(AppEvents::fileimport);

    QCOMPARE(panel.opened, 1);
    ShortcutTextEdit *target = intoLeft ? namedChild<ShortcutTextEdit>(&list, "leftTextView")
                                        : namedChild<ShortcutTextEdit>(&list, "oterTextView");
    ShortcutTextEdit *untouched = intoLeft ? namedChild<ShortcutTextEdit>(&list, "oterTextView")
                                           : namedChild<ShortcutTextEdit>(&list, "leftTextView");
    QVERIFY(!target->toPlainText().startsWith(QLatin1String("old")));
    QVERIFY(!target->toPlainText().isEmpty());
    QVERIFY(untouched->toPlainText().startsWith(QLatin1String("old")));
    // Exactly these two entries appear: a file import posts no loadInicator or hideLoadInicator
    // events, unlike the URL import below.
    QCOMPARE(log.entries,
             (QStringList{QStringLiteral("event:fileimport"), QStringLiteral("event:closeWindow")}));
}

// The shared values are only reset by init() here. Neither "home" event may open the panel, fill
// leftTextView or show progressView.
void ListPageImportTest::homeFileImport_doesNotReachTheListPage()
{
    ItemListViewController list;
    AnsweringOpenPanel panel;
    panel.path = QStringLiteral(QUORVANE_IMPORTING_FIXTURES "/plain-utf8.txt");
    EventCenter::instance().post(AppEvents::homeFileImport);
    EventCenter::instance().post(AppEvents::homeUrlimport);
    QCOMPARE(panel.opened, 0);
    QVERIFY(namedChild<ShortcutTextEdit>(&list, "leftTextView")->toPlainText().isEmpty());
    QVERIFY(!namedChild<QProgressBar>(&list, "progressView")->isVisibleTo(&list));
}

void ListPageImportTest::urlImport_fillsTheInputViewAndStopsTheIndicator()
{
    FakeHttpServer server;
    const quint16 port = server.listen();
    QVERIFY(port != 0);
    // The body has an empty paragraph and a code element inside a paragraph. The expected text has
    // one line for each h1, p and code with text. The empty p gives nothing, and "faster" appears
    // again on its own line for the code element.
    FakeHttpServer::Response page = FakeHttpServer::Response::ok(
        QByteArrayLiteral("<html><body><h1>Launch</h1><p></p><p>Ship <code>faster</code></p></body></html>"));
    page.headers = {{"Content-Type", "text/html; charset=utf-8"}};
    server.setResponse(port, "/page", page);
    auto &values = SharedValues::instance();
    values.setImportTargetIsAnalysis(false);
    // Page 2 in panel mode is the "summary" case above, so the text must go to oterTextView while
    // leftTextView stays empty.
    values.setSelectedPage(2);
    values.setListPanelMode(true);
    ImportLog log;
    ItemListViewController list;

    EventCenter::instance().post(
        AppEvents::urlimport, nullptr,
        contentPayload(FakeHttpServer::baseUrl(port).toString() + QStringLiteral("/page")));
    // The URL import finishes asynchronously; closeWindow in the log marks its end, after which
    // the views are checked.
    QTRY_VERIFY(log.entries.contains(QStringLiteral("event:closeWindow")));

    QCOMPARE(namedChild<ShortcutTextEdit>(&list, "oterTextView")->toPlainText(),
             QStringLiteral("Launch\nShip faster\nfaster\n"));
    QVERIFY(namedChild<ShortcutTextEdit>(&list, "leftTextView")->toPlainText().isEmpty());
    QVERIFY(!namedChild<QProgressBar>(&list, "progressView")->isVisibleTo(&list));
    QCOMPARE(log.entries,
             (QStringList{QStringLiteral("event:urlimport"), QStringLiteral("event:loadInicator"),
                          QStringLiteral("event:hideLoadInicator"), QStringLiteral("event:closeWindow")}));
}

QTEST_MAIN(ListPageImportTest)
#include "ListPageImportTest.moc"

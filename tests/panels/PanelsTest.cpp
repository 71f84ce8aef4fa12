/*
 * Drives the summary panel through the app-wide EventCenter against a fake HTTP server, and checks
 * what the panel sends, what it shows, which alerts it raises and when it goes idle. initTestCase
 * starts the server once; init then resets the language, appearance, shared values, the endpoint
 * base URL and the server's recorded state before each test, so every test starts idle with no
 * queued answer. A typical test sets a canned answer for "/summarizationEn", builds a fresh panel,
 * posts requestSummary, loadSummary or hideSummary, and polls summaryIdle. One data-driven test
 * covers the trimSpacesThenLineBreaks rule on its own, and two tests keep light and dark
 * screenshots.
 */
#include "AlertRecorder.h"
#include "FakeHttpServer.h"
#include "NamedChild.h"
#include "PanelTestSupport.h"

#include "core/AppEvents.h"
#include "core/Appearance.h"
#include "core/EventCenter.h"
#include "core/InterfaceLanguage.h"
#include "core/Localisation.h"
#include "core/SharedValues.h"
#include "panels/DetailViewController.h"
#include "panels/PanelTextRules.h"
#include "service/ServiceClient.h"
#include "service/ServiceConfig.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QtTest>

#include <memory>

namespace {
using Alert = QPair<QString, QString>;
// Expected for a dropped connection, and also once for a call that hideSummary cancelled while it
// was in flight.
const Alert kTimedOut{"Networktimedout", "NetworktimedoutString"};
// Expected when the body parses but its code is not 200 or is missing, and for a body that is not
// valid UTF-8.
const Alert kNetworkError{"Networkerror", "NetworkerrorString"};
// Expected when code is 200 but data is missing or null, and when the body is not JSON at all.
const Alert kFormatError{"Requestexception", "lengthformaterror"};

// The sender is always nullptr. The empty default payload is how tests post events with no
// content, such as loadSummary, or requestSummary with nothing to summarise.
void post(const QString &name, const QVariantMap &payload = {})
{
    EventCenter::instance().post(name, nullptr, payload);
}
} // namespace

class PanelsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void trimRemovesSpacesThenLineBreaks_data();
    void trimRemovesSpacesThenLineBreaks();

    void summarySendsTrimmedTextCutToTenThousand();
    void summaryAnswerLadder_data();
    void summaryAnswerLadder();
    void summaryHiddenWhileRunningIsIdleThenAlertsLate();
    void summaryLoadAloneWaitsWithoutSending();
    void summaryWithoutContentStaysIdle();
    void summaryOfTenMegabytesIsShown();
    void summaryOfATenMegabyteTextSendsItsOpening();
    void summaryFollowsAppearance();

private:
    std::unique_ptr<DetailViewController> makeSummary();
    // Requires both the visible sign of a run (the progress bar) and the shared flag to be off, so
    // a test waiting on it cannot pass while only one of them has been reset. Tests wrap it in
    // QTRY to wait for a reply.
    bool summaryIdle(DetailViewController &panel) const
    {
        return namedChild<QProgressBar>(&panel, "progressView")->isHidden() &&
               !SharedValues::instance().isSummarizing();
    }

    // One server for the whole run; each test sets its own responses on it.
    FakeHttpServer m_server;
    // Stays zero until listen succeeds; initTestCase fails the run on zero, so every test can rely
    // on a real port.
    quint16 m_paas = 0;
    // Collects the alerts raised during a test; init clears it, so comparisons see only the
    // current test's alerts.
    AlertRecorder m_alerts;
};

// Listens once; the same port is reused by every test through the base URL that init sets.
void PanelsTest::initTestCase()
{
    m_paas = m_server.listen();
    QVERIFY(m_paas);
}

void PanelsTest::init()
{
    // Forced to English so that L() texts such as "Summarygenerating" compare the same on every
    // machine.
    InterfaceLanguage::setPreferredLocalisationOverride("en");
    // Light is the baseline for palettes; summaryFollowsAppearance switches to dark and back.
    Appearance::instance().setOverride(OSAppearance::light);
    // Clears isSummarizing and the dark flag that an earlier test may leave set; loadSummary, for
    // example, keeps the flag on until hideSummary.
    SharedValues::instance().reset();
    ServiceConfig::setBaseUrl(ServiceConfig::Endpoint::Paas, FakeHttpServer::baseUrl(m_paas));
    // Without this, a test that sets no response would receive the previous test's canned answer.
    m_server.clearResponses();
    // Lets requests().size() and requests().first() count only the current test's calls.
    m_server.clearRequests();
    m_alerts.clear();
}

// The rows show two one-pass strips run in order, first blanks (tab, ASCII and ideographic spaces)
// from both ends, then line breaks (CR, LF, U+0085, U+2028, U+2029). For "abc \n" the blank pass
// finds "\n" at the end and removes nothing, then the break pass leaves "abc ". For "\n \n" the
// blank pass removes nothing and the break pass leaves " ".
void PanelsTest::trimRemovesSpacesThenLineBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");
    QTest::newRow("spaces and tabs") << "\t  abc \t"
                                     << "abc";
    QTest::newRow("line breaks") << "\r\n\u2028abc\n\u0085\u2029"
                                 << "abc";
    QTest::newRow("leading spaces then a trailing break") << "  abc\n"
                                                          << "abc";
    QTest::newRow("space before a trailing break stays") << "abc \n"
                                                         << "abc ";
    QTest::newRow("break then spaces keeps the spaces") << "\n  abc"
                                                        << "  abc";
    QTest::newRow("ideographic space") << "\u3000abc\u3000"
                                       << "abc";
    QTest::newRow("inside untouched") << " a \n b "
                                      << "a \n b";
    QTest::newRow("blanks between breaks") << "\n \n"
                                           << " ";
}

void PanelsTest::trimRemovesSpacesThenLineBreaks()
{
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    QCOMPARE(trimSpacesThenLineBreaks(text), trimmed);
}

// The fixed 420x640 size keeps screenshots comparable. The panel stays unshown until
// keepScreenshot or an explicit show, and the unique_ptr destroys it at the end of each test.
std::unique_ptr<DetailViewController> PanelsTest::makeSummary()
{
    auto panel = std::make_unique<DetailViewController>();
    panel->resize(420, 640);
    return panel;
}

// The body is 9999 'a', then U+1F600 (two UTF-16 units), then 'b': 10002 units but 10001
// characters. The expected content is body.left(size - 1), which is 9999 'a' plus the whole emoji,
// i.e. 10000 characters and 10001 units. So the cut counts characters and does not split the
// surrogate pair, while targetContent carries the full trimmed body.
void PanelsTest::summarySendsTrimmedTextCutToTenThousand()
{
    m_server.setResponse(m_paas, "/summarizationEn", {200, R"({"code":200,"data":"The gist."})"});
    auto panel = makeSummary();
    // 10001 characters, one of them a two-unit emoji, wrapped in blanks.
    const QString body = QString(9999, QLatin1Char('a')) + QStringLiteral("\U0001F600b");
    // The two leading spaces and the trailing line feed must be gone from both sent fields, since
    // those are compared against body.
    post(AppEvents::requestSummary, contentPayload(QStringLiteral("  ") + body + QStringLiteral("\n")));
    // Checked straight after post, so the panel must enter its waiting state synchronously when
    // the event is handled.
    QVERIFY(SharedValues::instance().isSummarizing());
    QVERIFY(!namedChild<QProgressBar>(panel, "progressView")->isHidden());
    QCOMPARE(namedChild<QPlainTextEdit>(panel, "summaryTextView")->toPlainText(), L("Summarygenerating"));

    QTRY_VERIFY(summaryIdle(*panel));
    QCOMPARE(namedChild<QPlainTextEdit>(panel, "summaryTextView")->toPlainText(),
             QStringLiteral("The gist."));
    QVERIFY(m_alerts.pairs().isEmpty());
    // Exactly one call; a retry or a double send would fail here.
    QCOMPARE(m_server.requests().size(), 1);
    const QJsonObject sent = jsonBody(m_server.requests().first().body);
    QCOMPARE(sent.value("targetContent").toString(), body);
    QCOMPARE(sent.value("content").toString(), body.left(body.size() - 1));
    QVERIFY(keepScreenshot(panel.get(), QStringLiteral("summary-light")));
}

// Each row maps one server behaviour to the alerts expected and the text left shown. A dropped
// connection gives kTimedOut, an unparsable body gives kFormatError, a parsed body without code
// 200 gives kNetworkError, and code 200 without string data gives kFormatError. Only a real
// summary replaces the placeholder.
void PanelsTest::summaryAnswerLadder_data()
{
    QTest::addColumn<FakeHttpServer::Response>("answer");
    QTest::addColumn<QList<Alert>>("alerts");
    QTest::addColumn<QString>("shown"); // empty: "Summarygenerating" stays
    QTest::newRow("summary") << FakeHttpServer::Response::ok(R"({"code":200,"data":"Short."})")
                             << QList<Alert>{} << "Short.";
    QTest::newRow("code 200 without data")
        << FakeHttpServer::Response::ok(R"({"code":200})") << QList<Alert>{kFormatError} << "";
    QTest::newRow("code 200 with null data")
        << FakeHttpServer::Response::ok(R"({"code":200,"data":null})") << QList<Alert>{kFormatError} << "";
    QTest::newRow("code 500 ends the wait")
        << FakeHttpServer::Response::ok(R"({"code":500,"data":"x"})") << QList<Alert>{kNetworkError} << "";
    QTest::newRow("no code ends the wait")
        << FakeHttpServer::Response::ok(R"({"data":"x"})") << QList<Alert>{kNetworkError} << "";
    QTest::newRow("not JSON") << FakeHttpServer::Response::ok("<html>busy</html>")
                              << QList<Alert>{kFormatError} << "";
    QTest::newRow("not UTF-8") << FakeHttpServer::Response::ok("{\"data\":\"\xff\xfe\"}")
                               << QList<Alert>{kNetworkError} << "";
    QTest::newRow("connection dropped")
        << FakeHttpServer::Response::dropped() << QList<Alert>{kTimedOut} << "";
}

// Whatever the answer, the panel must end idle with isSummarizing false, including on every
// failure row.
void PanelsTest::summaryAnswerLadder()
{
    QFETCH(FakeHttpServer::Response, answer);
    QFETCH(QList<Alert>, alerts);
    QFETCH(QString, shown);
    m_server.setResponse(m_paas, "/summarizationEn", answer);
    auto panel = makeSummary();
    post(AppEvents::requestSummary, contentPayload(QStringLiteral("A text to sum up.")));
    QTRY_VERIFY(summaryIdle(*panel));
    // Polled with QTRY so the check holds whether the alert is raised before or after the panel
    // goes idle.
    QTRY_COMPARE(m_alerts.pairs(), alerts);
    QCOMPARE(namedChild<QPlainTextEdit>(panel, "summaryTextView")->toPlainText(),
             shown.isEmpty() ? L("Summarygenerating") : shown);
    QVERIFY(!panel->isSummarizing());
}

// The stalled answer keeps the call open. Waiting for the server to see the request makes
// hideSummary cancel an in-flight call rather than one not yet sent.
void PanelsTest::summaryHiddenWhileRunningIsIdleThenAlertsLate()
{
    m_server.setResponse(m_paas, "/summarizationEn", FakeHttpServer::Response::stalled());
    auto panel = makeSummary();
    post(AppEvents::requestSummary, contentPayload(QStringLiteral("Long text")));
    QTRY_COMPARE(m_server.requests().size(), 1);
    post(AppEvents::hideSummary, contentPayload(QString()));
    // Hiding must make the panel idle at once, without waiting for the call to end.
    QVERIFY(summaryIdle(*panel));
    QVERIFY(!panel->isSummarizing());
    QCOMPARE(namedChild<QPlainTextEdit>(panel, "summaryTextView")->toPlainText(), L("Summarygenerating"));
    // The cancelled call still completes once, as a failure.
    QTRY_COMPARE(m_alerts.pairs(), QList<Alert>{kTimedOut});
    // The late failure alert must not put the panel back into its waiting state.
    QVERIFY(summaryIdle(*panel));
}

// loadSummary alone replaces the old text with the placeholder, shows the bar and sets the shared
// flag, but sends nothing. The 100 ms wait gives any send a chance to reach the server, and only
// hideSummary ends the wait.
void PanelsTest::summaryLoadAloneWaitsWithoutSending()
{
    auto panel = makeSummary();
    namedChild<QPlainTextEdit>(panel, "summaryTextView")->setPlainText(QStringLiteral("old"));
    post(AppEvents::loadSummary);
    QVERIFY(SharedValues::instance().isSummarizing());
    QVERIFY(!namedChild<QProgressBar>(panel, "progressView")->isHidden());
    QCOMPARE(namedChild<QPlainTextEdit>(panel, "summaryTextView")->toPlainText(), L("Summarygenerating"));
    QTest::qWait(100);
    QVERIFY(m_server.requests().isEmpty());
    QVERIFY(SharedValues::instance().isSummarizing());
    post(AppEvents::hideSummary);
    QVERIFY(summaryIdle(*panel));
}

// A missing content key and a non-string content (42) are both ignored: no state change, no
// request and no alert.
void PanelsTest::summaryWithoutContentStaysIdle()
{
    auto panel = makeSummary();
    post(AppEvents::requestSummary);
    post(AppEvents::requestSummary, {{AppEvents::contentKey, 42}});
    QVERIFY(summaryIdle(*panel));
    QTest::qWait(100);
    QVERIFY(m_server.requests().isEmpty());
    QVERIFY(m_alerts.pairs().isEmpty());
}

// The answer carries 10 MiB, 10,485,760 'w' characters. The panel shows only the first
// maximumShownLength of them, the wait allows 20 s for the transfer, and a second request must
// still replace the text.
void PanelsTest::summaryOfTenMegabytesIsShown()
{
    const QString huge(10 * 1024 * 1024, QLatin1Char('w'));
    m_server.setResponse(
        m_paas, "/summarizationEn",
        FakeHttpServer::Response::ok(
            QJsonDocument(QJsonObject{{"code", 200}, {"data", huge}}).toJson(QJsonDocument::Compact)));
    auto panel = makeSummary();
    panel->show();
    post(AppEvents::requestSummary, contentPayload(QStringLiteral("text")));
    QTRY_VERIFY_WITH_TIMEOUT(summaryIdle(*panel), 20000);
    QVERIFY(m_alerts.pairs().isEmpty());
    QCOMPARE(namedChild<QPlainTextEdit>(panel, "summaryTextView")->toPlainText(),
             huge.left(DetailViewController::maximumShownLength));
    // Still responsive: a later summary replaces it.
    m_server.setResponse(m_paas, "/summarizationEn",
                         FakeHttpServer::Response::ok(R"({"code":200,"data":"ok"})"));
    post(AppEvents::requestSummary, contentPayload(QStringLiteral("text")));
    QTRY_COMPARE(namedChild<QPlainTextEdit>(panel, "summaryTextView")->toPlainText(), QStringLiteral("ok"));
}

void PanelsTest::summaryOfATenMegabyteTextSendsItsOpening()
{
    m_server.setResponse(m_paas, "/summarizationEn", {200, R"({"code":200,"data":"The gist."})"});
    auto panel = makeSummary();
    // "Copy that sells. " is 17 characters, repeated 10485760 / 17 = 616809 times, giving
    // 10,485,753 characters. content is cut to maximumContentLength, while targetContent is the
    // whole text with its trailing space trimmed.
    const QString huge = QStringLiteral("Copy that sells. ").repeated(10 * 1024 * 1024 / 17);
    post(AppEvents::requestSummary, contentPayload(huge));
    QTRY_VERIFY_WITH_TIMEOUT(summaryIdle(*panel), 30000);
    QCOMPARE(namedChild<QPlainTextEdit>(panel, "summaryTextView")->toPlainText(),
             QStringLiteral("The gist."));
    QVERIFY(m_alerts.pairs().isEmpty());
    const QJsonObject sent = jsonBody(m_server.requests().first().body);
    QCOMPARE(sent.value("content").toString().size(), qsizetype(DetailViewController::maximumContentLength));
    QCOMPARE(sent.value("targetContent").toString(), huge.trimmed());
}

void PanelsTest::summaryFollowsAppearance()
{
    auto panel = makeSummary();
    m_server.setResponse(m_paas, "/summarizationEn",
                         FakeHttpServer::Response::ok(R"({"code":200,"data":"Clear headlines win clicks. )"
                                                      R"(Short sentences keep readers on the page."})"));
    post(AppEvents::requestSummary, contentPayload(QStringLiteral("text")));
    QTRY_VERIFY(summaryIdle(*panel));
    // The override alone is not relied on; notifyChanged is what the panel restyles on, as the
    // isDarkAppearance check just after shows.
    Appearance::instance().setOverride(OSAppearance::dark);
    Appearance::instance().notifyChanged();
    QVERIFY(SharedValues::instance().isDarkAppearance());
    // The panel and both framing frames share the dark surface colour for Window.
    for (QWidget *view : std::initializer_list<QWidget *>{panel.get(), namedChild<QFrame>(panel, "topView"),
                                                          namedChild<QFrame>(panel, "buttomView")})
        QCOMPARE(view->palette().color(QPalette::Window), AppColors::surface(true));
    // The text view paints its viewport, so the Base colour is checked on the viewport rather than
    // on the view itself.
    QCOMPARE(
        namedChild<QPlainTextEdit>(panel, "summaryTextView")->viewport()->palette().color(QPalette::Base),
        AppColors::surface(true));
    QCOMPARE(namedChild<QPlainTextEdit>(panel, "summaryTextView")->palette().color(QPalette::Text),
             QColor(Qt::white));
    QVERIFY(keepScreenshot(panel.get(), QStringLiteral("summary-dark")));
    // Switching back must restore white, so the restyle runs both ways and not only into dark.
    Appearance::instance().setOverride(OSAppearance::light);
    Appearance::instance().notifyChanged();
    QCOMPARE(panel->palette().color(QPalette::Window), QColor(Qt::white));
}

int main(int argc, char **argv)
{
    // A QApplication must exist before any widget is built. qExec then runs the private slots in
    // declaration order, calling init before each one.
    QApplication app(argc, argv);
    PanelsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PanelsTest.moc"

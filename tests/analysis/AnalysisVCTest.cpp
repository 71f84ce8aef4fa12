/*
 * Drives the Analyze page (AnalysisVC) end to end against a local FakeHttpServer and checks four
 * things: the order and bodies of the service calls, what each pane shows, the busy and idle state
 * of buttons and indicators, and which alerts are raised. initTestCase opens two ports, one for
 * the Paas endpoint and one for the Title endpoint, and installs an AlertRecorder. init builds a
 * fresh LastAnalysis and page for every test, and cleanup destroys them in reverse order. Tests
 * that compare chart calls first wait for the three web chart pages to load, and the expected
 * script texts come from the ChartScripts builders.
 */
#include "AnalysisPageWidgets.h"
#include "FakeHttpServer.h"

#include "analysis/AnalysisProgress.h"
#include "analysis/AnalysisVC.h"
#include "analysis/LastAnalysis.h"
#include "analysis/ReadabilityModel.h"
#include "analysis/WordFrequencyModel.h"
#include "charts/ChartScripts.h"
#include "charts/ReadChartView.h"
#include "charts/SentimentChartView.h"
#include "charts/WebEngineStartup.h"
#include "charts/WordCloudChartView.h"
#include "core/Alerts.h"
#include "core/AppEvents.h"
#include "core/Appearance.h"
#include "core/ButtonLoadingIndicator.h"
#include "core/EventCenter.h"
#include "core/HintedTableView.h"
#include "core/InterfaceLanguage.h"
#include "core/Localisation.h"
#include "core/OutlineButton.h"
#include "core/SharedValues.h"
#include "core/StringExtension.h"
#include "service/ServiceConfig.h"

#include <QClipboard>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <QWebEngineView>
#include <QtTest>

#include <memory>

namespace {
// Records each alert as its key pair, in call order, so tests compare exact lists of keys instead
// of showing anything.
class AlertRecorder final : public Alerts {
public:
    void showAlert(const QString &messageKey, const QString &informativeKey) override
    {
        shown.append({messageKey, informativeKey});
    }
    // Cleared in init and midway through some tests; tests poll its size with QTRY to wait for
    // failures that arrive asynchronously.
    QList<QPair<QString, QString>> shown;
};

using Alert = QPair<QString, QString>;
// Which failure leads to which of these two pairs is set row by row in
// failuresEndIdleWithTheirAlert_data.
const Alert kNetworkError{"Networkerror", "NetworkerrorString"};
const Alert kFormatError{"Requestexception", "lengthformaterror"};

// Types text as key presses (QTest::keyClicks takes Latin-1 only).
void type(QWidget *widget, const QStringList &characters)
{
    // Each string becomes one KeyPress with key code 0 and the string as event text, so a
    // surrogate pair such as an emoji arrives as a single event; no KeyRelease is sent.
    for (const QString &c : characters) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, c);
        QApplication::sendEvent(widget, &press);
    }
}

// A body that is not a JSON object yields an empty object, so a field lookup gives an undefined
// value and the comparison fails instead of crashing.
QJsonObject body(const FakeHttpServer::Request &request)
{
    return QJsonDocument::fromJson(request.body).object();
}
} // namespace

class AnalysisVCTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void chineseRunCallsInOrderAndFillsEveryPane();
    void englishRunIsIdleBeforeItsSummary();
    void failuresEndIdleWithTheirAlert_data();
    void failuresEndIdleWithTheirAlert();
    void unsupportedLanguageOnlyAlerts();
    void unconfiguredServiceEndsIdle();
    void lateSummaryOfAnEarlierRunIsDropped();
    void titleBesideARun();
    void titleWithoutTitleShowsPlaceholder();
    void paste_data();
    void paste();
    void urlImportIntoTheContent();
    void countingAndKeptText();
    void aNewPageShowsTheLastRun();
    void sampleRowsAndAppearance();

private:
    // The summary delay keeps a run outstanding so tests can inspect the state midway; 0 answers
    // at once.
    void setChineseAnswers(int summaryDelayMs);
    void waitForChartPages();
    void verifyIdle();
    QList<QByteArray> paths() const;
    // Wraps whatever m_page holds at the time of the call, so after a test replaces m_page, later
    // calls see the new page's widgets.
    AnalysisPageWidgets ui() const { return AnalysisPageWidgets(m_page.get()); }

    FakeHttpServer m_server;
    // Port numbers returned by listen; 0 is treated as a failed listen by initTestCase.
    quint16 m_paas = 0;
    quint16 m_title = 0;
    AlertRecorder m_alerts;
    // What the shell keeps for the Analyze pages it makes; fresh for every test.
    std::unique_ptr<LastAnalysis> m_last;
    // The page keeps a reference to *m_last, so it must be destroyed first; cleanup resets it
    // before m_last, and the member order gives the same order on destruction.
    std::unique_ptr<AnalysisVC> m_page;
};

void AnalysisVCTest::initTestCase()
{
    // Both ports stay open for the whole run; init only clears their responses and recorded
    // requests.
    m_paas = m_server.listen();
    m_title = m_server.listen();
    QVERIFY(m_paas && m_title);
    // The base URLs are set again in init because unconfiguredServiceEndsIdle clears them.
    ServiceConfig::setBaseUrl(ServiceConfig::Endpoint::Paas, FakeHttpServer::baseUrl(m_paas));
    ServiceConfig::setBaseUrl(ServiceConfig::Endpoint::Title, FakeHttpServer::baseUrl(m_title));
    // m_alerts is a member of the test object, which lives for the whole of qExec in main.
    Alerts::install(&m_alerts);
}

void AnalysisVCTest::init()
{
    // Every test runs under the zh-Hans interface and a light appearance so labels and colours
    // compare the same way; cleanup clears both overrides.
    InterfaceLanguage::setPreferredLocalisationOverride("zh-Hans");
    Appearance::instance().setOverride(OSAppearance::light);
    // Resets values such as analysisLanguage, which the Chinese run checks, so nothing carries
    // over from an earlier test.
    SharedValues::instance().reset();
    ServiceConfig::setBaseUrl(ServiceConfig::Endpoint::Paas, FakeHttpServer::baseUrl(m_paas));
    ServiceConfig::setBaseUrl(ServiceConfig::Endpoint::Title, FakeHttpServer::baseUrl(m_title));
    // Without these, paths() and requests() would also list calls from earlier tests.
    m_server.clearResponses();
    m_server.clearRequests();
    m_alerts.shown.clear();
    // LastAnalysis is made before the page, which restores its text and results from it on
    // construction.
    m_last = std::make_unique<LastAnalysis>();
    m_page = std::make_unique<AnalysisVC>(*m_last);
    // Showing the page makes isVisible meaningful in the checks and lets the web chart views load.
    m_page->resize(1200, 900);
    m_page->show();
}

void AnalysisVCTest::cleanup()
{
    m_page.reset();
    m_last.reset();
    InterfaceLanguage::setPreferredLocalisationOverride({});
    Appearance::instance().setOverride(std::nullopt);
}

// Lists requests in arrival order across both ports, so title requests appear here too.
QList<QByteArray> AnalysisVCTest::paths() const
{
    QList<QByteArray> result;
    for (const auto &request : m_server.requests())
        result << request.path;
    return result;
}

// Polls each chart view until its page reports itself ready, allowing up to 20 seconds per view.
void AnalysisVCTest::waitForChartPages()
{
    // Data calls must land after the pages' own load-time calls.
    for (ChartWebView *view : std::initializer_list<ChartWebView *>{ui().sentimentChartView,
                                                                    ui().wordCharView, ui().readChartView}) {
        // evaluate answers through a callback later, so each poll issues a new script and then
        // reads the flag left by an earlier answer; early polls read false.
        bool ready = false;
        QTRY_VERIFY_WITH_TIMEOUT(
            (view->evaluate("window.__chartState.ready && document.readyState === 'complete'",
                            [&ready](const ScriptResult &r) { ready = r.ok && r.value.toBool(); }),
             ready),
            20000);
    }
    // A short pause after all three pages report ready, before any test data is sent.
    QTest::qWait(300);
}

// Idle means four things: the button is enabled with its normal label and no loading indicator,
// all four progress bars are hidden, all four result views are shown, and the progress model marks
// no pane as running. Both successful and failed runs must end this way.
void AnalysisVCTest::verifyIdle()
{
    QVERIFY(ui().analysisButton->isEnabled());
    QCOMPARE(ui().analysisButton->text(), L("AI Analysis"));
    QVERIFY(!ButtonLoadingIndicator::of(ui().analysisButton));
    for (QProgressBar *bar :
         {ui().summaryIndicator, ui().sentimentIndicator, ui().wordCloudIndicator, ui().readIndicator})
        QVERIFY2(bar->isHidden(), qPrintable(bar->objectName()));
    for (QWidget *view : std::initializer_list<QWidget *>{ui().summaryTextView, ui().sentimentChartView,
                                                          ui().wordCharView, ui().readChartView})
        QVERIFY2(!view->isHidden(), qPrintable(view->objectName()));
    for (auto pane : {AnalysisProgress::summary, AnalysisProgress::sentiment, AnalysisProgress::wordCloud,
                      AnalysisProgress::read})
        QVERIFY(!m_page->progress()->isRunning(pane));
}

// Answers for each call of a Chinese run, listed in the order the calls are made; the summary
// answer alone is delayed.
void AnalysisVCTest::setChineseAnswers(int summaryDelayMs)
{
    m_server.setResponse(m_paas, "/detectLang",
                         FakeHttpServer::Response::ok(R"({"code":200,"data":{"lang":"zh_chs"}})"));
    m_server.setResponse(
        m_paas, "/sentimentCn",
        FakeHttpServer::Response::ok(R"({"code":200,"data":{"positive_prob":0.73,"negative_prob":0.27}})"));
    // Two entries for 营销 with different pos values are counted together, while the entries with
    // pos w and u are left out, giving the word cloud {营销 2, 品牌 1}.
    m_server.setResponse(m_paas, "/keyPhraseCn",
                         FakeHttpServer::Response::ok(R"({"code":200,"data":[{"item":"营销","pos":"n"},
                             {"item":"，","pos":"w"},{"item":"品牌","pos":"n"},{"item":"的","pos":"u"},
                             {"item":"营销","pos":"vn"}]})"));
    // score 72.5 drives the gauge; spellError 1 and readTime 2.5 show in the readability table as
    // 1+ and 2.50+, and ori_frag marks 错别字 in the content.
    m_server.setResponse(
        m_paas, "/read",
        FakeHttpServer::Response::ok(R"({"code":200,"score":72.5,"spellError":1,"wordcout":1100,
                             "sentence":3,"readTime":2.5,"readAloudTime":4,"data":[[{"ori_frag":"错别字"}]]})"));
    m_server.setResponse(m_paas, "/summaryCn",
                         FakeHttpServer::Response::delayed(summaryDelayMs, 200,
                                                           R"({"code":200,"data":{"summary":"营销摘要"}})"));
}

void AnalysisVCTest::chineseRunCallsInOrderAndFillsEveryPane()
{
    // Waits for the chart pages first so the data calls are not overtaken by the pages' own
    // load-time calls.
    waitForChartPages();
    setChineseAnswers(1500);
    // 1100 characters once cleaned; quotes and tabs never reach the service.
    const QString text = QString("\"营销\"\t错别字'") + QString(1095, QChar(0x724c));
    ui().contentTextView->setPlainText(text);
    const QString cleaned = cleanText(text);
    QCOMPARE(characterCount(cleaned), qsizetype(1100));

    QTest::mouseClick(ui().analysisButton, Qt::LeftButton);
    // Right after the click the run is busy: the button is disabled and shows the Analysising
    // indicator, the summary and readability bars show, and the sentiment chart is hidden behind
    // its bar.
    QVERIFY(!ui().analysisButton->isEnabled());
    QCOMPARE(ButtonLoadingIndicator::of(ui().analysisButton)->text(), L("Analysising"));
    QVERIFY(!ui().summaryIndicator->isHidden() && !ui().readIndicator->isHidden());
    QVERIFY(ui().sentimentChartView->isHidden());

    // Readability answered, summary outstanding: a Chinese run is still running.
    QTRY_VERIFY_WITH_TIMEOUT(
        ui().readChartView->htmlCall() == ChartScripts::readabilityGaugeCall(72.5f, true, false), 10000);
    QVERIFY(!ui().analysisButton->isEnabled());
    QVERIFY(!ui().readIndicator->isHidden());
    // Sentiment and keywords have already finished: their bars are gone and their views are back.
    QVERIFY(!ui().sentimentIndicator->isVisible() && ui().sentimentChartView->isVisible());
    QVERIFY(!ui().wordCloudIndicator->isVisible() && ui().wordCharView->isVisible());

    QTRY_COMPARE_WITH_TIMEOUT(ui().summaryTextView->toPlainText(), QString("营销摘要"), 10000);
    verifyIdle();
    QCOMPARE(ui().summaryWordCountTextField->text(), characterCountLabel("营销摘要"));
    QVERIFY(m_alerts.shown.isEmpty());

    // The five calls are made one after another, detection first and summary last.
    QCOMPARE(paths(),
             (QList<QByteArray>{"/detectLang", "/sentimentCn", "/keyPhraseCn", "/read", "/summaryCn"}));
    const auto requests = m_server.requests();
    QCOMPARE(body(requests[0])["content"].toString(), cleaned);
    // Sentiment receives only the first 1024 characters of the cleaned text; detection and
    // keywords receive all of it.
    QCOMPARE(body(requests[1])["content"].toString(), prefix(cleaned, 1024));
    // Every call carries the whole cleaned text as targetContent.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(body(requests[i])["targetContent"].toString(), cleaned);
    QCOMPARE(body(requests[2])["content"].toString(), cleaned);
    // The readability call sends lang 0 for this zh_chs text; the English run expects 1.
    QCOMPARE(body(requests[3])["lang"].toInt(-1), 0);
    QCOMPARE(SharedValues::instance().analysisLanguage(), QString("zh_chs"));

    const auto sentiment = ChartScripts::sentimentCall(0.73f, 0.27f, true, false);
    QCOMPARE(ui().sentimentChartView->htmlCall().value_or(""), sentiment.call);
    QVERIFY(ui().sentimentChartView->lastSentiment());
    QCOMPARE(ui().sentimentChartView->lastSentiment()->chartData, sentiment.chartData);
    // The sentiment result is also stored in LastAnalysis, which a later page restores from.
    QVERIFY(m_last->sentiment());
    QCOMPARE(m_last->sentiment()->chartData, sentiment.chartData);
    QCOMPARE(ui().wordCharView->htmlCall().value_or(""),
             ChartScripts::wordCloudCall({{"营销", 2}, {"品牌", 1}}, false));
    // Three rows, one for each kept keyword entry, with 营销 counted twice.
    QCOMPARE(m_page->wordFrequencyModel()->rowCount(), 3);
    QCOMPARE(m_page->wordFrequencyModel()->index(2, 2).data().toString(), QString("2"));
    QCOMPARE(m_page->readabilityModel()->index(0, 1).data().toString(), QString("1+"));
    QCOMPARE(m_page->readabilityModel()->index(3, 1).data().toString(), QString("2.50+"));

    // The edit is marked red at its first occurrence, and nothing else is.
    QTextCursor cursor(ui().contentTextView->document());
    // at is 5 in the raw text, not the cleaned one; a cursor at position p reports the format of
    // character p - 1, so at + 1 reads 错 and position 2 reads 营.
    const int at = int(text.indexOf("错别字"));
    cursor.setPosition(at + 1);
    QCOMPARE(cursor.charFormat().foreground().color(), QColor(Qt::red));
    cursor.setPosition(2);
    QVERIFY(cursor.charFormat().foreground().color() != QColor(Qt::red));
}

// An English run goes idle once sentiment, keywords and readability are done, before its summary
// arrives.
void AnalysisVCTest::englishRunIsIdleBeforeItsSummary()
{
    waitForChartPages();
    m_server.setResponse(m_paas, "/detectLang",
                         FakeHttpServer::Response::ok(R"({"code":200,"data":{"lang":"en"}})"));
    // An empty sentiment answer draws the chart with no shares, and a read answer without a score
    // draws the gauge with no score.
    m_server.setResponse(m_paas, "/sentimentEn", FakeHttpServer::Response::ok(R"({"code":200,"data":{}})"));
    m_server.setResponse(m_paas, "/keyPhraseCn",
                         FakeHttpServer::Response::ok(R"({"code":200,"data":[{"item":"it's","pos":"NN"}]})"));
    m_server.setResponse(m_paas, "/read", FakeHttpServer::Response::ok(R"({"code":200,"readTime":1.5,
                             "data":[{"result":{"edits":[{"src":"teh","tgt":"the"}]}}]})"));
    m_server.setResponse(
        m_paas, "/summarizationEn",
        FakeHttpServer::Response::delayed(2000, 200, R"({"code":200,"data":"Short summary."})"));
    ui().contentTextView->setPlainText("teh brand grows. teh end");

    m_page->analysis();
    QTRY_VERIFY_WITH_TIMEOUT(ui().analysisButton->isEnabled(), 10000);
    // Idle already, while the summary is still on its way.
    QVERIFY(ui().summaryTextView->toPlainText().isEmpty());
    verifyIdle();
    QCOMPARE(ui().sentimentChartView->htmlCall().value_or(""),
             ChartScripts::sentimentCall(std::nullopt, std::nullopt, false, false).call);
    QCOMPARE(ui().readChartView->htmlCall().value_or(""),
             ChartScripts::readabilityGaugeCall(std::nullopt, false, false));
    QCOMPARE(ui().wordCharView->htmlCall().value_or(""), ChartScripts::wordCloudCall({{"it's", 1}}, false));
    // readTime 1.5 is shown with two decimals as 1.50+.
    QCOMPARE(m_page->readabilityModel()->index(3, 1).data().toString(), QString("1.50+"));

    QTRY_COMPARE_WITH_TIMEOUT(ui().summaryTextView->toPlainText(), QString("Short summary."), 10000);
    verifyIdle();
    QCOMPARE(paths(),
             (QList<QByteArray>{"/detectLang", "/sentimentEn", "/keyPhraseCn", "/read", "/summarizationEn"}));
    // Readability gets lang 1 for an English text.
    QCOMPARE(body(m_server.requests()[3])["lang"].toInt(-1), 1);
    QTextCursor cursor(ui().contentTextView->document());
    // Position 1 reads the first t of the first teh, which is red; position 18 reads the t of the
    // second teh, which stays unmarked, so only the first occurrence is coloured.
    cursor.setPosition(1);
    QCOMPARE(cursor.charFormat().foreground().color(), QColor(Qt::red));
    cursor.setPosition(18);
    QVERIFY(cursor.charFormat().foreground().color() != QColor(Qt::red));
}

// Each row makes one call fail. drop closes the connection without answering, in which case status
// and answer are unused. calls is the number of distinct paths expected before the chain stops.
void AnalysisVCTest::failuresEndIdleWithTheirAlert_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("drop");
    QTest::addColumn<Alert>("alert");
    QTest::addColumn<int>("calls");
    QTest::newRow("detect dropped") << QByteArray("/detectLang") << 0 << QByteArray() << true << kNetworkError
                                    << 1;
    QTest::newRow("detect HTML") << QByteArray("/detectLang") << 200 << QByteArray("<html>busy</html>")
                                 << false << kFormatError << 1;
    QTest::newRow("detect without lang")
        << QByteArray("/detectLang") << 200 << QByteArray(R"({"code":200,"data":{}})") << false
        << kFormatError << 1;
    QTest::newRow("sentiment status 500")
        << QByteArray("/sentimentEn") << 500 << QByteArray(R"({"code":500,"data":{}})") << false
        << kNetworkError << 2;
    QTest::newRow("sentiment not UTF-8")
        << QByteArray("/sentimentEn") << 200 << QByteArray("\xff\xfe\xfd") << false << kNetworkError << 2;
    QTest::newRow("keywords without data")
        << QByteArray("/keyPhraseCn") << 200 << QByteArray(R"({"code":200,"data":null})") << false
        << kNetworkError << 3;
    // The summary request goes out before the readability code is checked, so all five paths
    // appear even though read fails.
    QTest::newRow("read code 500, summary already asked")
        << QByteArray("/read") << 200 << QByteArray(R"({"code":500,"data":[]})") << false << kNetworkError
        << 5;
    QTest::newRow("summary code 500")
        << QByteArray("/summarizationEn") << 200 << QByteArray(R"({"code":500,"data":"x"})") << false
        << kNetworkError << 5;
    QTest::newRow("summary without text")
        << QByteArray("/summarizationEn") << 200 << QByteArray(R"({"code":200,"data":null})") << false
        << kFormatError << 5;
}

void AnalysisVCTest::failuresEndIdleWithTheirAlert()
{
    QFETCH(QByteArray, path);
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(bool, drop);
    QFETCH(Alert, alert);
    QFETCH(int, calls);
    // Every call is first answered successfully; the row then overrides only the path under test.
    m_server.setResponse(m_paas, "/detectLang",
                         FakeHttpServer::Response::ok(R"({"code":200,"data":{"lang":"en"}})"));
    m_server.setResponse(m_paas, "/sentimentEn",
                         FakeHttpServer::Response::ok(R"({"code":200,"data":{"positive":0.9}})"));
    m_server.setResponse(m_paas, "/keyPhraseCn", FakeHttpServer::Response::ok(R"({"code":200,"data":[]})"));
    m_server.setResponse(m_paas, "/read", FakeHttpServer::Response::ok(R"({"code":200,"data":[]})"));
    m_server.setResponse(m_paas, "/summarizationEn",
                         FakeHttpServer::Response::ok(R"({"code":200,"data":"ok"})"));
    m_server.setResponse(
        m_paas, path, drop ? FakeHttpServer::Response::dropped() : FakeHttpServer::Response{status, answer});
    ui().contentTextView->setPlainText("Some copy.");

    m_page->analysis();
    // Waits for the first alert, then 300 ms more so that a second alert, or a late call, would
    // still be caught.
    QTRY_COMPARE_WITH_TIMEOUT(m_alerts.shown.size(), 1, 10000);
    QTest::qWait(300); // nothing further arrives
    QCOMPARE(m_alerts.shown, QList<Alert>{alert});
    // The chain stopped: no call after the failing one (the summary is asked before
    // the readability code is checked). The HTTP client may resend a dropped request.
    QList<QByteArray> distinct = paths();
    // std::unique collapses only adjacent duplicates, so a resent request counts once and the
    // order is kept.
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    const QList<QByteArray> chain = {"/detectLang", "/sentimentEn", "/keyPhraseCn", "/read",
                                     "/summarizationEn"};
    QCOMPARE(distinct, chain.mid(0, calls));
    verifyIdle();
}

void AnalysisVCTest::unsupportedLanguageOnlyAlerts()
{
    // A text in another language stops the run after detection, with the "lang" alert.
    m_server.setResponse(m_paas, "/detectLang",
                         FakeHttpServer::Response::ok(R"({"code":200,"data":{"lang":"other"}})"));
    ui().contentTextView->setPlainText("Ceci est un texte en français.");
    m_page->analysis();
    QTRY_COMPARE_WITH_TIMEOUT(m_alerts.shown.size(), 1, 10000);
    QCOMPARE(m_alerts.shown, (QList<Alert>{{"TipsTitle", "lang"}}));
    QTest::qWait(200);
    QCOMPARE(paths(), QList<QByteArray>{"/detectLang"});
    verifyIdle();

    // The next text is detected afresh: one unsupported text does not lock the page out.
    m_alerts.shown.clear();
    m_server.clearRequests();
    m_server.setResponse(m_paas, "/detectLang",
                         FakeHttpServer::Response::ok(R"({"code":200,"data":{"lang":"en"}})"));
    m_server.setResponse(
        m_paas, "/sentimentEn",
        FakeHttpServer::Response::ok(R"({"code":200,"data":{"positive":0.5,"negative":0.5}})"));
    ui().contentTextView->setPlainText("Some copy.");
    m_page->analysis();
    // The second run is only followed as far as its sentiment call; the later paths have no
    // answers set here.
    QTRY_VERIFY_WITH_TIMEOUT(m_server.requests().size() >= 2, 10000);
    QCOMPARE(m_server.requests()[1].path, QByteArray("/sentimentEn"));
    QVERIFY(!m_alerts.shown.contains(Alert{"TipsTitle", "lang"}));
}

void AnalysisVCTest::unconfiguredServiceEndsIdle()
{
    // With both URLs empty, each action refuses before sending. init restores the URLs for the
    // next test.
    ServiceConfig::setBaseUrl(ServiceConfig::Endpoint::Paas, QUrl());
    ServiceConfig::setBaseUrl(ServiceConfig::Endpoint::Title, QUrl());
    // An environment can still supply a host, in which case the check below cannot run.
    if (ServiceConfig::isConfigured(ServiceConfig::Endpoint::Paas))
        QSKIP("an NLP host is configured in the environment");
    // The request is refused before it is sent: one alert each, and both buttons usable.
    m_page->analysis();
    m_page->generateTitleAction();
    QTRY_COMPARE(m_alerts.shown.size(), 2);
    // The analysis and the title action raise the same alert pair; the 100 ms wait then confirms
    // that neither raises a second one.
    QCOMPARE(m_alerts.shown[0], m_alerts.shown[1]);
    QTest::qWait(100);
    QCOMPARE(m_alerts.shown.size(), 2);
    verifyIdle();
    QVERIFY(ui().generateTitleButton->isEnabled());
    QVERIFY(!ButtonLoadingIndicator::of(ui().generateTitleButton));
}

// The first run's summary lands while a second run is waiting on its slow detection, and it must
// not reach the summary pane.
void AnalysisVCTest::lateSummaryOfAnEarlierRunIsDropped()
{
    m_server.setResponse(m_paas, "/detectLang",
                         FakeHttpServer::Response::ok(R"({"code":200,"data":{"lang":"en"}})"));
    m_server.setResponse(m_paas, "/sentimentEn", FakeHttpServer::Response::ok(R"({"code":200,"data":{}})"));
    m_server.setResponse(m_paas, "/keyPhraseCn", FakeHttpServer::Response::ok(R"({"code":200,"data":[]})"));
    m_server.setResponse(m_paas, "/read", FakeHttpServer::Response::ok(R"({"code":200,"data":[]})"));
    m_server.setResponse(m_paas, "/summarizationEn",
                         FakeHttpServer::Response::delayed(1000, 200, R"({"code":200,"data":"first"})"));
    ui().contentTextView->setPlainText("First text.");
    m_page->analysis();
    // The first run goes idle before its summary because the text is English.
    QTRY_VERIFY_WITH_TIMEOUT(ui().analysisButton->isEnabled(), 10000); // English: idle before the summary

    // A second run starts while the first summary is on its way; its detection is slow.
    m_server.setResponse(
        m_paas, "/detectLang",
        FakeHttpServer::Response::delayed(2500, 200, R"({"code":200,"data":{"lang":"en"}})"));
    m_server.setResponse(m_paas, "/summarizationEn",
                         FakeHttpServer::Response::ok(R"({"code":200,"data":"second"})"));
    m_page->analysis();
    // After 1500 ms the first summary (delayed 1000 ms) has arrived, but detection for the second
    // run (delayed 2500 ms) has not.
    QTest::qWait(1500); // the first summary has arrived meanwhile
    QVERIFY(!ui().analysisButton->isEnabled());
    QVERIFY(!ui().summaryIndicator->isHidden());
    QVERIFY(ui().summaryTextView->toPlainText() != QString("first"));
    QTRY_COMPARE_WITH_TIMEOUT(ui().summaryTextView->toPlainText(), QString("second"), 10000);
    verifyIdle();
    QVERIFY(m_alerts.shown.isEmpty());
}

// The title request runs alongside an analysis. Its 300 ms answer lands while the 1500 ms Chinese
// summary still keeps the analysis busy.
void AnalysisVCTest::titleBesideARun()
{
    setChineseAnswers(1500);
    m_server.setResponse(m_title, "/api/nlp/v1/text2title",
                         FakeHttpServer::Response::delayed(300, 200, R"({"code":200,"title":"营销新标题"})"));
    ui().contentTextView->setPlainText("营销\t文案");
    m_page->analysis();
    m_page->generateTitleAction();
    // During the request the title button is disabled and shows the generate indicator; afterwards
    // it is back to its GenerateTitle label.
    QVERIFY(!ui().generateTitleButton->isEnabled());
    QCOMPARE(ButtonLoadingIndicator::of(ui().generateTitleButton)->text(), L("generate"));
    QTRY_COMPARE_WITH_TIMEOUT(ui().aiTitleTextField->text(), QString("营销新标题"), 10000);
    QVERIFY(ui().generateTitleButton->isEnabled());
    QCOMPARE(ui().generateTitleButton->text(), L("GenerateTitle"));
    QVERIFY(!ui().analysisButton->isEnabled()); // the run goes on
    QTRY_VERIFY_WITH_TIMEOUT(ui().analysisButton->isEnabled(), 10000);

    FakeHttpServer::Request titleRequest;
    // Keeps the last request received on the title port.
    for (const auto &request : m_server.requests())
        if (request.port == m_title)
            titleRequest = request;
    // The tab is removed before the text is sent as the title request's text field.
    QCOMPARE(body(titleRequest)["text"].toString(), QString("营销文案"));
    QVERIFY(m_alerts.shown.isEmpty());
}

void AnalysisVCTest::titleWithoutTitleShowsPlaceholder()
{
    // An answer with code 200 but no title field leaves the placeholder text AI Title in the
    // field.
    m_server.setResponse(m_title, "/api/nlp/v1/text2title", FakeHttpServer::Response::ok(R"({"code":200})"));
    m_page->generateTitleAction();
    QTRY_COMPARE_WITH_TIMEOUT(ui().aiTitleTextField->text(), QString("AI Title"), 10000);
    QVERIFY(ui().generateTitleButton->isEnabled());

    // A failed title request restores the button and alerts.
    m_server.setResponse(m_title, "/api/nlp/v1/text2title", FakeHttpServer::Response::dropped());
    m_page->generateTitleAction();
    QTRY_COMPARE_WITH_TIMEOUT(m_alerts.shown, QList<Alert>{kNetworkError}, 10000);
    QVERIFY(ui().generateTitleButton->isEnabled());
    QVERIFY(!ButtonLoadingIndicator::of(ui().generateTitleButton));
}

void AnalysisVCTest::paste_data()
{
    QTest::addColumn<QStringList>("formats");
    QTest::addColumn<QStringList>("payloads");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Alert>("alert");
    // An empty clipboard still gives the success alert, yet the content stays as before.
    const Alert success{"Pastesuccessfully", "contentsuccessfully"};
    QTest::newRow("empty clipboard leaves the text") << QStringList{} << QStringList{} << "before" << success;
    // When both kinds are present the plain text wins over the URL.
    QTest::newRow("URL then plain text")
        << QStringList{"text/uri-list", "text/plain"} << QStringList{"https://example.com/a\r\n", "营销文案"}
        << "营销文案" << success;
    // A URL alone becomes url: followed by the address, with the trailing CRLF dropped.
    QTest::newRow("URL") << QStringList{"text/uri-list"} << QStringList{"https://example.com/a\r\n"}
                         << "url: https://example.com/a" << success;
    // A clipboard with no text or URL kind leaves the content and gives the TipsTitle and
    // PastedContentText alert.
    QTest::newRow("no known kind") << QStringList{"image/png"} << QStringList{"\x89PNG"} << "before"
                                   << Alert{"TipsTitle", "PastedContentText"};
}

void AnalysisVCTest::paste()
{
    QFETCH(QStringList, formats);
    QFETCH(QStringList, payloads);
    QFETCH(QString, text);
    QFETCH(Alert, alert);
    // The clipboard takes ownership of the QMimeData, so it is not deleted here.
    auto *data = new QMimeData;
    for (int i = 0; i < formats.size(); ++i)
        data->setData(formats[i], payloads[i].toUtf8());
    QGuiApplication::clipboard()->setMimeData(data);
    // The platform clipboard may update asynchronously, so the test waits until its formats match
    // the row before pasting.
    QTRY_COMPARE(QGuiApplication::clipboard()->mimeData()->formats().isEmpty(), formats.isEmpty());
    ui().contentTextView->setPlainText("before");
    // copyButton is the paste button, as its analysisPaste label in sampleRowsAndAppearance shows.
    QTest::mouseClick(ui().copyButton, Qt::LeftButton);
    QCOMPARE(ui().contentTextView->toPlainText(), text);
    QCOMPARE(m_alerts.shown, QList<Alert>{alert});
}

void AnalysisVCTest::urlImportIntoTheContent()
{
    ui().contentTextView->setPlainText("before");

    // An empty address: the alert, and the text stays.
    EventCenter::instance().post(AppEvents::homeUrlimport, nullptr, contentPayload(QString()));
    QCOMPARE(m_alerts.shown, (QList<Alert>{{"urlError", "urlErrorTips"}}));
    QCOMPARE(ui().contentTextView->toPlainText(), QString("before"));

    // A page on loopback replaces the text.
    m_alerts.shown.clear();
    // The article page is served from the Paas port so that the import reaches a loopback address.
    m_server.setResponse(m_paas, "/article.html",
                         FakeHttpServer::Response::ok("<html><head><title>t</title></head><body><article>"
                                                      "<p>营销文案的第一段内容。</p><p>第二段内容。</p>"
                                                      "</article></body></html>"));
    EventCenter::instance().post(
        AppEvents::homeUrlimport, nullptr,
        contentPayload(FakeHttpServer::baseUrl(m_paas).toString() + "/article.html"));
    // Stops waiting on either outcome, so a failed import ends early and QVERIFY2 prints its alert
    // key.
    QTRY_VERIFY_WITH_TIMEOUT(
        ui().contentTextView->toPlainText() != QString("before") || !m_alerts.shown.isEmpty(), 10000);
    QVERIFY2(m_alerts.shown.isEmpty(), qPrintable(m_alerts.shown.value(0).first));
    QVERIFY(ui().contentTextView->toPlainText().contains("营销文案的第一段内容"));
}

void AnalysisVCTest::countingAndKeptText()
{
    ui().contentTextView->setFocus();
    // Three key presses count as 3 characters; the emoji is one event and one more character,
    // giving 4.
    type(ui().contentTextView, {"营", "a", " "});
    QCOMPARE(ui().wordCountTextField->text(), QString("3 ") + L("wordcount"));
    type(ui().contentTextView, {QString::fromUtf8("😀")});
    QCOMPARE(ui().wordCountTextField->text(), QString("4 ") + L("wordcount"));
    // The typed text is kept in LastAnalysis as it changes, without any analysis.
    QCOMPARE(m_last->text(), QString::fromUtf8("营a 😀"));

    // A new analysis page starts with the kept text.
    m_page = std::make_unique<AnalysisVC>(*m_last);
    QCOMPARE(ui().contentTextView->toPlainText(), QString::fromUtf8("营a 😀"));
    QCOMPARE(ui().wordCountTextField->text(), QString("4 ") + L("wordcount"));
}

void AnalysisVCTest::aNewPageShowsTheLastRun()
{
    // Delay 0 lets the whole Chinese run finish without waiting on the summary.
    setChineseAnswers(0);
    const QString text = QString("营销\t错别字，品牌");
    ui().contentTextView->setPlainText(text);
    m_page->analysis();
    QTRY_COMPARE_WITH_TIMEOUT(ui().summaryTextView->toPlainText(), QString("营销摘要"), 10000);
    verifyIdle();

    // The shell makes the page anew (another window): the text, the keywords of the
    // answer, the readability figures and the charts come back with it.
    m_page = std::make_unique<AnalysisVC>(*m_last);
    QCOMPARE(ui().contentTextView->toPlainText(), text);
    const QAbstractItemModel *keywords = ui().wordFrequencyTableview->model();
    QStringList rows;
    for (int row = 0; row < keywords->rowCount(); ++row)
        rows << keywords->index(row, 1).data().toString() + ' ' + keywords->index(row, 2).data().toString();
    // One row per kept keyword entry in answer order, each showing its word's total count, so 营销
    // appears twice with 2.
    QCOMPARE(rows, (QStringList{"营销 2", "品牌 1", "营销 2"}));
    QCOMPARE(ui().readTableview->model()->index(0, 1).data().toString(), QString("1+"));
    QCOMPARE(ui().readTableview->model()->index(3, 1).data().toString(), QString("2.50+"));
    QCOMPARE(ui().wordCharView->htmlCall().value_or(""),
             ChartScripts::wordCloudCall({{"营销", 2}, {"品牌", 1}}, false));
    QCOMPARE(ui().readChartView->htmlCall().value_or(""),
             ChartScripts::readabilityGaugeCall(72.5f, true, false));
    QVERIFY(ui().sentimentChartView->lastSentiment());
    QCOMPARE(ui().sentimentChartView->lastSentiment()->chartData,
             ChartScripts::sentimentCall(0.73f, 0.27f, true, false).chartData);
}

void AnalysisVCTest::sampleRowsAndAppearance()
{
    // Before any analysis the tables show sample rows: four keyword rows starting with SaaS, and
    // five readability rows.
    QCOMPARE(ui().wordFrequencyTableview->model()->rowCount(), 4);
    QCOMPARE(ui().wordFrequencyTableview->model()->index(0, 1).data().toString(), QString("SaaS"));
    QCOMPARE(ui().readTableview->model()->rowCount(), 5);
    QCOMPARE(ui().fileImportButton->property("imageName").toString(), QString("import"));
    QCOMPARE(ui().contentTextView->palette().color(QPalette::Base), AppColors::surface(false));
    // The import buttons show their labels beside their icons, and keep their names.
    for (auto [button, key] :
         {std::pair{ui().copyButton, "analysisPaste"}, std::pair{ui().fileImportButton, "analysisImportFile"},
          std::pair{ui().urlButton, "analysisImportUrl"}}) {
        QCOMPARE(button->text(), L(key));
        QCOMPARE(button->accessibleName(), L(key));
        QVERIFY(!button->icon().isNull());
    }
    QCOMPARE(ui().copyButton->accessibleDescription(), QString("copyButton"));
    // Panes that can be empty say what to do.
    QCOMPARE(ui().summaryTextView->placeholderText(), L("analysisSummaryHint"));
    // The hint shows only while the keyword table is empty. Clearing the keywords in m_last brings
    // it up, which shows that the page follows LastAnalysis, and the header stays visible
    // meanwhile.
    auto *keywords = qobject_cast<HintedTableView *>(ui().wordFrequencyTableview);
    QVERIFY(keywords);
    QVERIFY(!keywords->showsHint());
    m_last->setKeywords({}, {});
    QVERIFY(keywords->showsHint());
    QCOMPARE(keywords->emptyHint(), L("analysisKeywordsHint"));
    QVERIFY(!keywords->horizontalHeader()->isHidden());

    // Setting the override alone does not restyle the page; notifyChanged makes the page repaint
    // with dark colours and the _white icons.
    Appearance::instance().setOverride(OSAppearance::dark);
    Appearance::instance().notifyChanged();
    QVERIFY(SharedValues::instance().isDarkAppearance());
    QCOMPARE(ui().contentTextView->palette().color(QPalette::Base), AppColors::surface(true));
    QCOMPARE(ui().contentTextView->palette().color(QPalette::Text), AppColors::textColor(true));
    QCOMPARE(ui().summaryView->palette().color(QPalette::Window), AppColors::surface(true));
    QCOMPARE(ui().copyButton->layerBackgroundColor(), AppColors::surface(true));
    QCOMPARE(ui().fileImportButton->property("imageName").toString(), QString("import_white"));
    QCOMPARE(ui().urlButton->property("imageName").toString(), QString("url_white"));
    QCOMPARE(m_page->palette().color(QPalette::Window), AppColors::surface(true));
}

int main(int argc, char **argv)
{
    // Web engine settings and the shared OpenGL contexts attribute must both be in place before
    // QApplication is constructed.
    WebEngineStartup::configure(); // as the app does
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // A QApplication, not a GUI-less one, because the page is made of widgets.
    QApplication app(argc, argv);
    AnalysisVCTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "AnalysisVCTest.moc"

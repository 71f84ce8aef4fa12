/*
 * Tests the duplicate-check panel against a local fake HTTP server. Each case points the service
 * endpoints at the server's two ports and posts request or hide events through the event center.
 * It then waits for the panel to become idle and checks the recorded requests, the alerts, the
 * shared failure counter and the table rows. The flow under test downloads a search results page,
 * then sends that page with the target text in a similarity request; a failure counter in the
 * shared values picks the engine and, from three, skips the download. init resets language,
 * appearance, shared values, endpoints, server state and alerts, so no case depends on another's
 * leftovers.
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
#include "panels/DuplicateSearchAddress.h"
#include "panels/DuplicateTableCellView.h"
#include "panels/DuplicateViewController.h"
#include "service/ServiceConfig.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QUrlQuery>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {
using Alert = QPair<QString, QString>;
// Alert pairs as the recorder reports them, a title key and a message key; kNotARecord shares
// kNetworkError's message key and differs only in its title.
const Alert kTimedOut{"Networktimedout", "NetworktimedoutString"};
const Alert kNetworkError{"Networkerror", "NetworkerrorString"};
const Alert kNotARecord{"Requestexception", "NetworkerrorString"};

// A similarity answer with two rows: the first has content and similarity 0.9, which shows as
// High; the second has empty content, shown as Norelevant, and an https url used to check which
// link a cell opens.
const QByteArray kTwoRows =
    R"({"code":200,"data":[{"content":"Strong headlines promise one clear benefit.","similarity":0.9,)"
    R"("url":"http://127.0.0.1:1/a.html"},{"content":"","similarity":0.2,"url":"https://example.org/b"}]})";

// Posts an app event with no sender; the empty default payload is how a request without content is
// sent.
void post(const QString &name, const QVariantMap &payload = {})
{
    EventCenter::instance().post(name, nullptr, payload);
}

// Returns the custom widget in column 0 of the given row, or null when that cell holds no
// DuplicateTableCellView.
DuplicateTableCellView *cellAt(DuplicateViewController &page, int row)
{
    return qobject_cast<DuplicateTableCellView *>(
        namedChild<QTableWidget>(&page, "tableView")->cellWidget(row, 0));
}
} // namespace

// QTest::qExec runs each private slot as a test case in declaration order, calling init before
// each one; a slot ending in _data fills the rows for the slot of the same name, which then runs
// once per row.
class DuplicateCheckTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void queryIsOneEncodedComponent_data();
    void queryIsOneEncodedComponent();
    void searchEngineFollowsLanguageAndFailures();

    void checkDownloadsThenShowsRows();
    void failureCounterThresholds();
    void similarityFailures_data();
    void similarityFailures();
    void hideDuplicateCancelsAndAlertsLate();
    void badResultsPagesEndIdle_data();
    void badResultsPagesEndIdle();
    void withoutContentStaysIdle();

    void levels_data();
    void levels();
    void linkOpensOnlyWebAddresses_data();
    void linkOpensOnlyWebAddresses();

private:
    // The returned pointer owns the panel, so it is destroyed when the case ends and its event
    // handlers go with it.
    std::unique_ptr<DuplicateViewController> makePage();
    // Idle needs both the hidden progress bar and a cleared shared checking flag; the flag is set
    // synchronously by a request, so either check alone could pass too early.
    bool idle(DuplicateViewController &page) const
    {
        return namedChild<QProgressBar>(&page, "progressView")->isHidden() &&
               !SharedValues::instance().isDuplicateChecking();
    }
    // The recorded path includes the query string, so "/search?" matches only the GET with
    // parameters, "/s?" does not match "/search", and "/ocalSimi" also matches "/ocalSimiEn".
    QList<FakeHttpServer::Request> requestsTo(const QByteArray &path) const
    {
        QList<FakeHttpServer::Request> found;
        for (const auto &request : m_server.requests())
            if (request.path.startsWith(path))
                found.append(request);
        return found;
    }

    // One server listening on two ports; responses are registered per port and path, while
    // requests from both ports go into one shared list.
    FakeHttpServer m_server;
    // Port of the content endpoint and of the English engine; zero until initTestCase.
    quint16 m_search = 0;
    // Port of the rewrite endpoint, which answers the similarity request.
    quint16 m_rewrite = 0;
    AlertRecorder m_alerts;
};

void DuplicateCheckTest::initTestCase()
{
    // Zero from listen means no port was opened, which the QVERIFY below turns into a failed
    // setup.
    m_search = m_server.listen();
    m_rewrite = m_server.listen();
    QVERIFY(m_search && m_rewrite);
}

void DuplicateCheckTest::init()
{
    InterfaceLanguage::setPreferredLocalisationOverride("en");
    Appearance::instance().setOverride(OSAppearance::light);
    // Clears the failure counter and the checking flag, so every case starts below the engine
    // thresholds.
    SharedValues::instance().reset();
    ServiceConfig::clearBaseUrls();
    ServiceConfig::setBaseUrl(ServiceConfig::Endpoint::Content, FakeHttpServer::baseUrl(m_search));
    // The build defaults name the public engines: never reach them from a test.
    ServiceConfig::setBaseUrl(ServiceConfig::Endpoint::BingSearch, FakeHttpServer::baseUrl(m_search));
    // The Chinese engine stays on a .invalid host unless a case repoints it; address-building
    // cases need only its host name.
    ServiceConfig::setBaseUrl(ServiceConfig::Endpoint::BaiduSearch, QUrl("https://cn.search.invalid"));
    ServiceConfig::setBaseUrl(ServiceConfig::Endpoint::Rewrite, FakeHttpServer::baseUrl(m_rewrite));
    // Base of the fallback address a cell opens when a row's url is not a web address, see
    // linkOpensOnlyWebAddresses.
    ServiceConfig::setBaseUrl(ServiceConfig::Endpoint::Site, QUrl("https://maker.invalid"));
    // The server outlives the cases, so its answers and recorded requests are cleared here to keep
    // counts per case.
    m_server.clearResponses();
    m_server.clearRequests();
    m_alerts.clear();
}

std::unique_ptr<DuplicateViewController> DuplicateCheckTest::makePage()
{
    auto page = std::make_unique<DuplicateViewController>();
    // A fixed size keeps the saved screenshots the same dimensions from run to run.
    page->resize(520, 420);
    return page;
}

void DuplicateCheckTest::queryIsOneEncodedComponent_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("query");
    // Each row pairs raw panel text with the decoded q value: leading whitespace and the trailing
    // break go, a space before the break stays, and 81 characters are cut to the first 80.
    QTest::newRow("ampersand and hash") << "Tom & Jerry #1 a=b?c"
                                        << "Tom & Jerry #1 a=b?c";
    QTest::newRow("81 characters keep 80") << QString(81, 'x') << QString(80, 'x');
    QTest::newRow("80 characters whole") << QString(80, 'y') << QString(80, 'y');
    QTest::newRow("trimmed ends") << "  lead\n"
                                  << "lead";
    QTest::newRow("space before break stays") << "tail \n"
                                              << "tail ";
    QTest::newRow("plus and percent") << "1+1=2 100%"
                                      << "1+1=2 100%";
}

void DuplicateCheckTest::queryIsOneEncodedComponent()
{
    QFETCH(QString, text);
    QFETCH(QString, query);
    // The third argument is the failure count; zero with "en" selects the English engine.
    const QUrl address = DuplicateSearchAddress::forText(text, "en", 0);
    QCOMPARE(address.path(), QStringLiteral("/search"));
    const QUrlQuery items(address);
    // Comparing fully decoded shows "&", "#", "+", "=" and "%" were percent-encoded into one item
    // instead of splitting the query or starting a fragment.
    QCOMPARE(items.queryItemValue("q", QUrl::FullyDecoded), query);
    // The English engine's address also carries ensearch=1.
    QCOMPARE(items.queryItemValue("ensearch"), QStringLiteral("1"));
    QVERIFY(!address.hasFragment());
}

void DuplicateCheckTest::searchEngineFollowsLanguageAndFailures()
{
    const QString text = QStringLiteral("  标题写作 & 要点\n");
    // Failure counts 0 and 1 both keep the Chinese engine for "zh_cht", which takes the path /s
    // and the item wd.
    for (qint64 failures : {0, 1}) {
        const QUrl address = DuplicateSearchAddress::forText(text, "zh_cht", failures);
        QCOMPARE(address.host(), QStringLiteral("cn.search.invalid"));
        QCOMPARE(address.path(), QStringLiteral("/s"));
        // The Chinese engine gets the text untrimmed.
        QCOMPARE(QUrlQuery(address).queryItemValue("wd", QUrl::FullyDecoded), text);
    }
    // At two failures the English engine is used even for "zh_chs": the fake server's search port
    // and the path /search.
    const QUrl fallback = DuplicateSearchAddress::forText(text, "zh_chs", 2);
    QCOMPARE(fallback.port(), int(m_search));
    QCOMPARE(fallback.path(), QStringLiteral("/search"));
}

void DuplicateCheckTest::checkDownloadsThenShowsRows()
{
    // The page body is echoed into the similarity request, so it is compared verbatim below.
    m_server.setResponse(m_search, "/search", FakeHttpServer::Response::ok("<ol id=\"b_results\">page</ol>"));
    m_server.setResponse(m_rewrite, "/ocalSimiEn", FakeHttpServer::Response::ok(kTwoRows));
    auto page = makePage();
    // Before any result the table holds one blank row whose level and link buttons are hidden.
    QCOMPARE(namedChild<QTableWidget>(page, "tableView")->rowCount(), 1); // the blank row, with no mark on it
    QVERIFY(namedChild<QPushButton>(cellAt(*page, 0), "levelButton")->isHidden());
    QVERIFY(namedChild<QPushButton>(cellAt(*page, 0), "urlButton")->isHidden());
    QVERIFY(keepScreenshot(page.get(), "duplicate-empty-light"));
    const QString text = QStringLiteral(" Rock & roll #1 headlines\n");
    post(AppEvents::requestDuplicate, contentPayload(text));
    // The checking flag is set at once by the post, before any reply arrives.
    QVERIFY(SharedValues::instance().isDuplicateChecking());
    QTRY_VERIFY(idle(*page));
    QVERIFY(m_alerts.pairs().isEmpty());
    const auto requests = m_server.requests();
    // Exactly two requests on the shared list: the page download first, then the similarity
    // request with a JSON body.
    QCOMPARE(requests.size(), 2);
    QVERIFY(requests.at(0).path.startsWith("/search?"));
    // The recorded path is relative, so a dummy scheme and host make it parse as a URL; q has lost
    // the leading space and trailing break.
    QCOMPARE(QUrlQuery(QUrl("http://h" + requests.at(0).path)).queryItemValue("q", QUrl::FullyDecoded),
             QStringLiteral("Rock & roll #1 headlines"));
    // The similarity body carries the downloaded page as content and the trimmed text as
    // targetContent.
    const QJsonObject sent = jsonBody(requests.at(1).body);
    QCOMPARE(sent.value("content").toString(), QStringLiteral("<ol id=\"b_results\">page</ol>"));
    QCOMPARE(sent.value("targetContent").toString(), QStringLiteral("Rock & roll #1 headlines"));

    // kTwoRows replaces the blank row with two rows, each 48 pixels high.
    QCOMPARE(namedChild<QTableWidget>(page, "tableView")->rowCount(), 2);
    QCOMPARE(namedChild<QTableWidget>(page, "tableView")->rowHeight(0), 48);
    QCOMPARE(namedChild<QLabel>(cellAt(*page, 0), "textLabel")->text(),
             QStringLiteral("Strong headlines promise one clear benefit."));
    // 0.9 is above 0.5, so the level reads High, see levels.
    QCOMPARE(namedChild<QPushButton>(cellAt(*page, 0), "levelButton")->text(), L("High"));
    // Assistive technology reads the row from its cell.
    QCOMPARE(namedChild<QTableWidget>(page, "tableView")->item(0, 0)->data(Qt::AccessibleTextRole).toString(),
             L("High") + QStringLiteral(": Strong headlines promise one clear benefit."));
    // The second row's empty content shows Norelevant, yet its https url is still the address the
    // cell opens.
    QCOMPARE(namedChild<QLabel>(cellAt(*page, 1), "textLabel")->text(), L("Norelevant"));
    QCOMPARE(cellAt(*page, 1)->addressToOpen(), QUrl("https://example.org/b"));
    QVERIFY(keepScreenshot(page.get(), "duplicate-light"));
    // Setting the override does not redraw by itself; notifyChanged makes the table take the dark
    // surface colour.
    Appearance::instance().setOverride(OSAppearance::dark);
    Appearance::instance().notifyChanged();
    QCOMPARE(namedChild<QTableWidget>(page, "tableView")->palette().color(QPalette::Base),
             AppColors::surface(true));
    QVERIFY(keepScreenshot(page.get(), "duplicate-dark"));

    // An empty answer leaves the one blank row.
    m_server.setResponse(m_rewrite, "/ocalSimiEn", FakeHttpServer::Response::ok(R"({"code":200,"data":[]})"));
    post(AppEvents::requestDuplicate, contentPayload(text));
    // QTRY_ waits because the rows are reloaded only when the empty answer arrives.
    QTRY_COMPARE(namedChild<QTableWidget>(page, "tableView")->rowCount(), 1);
    QTRY_VERIFY(idle(*page));
    QVERIFY(namedChild<QPushButton>(cellAt(*page, 0), "levelButton")->isHidden());
}

void DuplicateCheckTest::failureCounterThresholds()
{
    // Points the Chinese engine at the fake server so its failed downloads can be counted.
    ServiceConfig::setBaseUrl(ServiceConfig::Endpoint::BaiduSearch, FakeHttpServer::baseUrl(m_search));
    // A page that is not UTF-8 fails the download (a dropped GET would be resent by the client).
    m_server.setResponse(m_search, "/s", FakeHttpServer::Response::ok("\xff\xfe"));
    // The English engine's page fails the same way, for the third attempt.
    m_server.setResponse(m_search, "/search", FakeHttpServer::Response::ok("\xff\xfe"));
    m_server.setResponse(m_rewrite, "/ocalSimi", FakeHttpServer::Response::ok(kTwoRows));
    // With "zh_chs" and fewer than two failures the Chinese engine is used.
    SharedValues::instance().setPanelLanguage("zh_chs");
    auto page = makePage();
    const QString text = QStringLiteral("营销文案的标题");

    // Two failed downloads on the Chinese engine, each with its alert and no similarity call.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        m_server.clearRequests();
        post(AppEvents::requestDuplicate, contentPayload(text));
        // One new alert per attempt, each the timed-out pair.
        QTRY_COMPARE(m_alerts.pairs().size(), attempt);
        QVERIFY(idle(*page));
        // Each failed download raises the shared counter by one: 1, then 2.
        QCOMPARE(SharedValues::instance().duplicateFailureCount(), qint64(attempt));
        // One GET per attempt on the Chinese engine, and no similarity request.
        QCOMPARE(requestsTo("/s?").size(), 1);
    }
    QCOMPARE(m_alerts.pairs(), (QList<Alert>{kTimedOut, kTimedOut}));
    // From two failures the English engine; its failure (the third) runs the call with no page.
    m_server.clearRequests();
    post(AppEvents::requestDuplicate, contentPayload(text));
    QTRY_COMPARE(requestsTo("/ocalSimi").size(), 1);
    QTRY_VERIFY(idle(*page));
    // The third attempt used the English engine once.
    QCOMPARE(requestsTo("/search?").size(), 1);
    // Unlike the first two, this failure adds no alert; the list stays at two.
    QCOMPARE(m_alerts.pairs().size(), 2);
    // The counter reaches 3 and the similarity answer still fills the table with two rows.
    QCOMPARE(SharedValues::instance().duplicateFailureCount(), qint64(3));
    QCOMPARE(namedChild<QTableWidget>(page, "tableView")->rowCount(), 2);
    // From three, nothing is fetched again.
    m_server.clearRequests();
    post(AppEvents::requestDuplicate, contentPayload(text));
    // Only the similarity request arrives: at three failures no page is downloaded.
    QTRY_COMPARE(m_server.requests().size(), 1);
    QTRY_VERIFY(idle(*page));
    const QJsonObject sent = jsonBody(m_server.requests().first().body);
    // content is empty because no page was fetched; the text has no ends to trim, so targetContent
    // equals it.
    QCOMPARE(sent.value("content").toString(), QString());
    QCOMPARE(sent.value("targetContent").toString(), text);
}

void DuplicateCheckTest::similarityFailures_data()
{
    QTest::addColumn<FakeHttpServer::Response>("answer");
    QTest::addColumn<Alert>("alert");
    QTest::addColumn<qint64>("failures");
    QTest::addColumn<int>("rows"); // after a first answer of two rows
    // A dropped connection alerts without counting, while a reply that is not UTF-8 or not JSON
    // adds one; every row keeps the two rows from the first answer.
    QTest::newRow("transport keeps rows")
        << FakeHttpServer::Response::dropped() << kNetworkError << qint64(0) << 2;
    QTest::newRow("not UTF-8") << FakeHttpServer::Response::ok("\xff\xfe\xfd") << kNetworkError << qint64(1)
                               << 2;
    QTest::newRow("not JSON") << FakeHttpServer::Response::ok("<html>") << kNotARecord << qint64(1) << 2;
}

void DuplicateCheckTest::similarityFailures()
{
    QFETCH(FakeHttpServer::Response, answer);
    QFETCH(Alert, alert);
    QFETCH(qint64, failures);
    QFETCH(int, rows);
    SharedValues::instance().setDuplicateFailureCount(3); // no download: the call alone
    m_server.setResponse(m_rewrite, "/ocalSimiEn", FakeHttpServer::Response::ok(kTwoRows));
    auto page = makePage();
    page->show();
    post(AppEvents::requestDuplicate, contentPayload("text"));
    // A first successful answer fills two rows, so the failing second request can be shown not to
    // clear them.
    QTRY_COMPARE(namedChild<QTableWidget>(page, "tableView")->rowCount(), 2);
    QTRY_VERIFY(idle(*page));
    m_server.setResponse(m_rewrite, "/ocalSimiEn", answer);
    post(AppEvents::requestDuplicate, contentPayload("text"));
    QTRY_COMPARE(m_alerts.pairs(), QList<Alert>{alert});
    QVERIFY(idle(*page));
    // failures is the increase over the starting count of 3.
    QCOMPARE(SharedValues::instance().duplicateFailureCount(), 3 + failures);
    QCOMPARE(namedChild<QTableWidget>(page, "tableView")->rowCount(), rows); // the table is not reloaded
    // The controller's own checking state is cleared too, not only the shared flag and the
    // progress bar.
    QVERIFY(!page->isChecking());
}

void DuplicateCheckTest::hideDuplicateCancelsAndAlertsLate()
{
    // Count 3 skips the download, so the stalled similarity request is the only one in flight.
    SharedValues::instance().setDuplicateFailureCount(3);
    m_server.setResponse(m_rewrite, "/ocalSimiEn", FakeHttpServer::Response::stalled());
    auto page = makePage();
    post(AppEvents::requestDuplicate, contentPayload("text"));
    // Waiting until the server holds the request makes the hide arrive mid-call rather than before
    // it starts.
    QTRY_COMPARE(m_server.requests().size(), 1);
    post(AppEvents::hideDuplicate, contentPayload("ignored"));
    // The hide makes the panel idle synchronously, without waiting for the stalled reply.
    QVERIFY(idle(*page));
    QVERIFY(!page->isChecking());
    // The cancelled similarity request still raises the network alert, later than the hide, so
    // QTRY_ waits for it.
    QTRY_COMPARE(m_alerts.pairs(), QList<Alert>{kNetworkError});

    // Hidden during the download: dropped silently, no similarity call, no count.
    SharedValues::instance().setDuplicateFailureCount(0);
    m_alerts.clear();
    m_server.clearRequests();
    // With count 0 the English engine's page download is the request that stalls.
    m_server.setResponse(m_search, "/search", FakeHttpServer::Response::stalled());
    post(AppEvents::requestDuplicate, contentPayload("text"));
    QTRY_COMPARE(m_server.requests().size(), 1);
    post(AppEvents::hideDuplicate);
    QVERIFY(idle(*page));
    // The wait gives a cancelled download time to go on to a similarity request; one request
    // afterwards shows it did not.
    QTest::qWait(200);
    QCOMPARE(m_server.requests().size(), 1);
    QVERIFY(m_alerts.pairs().isEmpty());
    QCOMPARE(SharedValues::instance().duplicateFailureCount(), qint64(0));
}

void DuplicateCheckTest::badResultsPagesEndIdle_data()
{
    QTest::addColumn<QByteArray>("page");
    // Both pages end as a failed download: one timed-out alert, one count and no similarity
    // request.
    QTest::newRow("20 MB") << QByteArray(20 * 1024 * 1024, 'a');
    QTest::newRow("legacy encoding") << QByteArray("<p>caf\xe9 cr\xe8me</p>");
}

void DuplicateCheckTest::badResultsPagesEndIdle()
{
    QFETCH(QByteArray, page);
    m_server.setResponse(m_search, "/search", FakeHttpServer::Response::ok(page));
    auto panel = makePage();
    post(AppEvents::requestDuplicate, contentPayload("text"));
    // Serving 20 MB can be slow, so the wait is raised to 20 seconds; requiring an alert as well
    // keeps the check from passing before the reply.
    QTRY_VERIFY_WITH_TIMEOUT(idle(*panel) && !m_alerts.pairs().isEmpty(), 20000);
    QCOMPARE(m_alerts.pairs(), QList<Alert>{kTimedOut});
    QCOMPARE(SharedValues::instance().duplicateFailureCount(), qint64(1));
    QVERIFY(requestsTo("/ocalSimi").isEmpty());
}

void DuplicateCheckTest::withoutContentStaysIdle()
{
    auto page = makePage();
    // No payload means no content: the panel stays idle.
    post(AppEvents::requestDuplicate);
    QVERIFY(idle(*page));
    // loadDuplicate shows the busy state without any request; only hideDuplicate returns the panel
    // to idle.
    post(AppEvents::loadDuplicate);
    QVERIFY(!idle(*page));
    post(AppEvents::hideDuplicate);
    QVERIFY(idle(*page));
    QTest::qWait(100);
    // After the wait the server still has no request, so none of the three events started a
    // network call.
    QVERIFY(m_server.requests().isEmpty());
}

void DuplicateCheckTest::levels_data()
{
    QTest::addColumn<QVariant>("similarity");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("key");
    // Boundaries: below 0.5 is Low with image low, exactly 0.5 is Middle with mid, above 0.5 is
    // High with hight; NaN falls into High and a missing value into Low.
    QTest::newRow("0.49") << QVariant(0.49f) << "low"
                          << "Low";
    QTest::newRow("0.5") << QVariant(0.5f) << "mid"
                         << "Middle";
    QTest::newRow("0.51") << QVariant(0.51f) << "hight"
                          << "High";
    QTest::newRow("1.0") << QVariant(1.0f) << "hight"
                         << "High";
    QTest::newRow("not a number") << QVariant(std::nanf("")) << "hight"
                                  << "High";
    QTest::newRow("missing") << QVariant() << "low"
                             << "Low";
}

void DuplicateCheckTest::levels()
{
    QFETCH(QVariant, similarity);
    QFETCH(QString, image);
    QFETCH(QString, key);
    // An invalid QVariant becomes std::nullopt, the missing-value row.
    const std::optional<float> value =
        similarity.isValid() ? std::optional<float>(similarity.toFloat()) : std::nullopt;
    QCOMPARE(DuplicateTableCellView::levelImageName(value), image);
    QCOMPARE(DuplicateTableCellView::levelKey(value), key);
    // setLevel on a real cell must agree with the static helpers: the localised key as button text
    // and a loaded icon.
    DuplicateTableCellView cell;
    SimilarityDataModel record;
    record.similarity = value;
    cell.setLevel(record);
    QCOMPARE(namedChild<QPushButton>(&cell, "levelButton")->text(), L(key));
    QVERIFY(!namedChild<QPushButton>(&cell, "levelButton")->icon().isNull());
}

void DuplicateCheckTest::linkOpensOnlyWebAddresses_data()
{
    QTest::addColumn<QVariant>("url");
    QTest::addColumn<QUrl>("opened");
    const QUrl maker("https://maker.invalid/indexen/");
    // Only http or https addresses with a host open as given; other schemes, an http word inside a
    // file path or script, a bare host, an http URL with no host, and a missing url all open the
    // Site fallback.
    QTest::newRow("https") << QVariant("https://example.org/x?a=1") << QUrl("https://example.org/x?a=1");
    QTest::newRow("http") << QVariant("http://127.0.0.1:8899/a.html") << QUrl("http://127.0.0.1:8899/a.html");
    QTest::newRow("file with http in it") << QVariant("file:///tmp/http.html") << maker;
    QTest::newRow("javascript") << QVariant("javascript:alert('http')") << maker;
    QTest::newRow("bare host") << QVariant("example.org/page") << maker;
    QTest::newRow("http but malformed") << QVariant("http://") << maker;
    QTest::newRow("missing") << QVariant() << maker;
}

void DuplicateCheckTest::linkOpensOnlyWebAddresses()
{
    QFETCH(QVariant, url);
    QFETCH(QUrl, opened);
    DuplicateTableCellView cell;
    SimilarityDataModel record;
    // The missing row leaves url unset rather than empty.
    if (url.isValid())
        record.url = url.toString();
    cell.setTextAndLink(record);
    // With no content set, the label shows Norelevant.
    QCOMPARE(namedChild<QLabel>(&cell, "textLabel")->text(), L("Norelevant"));
    QCOMPARE(cell.addressToOpen(), opened);
}

int main(int argc, char **argv)
{
    // QApplication rather than a core application, because the panels create widgets.
    QApplication app(argc, argv);
    DuplicateCheckTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "DuplicateCheckTest.moc"

/*
 * Drives ServiceClient::request and ServiceClient::send against a fake HTTP server on a local
 * port. The data-driven test maps each server response and page alert style to either a decoded
 * AISummaryListEn or exactly one recorded alert, checking that the completion runs once and on the
 * main thread. Other tests cover failure codes, cancellation through Cancellable handles and
 * cancelAll, requests that cannot be sent, and a context object deleted before its answer arrives.
 * Cancellations and unsendable requests complete later, never inside the call that caused them.
 * `init` clears the recorded requests, so checks on the request count see only the current test.
 */
#include "AlertRecorder.h"
#include "FakeHttpServer.h"

#include "service/AIForPaasApi.h"
#include "service/AISummaryListEn.h"
#include "service/FailureAlerts.h"
#include "service/ServiceClient.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>

using Alert = QPair<QString, QString>;
using AlertList = QList<Alert>;
Q_DECLARE_METATYPE(FakeHttpServer::Response)

// The alert styles of the pages.
enum class Style { standard, summaryPanel, duplicateCheck, listDetection };
Q_DECLARE_METATYPE(Style)

namespace {
// Title and message key pairs, in the form AlertRecorder reports them.
const Alert networkError{"Networkerror", "NetworkerrorString"};
const Alert timedOut{"Networktimedout", "NetworktimedoutString"};
const Alert formatError{"Requestexception", "lengthformaterror"};
// The duplicate-check style shows the network message even for a format error.
const Alert duplicateFormatError{"Requestexception", "NetworkerrorString"};
} // namespace

// Dispatch and record decoding against a real HTTP server: every answer, good or bad,
// ends in exactly one outcome, a record or a typed failure, and each failure in the
// alert of the page's style (or, for a cancelled list detection, none).
class ServiceClientTest : public QObject {
    Q_OBJECT

    FakeHttpServer m_server;
    quint16 m_port = 0;

    // Starts from a real detection request and only swaps the path and timeout, so each test
    // serves its own canned body under its own path.
    RequestTarget target(const char *path, int timeoutMs = 80000)
    {
        RequestTarget t = AIForPaasApi::detect("text", "text");
        t.path = QString::fromLatin1(path);
        t.timeoutMs = timeoutMs;
        return t;
    }

private slots:
    void initTestCase()
    {
        m_port = m_server.listen();
        // A zero port means the server did not start, and the test stops here before any setup.
        QVERIFY(m_port);
        ServiceConfig::setBaseUrl(ServiceConfig::Endpoint::Paas, FakeHttpServer::baseUrl(m_port));
    }
    void cleanupTestCase() { ServiceConfig::clearBaseUrls(); }
    void init() { m_server.clearRequests(); }

    void answers_endInARecordOrOneAlert_data()
    {
        QTest::addColumn<FakeHttpServer::Response>("response");
        QTest::addColumn<Style>("style");
        QTest::addColumn<bool>("decoded");
        QTest::addColumn<AlertList>("alerts");
        using R = FakeHttpServer::Response;
        using S = Style;

        QTest::newRow("good answer") << R{200, R"({"code":200,"data":"a summary"})"} << S::standard << true
                                     << AlertList{};
        QTest::newRow("html body") << R{200,
                                        "<html><body>Bad gateway</body></html>",
                                        {{"Content-Type", "text/html"}}}
                                   << S::standard << false << AlertList{formatError};
        QTest::newRow("html body, duplicate check")
            << R{200, "<html></html>"} << S::duplicateCheck << false << AlertList{duplicateFormatError};
        // Bytes that are not valid UTF-8 give the network alert, not the format alert.
        QTest::newRow("not UTF-8") << R{200, "{\"code\":200,\"data\":\"\xff\xfe\"}"} << S::standard << false
                                   << AlertList{networkError};
        QTest::newRow("empty body") << R{200, ""} << S::standard << false << AlertList{formatError};
        // A string code without "data" fails on the missing required key and gives the format
        // alert. With "data" present the record decodes, but code is absent, which gives the
        // network alert.
        QTest::newRow("code as string, no data")
            << R{200, R"({"code":"200"})"} << S::standard << false << AlertList{formatError};
        QTest::newRow("code as string")
            << R{200, R"({"code":"200","data":"x"})"} << S::standard << false << AlertList{networkError};
        QTest::newRow("top-level array")
            << R{200, R"([{"code":200,"data":"x"}])"} << S::standard << false << AlertList{formatError};
        // Nesting far too deep is refused as a format error, both at the top level and inside a
        // field.
        QTest::newRow("deep nesting") << R{200, QByteArray(100000, '[') + QByteArray(100000, ']')}
                                      << S::standard << false << AlertList{formatError};
        QTest::newRow("deep nesting inside the record")
            << R{200, "{\"code\":200,\"data\":" + QByteArray(5000, '[') + QByteArray(5000, ']') + "}"}
            << S::standard << false << AlertList{formatError};
        QTest::newRow("status 500 with code 500")
            << R{500, R"({"code":500,"data":"x"})"} << S::standard << false << AlertList{networkError};
        // A 404 with an empty body is reported like an empty body, as a format error.
        QTest::newRow("status 404, empty") << R{404, ""} << S::standard << false << AlertList{formatError};
        // The 50 MB body exceeds the answer size cap and gives the network alert.
        QTest::newRow("50 MB body") << R{200, QByteArray(50 * 1024 * 1024, ' ')} << S::standard << false
                                    << AlertList{networkError};
        QTest::newRow("dropped connection")
            << R::dropped() << S::standard << false << AlertList{networkError};
        // The summary panel shows a dropped connection as a timeout.
        QTest::newRow("dropped, summary panel")
            << R::dropped() << S::summaryPanel << false << AlertList{timedOut};
        // With the cancelled flag false, list detection still alerts.
        QTest::newRow("dropped, list detection alerts")
            << R::dropped() << S::listDetection << false << AlertList{networkError};
        QTest::newRow("50 MB, list detection alerts") << R{200, QByteArray(50 * 1024 * 1024, ' ')}
                                                      << S::listDetection << false << AlertList{networkError};
        // A stalled answer runs into the 300 ms timeout set below and ends as a network alert.
        QTest::newRow("timeout") << R::stalled() << S::standard << false << AlertList{networkError};
    }

    void answers_endInARecordOrOneAlert()
    {
        QFETCH(FakeHttpServer::Response, response);
        QFETCH(Style, style);
        QFETCH(bool, decoded);
        QFETCH(AlertList, alerts);
        m_server.setResponse(m_port, "/answer", response);

        AlertRecorder recorder;
        int completions = 0;
        std::optional<AISummaryListEn> record;
        ServiceClient::request<AISummaryListEn>(
            target("/answer", response.stall ? 300 : 80000), nullptr,
            [&](const ServiceResult<AISummaryListEn> &result) {
                // Completions must arrive on the main thread.
                QCOMPARE(QThread::currentThread(), QCoreApplication::instance()->thread());
                ++completions;
                if (result) {
                    record = *result;
                    return;
                }
                const ServiceFailure &failure = result.failure();
                switch (style) {
                case Style::standard:
                    return showAlert(FailureAlerts::standard(failure));
                case Style::summaryPanel:
                    return showAlert(FailureAlerts::summaryPanel(failure));
                case Style::duplicateCheck:
                    return showAlert(FailureAlerts::duplicateCheck(failure));
                case Style::listDetection:
                    return showAlert(FailureAlerts::listDetection(failure, false));
                }
            });
        // After the first completion, the extra 50 ms wait gives a second one the chance to show
        // up and fail the count.
        QTRY_COMPARE_WITH_TIMEOUT(completions, 1, 10000);
        QTest::qWait(50);
        QCOMPARE(completions, 1);
        QCOMPARE(record.has_value(), decoded);
        QCOMPARE(recorder.pairs(), alerts);
        if (decoded)
            QCOMPARE(record->data, QString("a summary"));
    }

    void failureCodes()
    {
        // Transport failures are code 6; an answer over the cap has its own code so
        // that it is never mistaken for a cancellation.
        m_server.setResponse(m_port, "/big", {200, QByteArray(1024, 'x')});
        m_server.setResponse(m_port, "/gone", FakeHttpServer::Response::dropped());
        // The cap is lowered to 512 so that the 1024-byte body goes over it, and it is reset to
        // the default afterwards for later tests.
        ServiceClient::setMaxAnswerBytes(512);
        QList<ServiceOutcome> outcomes;
        ServiceClient::send(target("/big"), [&](const ServiceOutcome &o) { outcomes.append(o); });
        ServiceClient::send(target("/gone"), [&](const ServiceOutcome &o) { outcomes.append(o); });
        QTRY_COMPARE(outcomes.size(), 2);
        ServiceClient::setMaxAnswerBytes(ServiceClient::defaultMaxAnswerBytes);
        QList<int> codes{outcomes[0].failure().code(), outcomes[1].failure().code()};
        // Sorted because the two requests may complete in either order.
        std::sort(codes.begin(), codes.end());
        QCOMPARE(codes, (QList<int>{ServiceFailure::transportCode, ServiceFailure::answerTooLargeCode}));
    }

    void cancel_completesOnceAsTransportFailure()
    {
        m_server.setResponse(m_port, "/stall", FakeHttpServer::Response::stalled());
        QList<ServiceOutcome> outcomes;
        const Cancellable handle =
            ServiceClient::send(target("/stall"), [&](const ServiceOutcome &o) { outcomes.append(o); });
        // Falls back to a 200 ms wait if waiting for the request fails, so that the cancel reaches
        // a request the server already holds.
        QVERIFY(m_server.waitForRequests(1) || (QTest::qWait(200), m_server.requests().size() == 1));
        handle.cancel();
        QVERIFY(outcomes.isEmpty()); // never inside cancel()
        // A second cancel before the completion adds no further outcome.
        handle.cancel();
        QTRY_COMPARE(outcomes.size(), 1);
        QTest::qWait(50);
        QCOMPARE(outcomes.size(), 1);
        QVERIFY(!outcomes[0].ok());
        QCOMPARE(outcomes[0].failure().kind, ServiceFailure::Kind::transport);
        handle.cancel(); // after completion: nothing
        QCOMPARE(outcomes.size(), 1);
    }

    void cancelAfterTheAnswerArrived_butBeforeItWasHandled_isStillACancellation()
    {
        // A page that starts over must not get the old answer as a success, even when
        // the answer reached the machine while the main thread was busy.
        m_server.setResponse(m_port, "/fast",
                             FakeHttpServer::Response::delayed(100, 200, R"({"code":200,"data":"x"})"));
        QList<ServiceOutcome> outcomes;
        const Cancellable handle =
            ServiceClient::send(target("/fast"), [&](const ServiceOutcome &o) { outcomes.append(o); });
        QTRY_COMPARE(m_server.requests().size(), 1);
        // Sleeping blocks the event loop, so the answer arrives but is not handled before the
        // cancel. The cancel must still win and end as a transport failure.
        QThread::msleep(400); // busy main thread: the answer arrives meanwhile
        handle.cancel();
        QTRY_COMPARE(outcomes.size(), 1);
        QCOMPARE(outcomes[0].failure().kind, ServiceFailure::Kind::transport);
    }

    void cancelAll_cancelsEachOnce_andEmptiesTheList()
    {
        m_server.setResponse(m_port, "/stall", FakeHttpServer::Response::stalled());
        int failures = 0;
        QList<Cancellable> requests;
        for (int i = 0; i < 3; ++i) {
            requests.append(ServiceClient::send(target("/stall"), [&](const ServiceOutcome &o) {
                QCOMPARE(o.failure().kind, ServiceFailure::Kind::transport);
                ++failures;
            }));
        }
        ServiceClient::cancelAll(requests);
        // cancelAll empties the list, so the second call has nothing left to cancel.
        QVERIFY(requests.isEmpty());
        ServiceClient::cancelAll(requests);
        QTRY_COMPARE(failures, 3);
        QTest::qWait(50);
        QCOMPARE(failures, 3);
    }

    void unsendableRequests_failLaterWithTheirKind_andShowNothing()
    {
        AlertRecorder recorder;
        QList<ServiceFailure::Kind> kinds;
        auto record = [&](const ServiceOutcome &o) {
            // A success is recorded as a default-constructed Kind.
            kinds.append(o.ok() ? ServiceFailure::Kind{} : o.failure().kind);
        };

        RequestTarget unconfigured = target("/x");
        // An empty base URL fails as notConfigured, and a malformed one fails as badAddress.
        unconfigured.baseUrl = QUrl();
        RequestTarget bad = target("/x");
        bad.baseUrl = QUrl(QStringLiteral("http://[bad"));
        // Unsendable requests return a null handle and reach the callback only later.
        QVERIFY(ServiceClient::send(unconfigured, record).isNull());
        QVERIFY(ServiceClient::send(bad, record).isNull());
        QVERIFY(kinds.isEmpty()); // never inside send()
        QTRY_COMPARE(kinds.size(), 2);
        QCOMPARE(kinds, (QList<ServiceFailure::Kind>{ServiceFailure::Kind::notConfigured,
                                                     ServiceFailure::Kind::badAddress}));
        QVERIFY(recorder.pairs().isEmpty());
        // No alert is shown and nothing reaches the server for either request.
        QVERIFY(m_server.requests().isEmpty());
        // What the pages show for them.
        QCOMPARE(FailureAlerts::standard({ServiceFailure::Kind::notConfigured, {}}).messageKey,
                 QString("noservice"));
        QCOMPARE(FailureAlerts::listDetection({ServiceFailure::Kind::badAddress, {}}, false).messageKey,
                 QString("Networktimedout"));
    }

    void goneContext_skipsTheCompletion()
    {
        m_server.setResponse(m_port, "/slow", FakeHttpServer::Response::delayed(100, 200, "{}"));
        bool completed = false;
        auto *page = new QObject;
        // The answer is delayed, so deleting the page first means the callback is skipped; the 300
        // ms wait covers the delayed answer.
        ServiceClient::send(target("/slow"), page, [&](const ServiceOutcome &) { completed = true; });
        delete page;
        QTest::qWait(300);
        QVERIFY(!completed);
    }
};

// Runs the tests under a QCoreApplication, which gives the event loop the network replies need
// without a GUI.
QTEST_GUILESS_MAIN(ServiceClientTest)
#include "ServiceClientTest.moc"

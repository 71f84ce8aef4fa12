/*
 * Tests the language detection call against a local fake HTTP server. Each test sets the canned
 * answer for the detection path, starts detection through the `detect` helper, and waits with QTRY
 * for the completion callback to fill a Run. `init` resets the shared values and clears the
 * recorded requests before every test. The slot checks rely on that reset, because they expect
 * "en" or the values the test itself set, and so do the request-body checks, which read the first
 * request. An AlertRecorder in scope during a test captures the alerts the failures raise.
 */
#include "AlertRecorder.h"
#include "FakeHttpServer.h"

#include "core/SharedValues.h"
#include "core/StringExtension.h"
#include "service/FailureAlerts.h"
#include "service/LanguageDetection.h"
#include "service/ServiceClient.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using Alert = QPair<QString, QString>;
using AlertList = QList<Alert>;
Q_DECLARE_METATYPE(FakeHttpServer::Response)

// The detection call: what it sends, the language or typed failure it returns, and
// that it writes no process-wide slot.
class LanguageDetectionTest : public QObject {
    Q_OBJECT

    FakeHttpServer m_server;
    // Port the fake server listens on, set in initTestCase; every canned response and the Paas
    // base URL use it.
    quint16 m_port = 0;

    // One completion adds exactly one entry, to `detected` on success or to `failures` otherwise,
    // so the sizes of the two lists count completions.
    struct Run {
        QStringList detected;
        QList<ServiceFailure> failures;
    };

    // The list page's alert for a detection it cancelled itself.
    static AlertText cancelledByPage(const ServiceFailure &failure)
    {
        // The true flag marks the detection as cancelled by the page; the cancellation test
        // expects no alert from it.
        return FailureAlerts::listDetection(failure, true);
    }

    // The page's side: languages kept, failures shown with `alertFor`.
    Cancellable detect(const QString &text, Run &run,
                       AlertText (*alertFor)(const ServiceFailure &) = FailureAlerts::standard)
    {
        // No context object is passed and the callback holds `run` by reference, so each test
        // keeps its Run alive until its QTRY wait has seen the completion.
        return LanguageDetection::detect(text, nullptr,
                                         [&run, alertFor](const ServiceResult<QString> &language) {
                                             if (language) {
                                                 run.detected.append(*language);
                                                 return;
                                             }
                                             run.failures.append(language.failure());
                                             showAlert(alertFor(language.failure()));
                                         });
    }

    // Every later request to /detectLang gets HTTP status 200 with this body, until the response
    // is set again.
    void answer(const QByteArray &body) { m_server.setResponse(m_port, "/detectLang", {200, body}); }

private slots:
    void initTestCase()
    {
        m_port = m_server.listen();
        // Sends Paas requests, and so every detection, to the fake server; cleanupTestCase removes
        // the address again.
        ServiceConfig::setBaseUrl(ServiceConfig::Endpoint::Paas, FakeHttpServer::baseUrl(m_port));
    }
    void cleanupTestCase() { ServiceConfig::clearBaseUrls(); }
    void init()
    {
        // Puts the language slots back to their defaults so values written by an earlier test
        // cannot leak into the slot checks.
        SharedValues::instance().reset();
        m_server.clearRequests();
    }

    void contentIsCutTo2500Characters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("contentCharacters");
        // Exactly at the limit nothing is cut; one character over loses the last one.
        QTest::newRow("2500") << QString(2500, 'a') << 2500;
        QTest::newRow("2501") << QString(2501, 'a') << 2500;
        // Characters, not code units: an emoji with a skin tone is one character.
        QTest::newRow("2501 clusters") << QString("👍🏽").repeated(2501) << 2500;
        // A null text still sends a request, with empty content.
        QTest::newRow("empty") << QString() << 0;
    }
    void contentIsCutTo2500Characters()
    {
        QFETCH(QString, text);
        QFETCH(int, contentCharacters);
        answer(R"({"code":200,"data":{"lang":"en"}})");
        Run run;
        detect(text, run);
        // Waiting for the completion also guarantees the server has recorded the request read
        // below.
        QTRY_COMPARE(run.detected.size(), 1);
        const QJsonObject body = QJsonDocument::fromJson(m_server.requests().first().body).object();
        QCOMPARE(characterCount(body.value("content").toString()), contentCharacters);
        // The cut content must be the start of the text; the empty row is left out of this check.
        QVERIFY(text.isEmpty() || text.startsWith(body.value("content").toString()));
        // The full, uncut text travels separately as targetContent.
        QCOMPARE(body.value("targetContent").toString(), text);
    }

    void answerIsReturned_andNoSlotIsWritten()
    {
        // A selected page must not make a successful detection write any language slot.
        SharedValues::instance().setSelectedPage(1);
        answer(R"({"code":200,"data":{"lang":"zh_cht"}})");
        Run run;
        AlertRecorder alerts;
        detect("文字", run);
        QTRY_COMPARE(run.detected, QStringList{"zh_cht"});
        // All three slots keep the "en" they hold after the reset in init, although the answer was
        // "zh_cht".
        QCOMPARE(SharedValues::instance().analysisLanguage(), QString("en"));
        QCOMPARE(SharedValues::instance().rewriteLanguage(), QString("en"));
        QCOMPARE(SharedValues::instance().panelLanguage(), QString("en"));
        QVERIFY(run.failures.isEmpty());
        QVERIFY(alerts.pairs().isEmpty());
    }

    void failuresLeaveEverySlotUnchanged_data()
    {
        QTest::addColumn<FakeHttpServer::Response>("response");
        QTest::addColumn<AlertList>("alerts");
        using R = FakeHttpServer::Response;
        const Alert network{"Networkerror", "NetworkerrorString"};
        const Alert format{"Requestexception", "lengthformaterror"};
        QTest::newRow("code 200 without data") << R{200, R"({"code":200})"} << AlertList{format};
        QTest::newRow("code 200 without lang") << R{200, R"({"code":200,"data":{}})"} << AlertList{format};
        QTest::newRow("code 200, data null") << R{200, R"({"code":200,"data":null})"} << AlertList{format};
        QTest::newRow("code 200, empty lang")
            << R{200, R"({"code":200,"data":{"lang":""}})"} << AlertList{format};
        QTest::newRow("lang not a string")
            << R{200, R"({"code":200,"data":{"lang":1}})"} << AlertList{format};
        QTest::newRow("code 500") << R{200, R"({"code":500,"data":{"lang":"en"}})"} << AlertList{network};
        QTest::newRow("no code") << R{200, R"({"data":{"lang":"en"}})"} << AlertList{network};
        QTest::newRow("status 500") << R{500, R"({"code":500,"data":null})"} << AlertList{network};
        QTest::newRow("html") << R{502, "<html>bad gateway</html>"} << AlertList{format};
        QTest::newRow("dropped") << R::dropped() << AlertList{network};
    }
    void failuresLeaveEverySlotUnchanged()
    {
        QFETCH(FakeHttpServer::Response, response);
        QFETCH(AlertList, alerts);
        // Non-default values are set so that any overwrite by a failing detection would show in
        // the checks below.
        SharedValues::instance().setAnalysisLanguage("zh_chs");
        SharedValues::instance().setPanelLanguage("other");
        m_server.setResponse(m_port, "/detectLang", response);
        AlertRecorder recorder;
        Run run;
        detect("text", run);
        // Two detections are started so that each failure raises its own alert; the expected list
        // is the row's alerts twice.
        detect("text", run);
        QTRY_COMPARE(run.failures.size(), 2);
        QCOMPARE(recorder.pairs(), alerts + alerts);
        QVERIFY(run.detected.isEmpty());
        QCOMPARE(SharedValues::instance().analysisLanguage(), QString("zh_chs"));
        QCOMPARE(SharedValues::instance().rewriteLanguage(), QString("en"));
        QCOMPARE(SharedValues::instance().panelLanguage(), QString("other"));
    }

    void listPage_cancelledDetection_endsSilently()
    {
        // A stalled response keeps the first request open, so the cancel below reaches it before
        // any answer.
        m_server.setResponse(m_port, "/detectLang", FakeHttpServer::Response::stalled());
        AlertRecorder recorder;
        Run run;
        QList<Cancellable> requests;
        requests.append(detect("text", run, cancelledByPage));
        // cancelAll cancels the first request while the page still holds its handle.
        ServiceClient::cancelAll(requests);
        // Starting over right away: the late completion of the first one is silent
        // and the second one still lands.
        answer(R"({"code":200,"data":{"lang":"zh_chs"}})");
        requests.append(detect("text", run, cancelledByPage));
        QTRY_COMPARE(run.detected, QStringList{"zh_chs"});
        // The cancelled request still completes, once, as a transport failure, and cancelledByPage
        // turns that into no alert.
        QCOMPARE(run.failures.size(), 1);
        QCOMPARE(run.failures.first().code(), ServiceFailure::transportCode);
        QVERIFY(recorder.pairs().isEmpty());
    }

    void otherIsReturnedLikeAnyLanguage()
    {
        // "other" is passed through as a language like any other answer.
        answer(R"({"code":200,"data":{"lang":"other"}})");
        Run run;
        detect("Grüß Gott", run);
        QTRY_COMPARE(run.detected, QStringList{"other"});
    }
};

// Runs the tests under a QCoreApplication, which gives the event loop the network completions need
// without a GUI.
QTEST_GUILESS_MAIN(LanguageDetectionTest)
#include "LanguageDetectionTest.moc"

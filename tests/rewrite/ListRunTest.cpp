/*
 * Drives ListRun, the list page's start action, against a FakeHttpServer that answers the
 * language-detection path. It checks each run through three observers: AlertRecorder for alert
 * pairs, PostedEvents for panel events, and QSignalSpy on the started, stopped and
 * handOffRequested signals. The selected page picks the tool: 1 is the rewrite editor, 2 summary
 * and 3 duplicate check, as the event names and rows below show. init resets SharedValues, clears
 * recorded requests and restores an "en" answer, so each slot only overrides what it changes.
 * ListProgress is read after each run to see whether pacing is still on.
 */
#include "AlertRecorder.h"
#include "FakeHttpServer.h"

#include "core/AppEvents.h"
#include "core/EventCenter.h"
#include "core/SharedValues.h"
#include "rewrite/ListProgress.h"
#include "rewrite/ListRun.h"
#include "service/ServiceConfig.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using Alert = QPair<QString, QString>;
using AlertList = QList<Alert>;
// Registering Response lets it be a QTest data column and pass through QFETCH in
// failures_stopTheRunWithTheirAlert.
Q_DECLARE_METATYPE(FakeHttpServer::Response)

namespace {
QByteArray detectAnswer(const char *lang)
{
    // Builds a successful detection body around the given lang, e.g. detectAnswer("en") gives
    // {"code":200,"data":{"lang":"en"}}.
    return QByteArray(R"({"code":200,"data":{"lang":")") + lang + R"("}})";
}

QJsonObject requestBody(const FakeHttpServer::Request &request)
{
    // A body that is not a JSON object yields an empty object, so value("...").toString() then
    // reads as an empty string instead of failing.
    return QJsonDocument::fromJson(request.body).object();
}

// The panel events a run posts, with their "content".
struct PostedEvents : QObject {
    // Observes the two load and two request events on the shared EventCenter with this as context,
    // recording names and contents in arrival order so tests can compare the sequence as a whole.
    PostedEvents()
    {
        for (const QString &name : {AppEvents::loadSummary, AppEvents::requestSummary,
                                    AppEvents::loadDuplicate, AppEvents::requestDuplicate})
            EventCenter::instance().observe(name, this, [this](const AppEvent &event) {
                names.append(event.name);
                contents.append(event.content());
            });
    }
    QStringList names;
    QStringList contents;
};
} // namespace

// A run of the list page against a fake detection service: checks, cancellation,
// the "other" language and where the text goes next.
class ListRunTest : public QObject {
    Q_OBJECT

    FakeHttpServer m_server;
    // Set by initTestCase from listen(); every answer and the base URL below use it.
    quint16 m_port = 0;

    void answer(const FakeHttpServer::Response &response)
    {
        // Replaces the answer for later detection requests; it persists across slots until init
        // restores the default.
        m_server.setResponse(m_port, "/detectLang", response);
    }

private slots:
    void initTestCase()
    {
        m_port = m_server.listen();
        // Points the Paas endpoint at the fake server, which is where the detection requests
        // checked below arrive.
        ServiceConfig::setBaseUrl(ServiceConfig::Endpoint::Paas, FakeHttpServer::baseUrl(m_port));
    }
    void cleanupTestCase() { ServiceConfig::clearBaseUrls(); }
    void init()
    {
        // Each slot starts with default shared values, no recorded requests and an "en" answer, so
        // requests().size() and first() see only this slot's traffic.
        SharedValues::instance().reset();
        m_server.clearRequests();
        answer(FakeHttpServer::Response::ok(detectAnswer("en")));
    }

    void checks_refuseShortTextsAndBusyPanelsBeforeAnyCall_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QString>("refusal");
        // The rewrite tool refuses 9 characters but accepts 10 (rewrite_tenCharacters...), while
        // summary refuses 49 and accepts 50 (toolSwitch_cancelsWithoutAlert).
        QTest::newRow("rewrite, 9 characters")
            << 1 << QString::fromUtf8("新品上市，限時優惠") << false << "contentLess";
        QTest::newRow("summary, 49 characters") << 2 << QString(49, 'a') << false << "contentLess";
        // Busy rows set both panel flags, so either tool finds its own panel busy; the refusal
        // column is the alert body shown under "TipsTitle".
        QTest::newRow("summary busy")
            << 2 << QString(50, 'a') << true << "The network is requesting, please try again!";
        QTest::newRow("duplicate busy")
            << 3 << QString(50, 'a') << true << "The network is requesting, please try again!";
    }
    void checks_refuseShortTextsAndBusyPanelsBeforeAnyCall()
    {
        QFETCH(int, tool);
        QFETCH(QString, text);
        QFETCH(bool, busy);
        QFETCH(QString, refusal);
        SharedValues::instance().setSelectedPage(tool);
        SharedValues::instance().setSummarizing(busy);
        SharedValues::instance().setDuplicateChecking(busy);
        AlertRecorder alerts;
        PostedEvents events;
        ListProgress progress;
        ListRun run(nullptr, &progress);
        // A refused start returns false at once, posts no event and leaves pacing off.
        QVERIFY(!run.start(text));
        QCOMPARE(alerts.pairs(), (AlertList{{"TipsTitle", refusal}}));
        QVERIFY(!progress.isRunPaced());
        QVERIFY(events.names.isEmpty());
        // The wait gives a stray request time to reach the server, so zero means no detection call
        // was made, not that one had yet to arrive.
        QTest::qWait(100);
        QCOMPARE(m_server.requests().size(), 0);
    }

    void rewrite_tenCharactersDetectCutTextAndHandOverTheWhole()
    {
        SharedValues::instance().setSelectedPage(1);
        AlertRecorder alerts;
        ListProgress progress;
        ListRun run(nullptr, &progress);
        QSignalSpy started(&run, &ListRun::started);
        QSignalSpy handOff(&run, &ListRun::handOffRequested);
        // Ten characters passes the rewrite check; started fires at once, while the hand-off waits
        // for the asynchronous detection.
        QVERIFY(run.start(QString::fromUtf8("新品上市，限時優惠！")));
        QCOMPARE(started.size(), 1);
        QTRY_COMPARE(handOff.size(), 1);

        // 3,000 characters: detection reads the first 2,500, the editor gets all, unfiltered.
        answer(FakeHttpServer::Response::ok(detectAnswer("zh_cht")));
        // Same run started a second time, now answered "zh_cht"; clearing makes first() the new
        // call.
        m_server.clearRequests();
        // 2,999 copies of one CJK character plus an apostrophe make 3,000 characters; the
        // apostrophe, which the panel path strips, surviving in targetContent and the hand-off
        // shows this path leaves the text as is.
        const QString text = QString(2999, QChar(0x5b57)) + QLatin1Char('\'');
        QVERIFY(run.start(text));
        QTRY_COMPARE(handOff.size(), 2);
        QCOMPARE(handOff.at(1).first().toString(), text);
        const QJsonObject body = requestBody(m_server.requests().first());
        QCOMPARE(body.value("content").toString(), text.left(2500));
        QCOMPARE(body.value("targetContent").toString(), text);
        // The rewrite tool stores the detected language in rewriteLanguage only; panelLanguage
        // keeps "en".
        QCOMPARE(SharedValues::instance().rewriteLanguage(), QStringLiteral("zh_cht"));
        QCOMPARE(SharedValues::instance().panelLanguage(), QStringLiteral("en"));
        QVERIFY(alerts.pairs().isEmpty());
    }

    void panelTools_postTheTextAndDetectItFiltered_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QString>("load");
        QTest::addColumn<QString>("request");
        QTest::newRow("summary") << 2 << AppEvents::loadSummary << AppEvents::requestSummary;
        QTest::newRow("duplicate") << 3 << AppEvents::loadDuplicate << AppEvents::requestDuplicate;
    }
    void panelTools_postTheTextAndDetectItFiltered()
    {
        QFETCH(int, tool);
        QFETCH(QString, load);
        QFETCH(QString, request);
        SharedValues::instance().setSelectedPage(tool);
        answer(FakeHttpServer::Response::ok(detectAnswer("zh_chs")));
        PostedEvents events;
        ListProgress progress;
        ListRun run(nullptr, &progress);
        QSignalSpy started(&run, &ListRun::started);
        // Quotes, apostrophe and newline are what the panel path filters: the 68-character text
        // becomes "Its a new line" plus the 50 x, 64 characters, in targetContent, while both
        // posted events carry it unfiltered.
        const QString text = QStringLiteral("It's a \"new\" line\n") + QString(50, 'x');
        QVERIFY(run.start(text));
        QCOMPARE(started.size(), 0); // the panel shows its own progress
        // Load is posted before the request, which follows only the detection answer, so QTRY
        // waits for both.
        QTRY_COMPARE(events.names, (QStringList{load, request}));
        QCOMPARE(events.contents, (QStringList{text, text}));
        QCOMPARE(requestBody(m_server.requests().first()).value("targetContent").toString(),
                 QStringLiteral("Its a new line") + QString(50, 'x'));
        // Panel tools store the result in panelLanguage and leave rewriteLanguage at "en".
        QCOMPARE(SharedValues::instance().panelLanguage(), QStringLiteral("zh_chs"));
        QCOMPARE(SharedValues::instance().rewriteLanguage(), QStringLiteral("en"));
    }

    void otherLanguage_stopsTheRunWithTheLangAlertInEveryTool()
    {
        // A fresh recorder, event log and run per iteration keep one tool's alerts and events from
        // counting in the next.
        answer(FakeHttpServer::Response::ok(detectAnswer("other")));
        for (int tool : {1, 2, 3}) {
            SharedValues::instance().setSelectedPage(tool);
            AlertRecorder alerts;
            PostedEvents events;
            ListProgress progress;
            ListRun run(nullptr, &progress);
            QSignalSpy stopped(&run, &ListRun::stopped);
            QSignalSpy handOff(&run, &ListRun::handOffRequested);
            QVERIFY(run.start(QString(60, 'q')));
            QTRY_COMPARE(stopped.size(), 1);
            QCOMPARE(alerts.pairs(), (AlertList{{"TipsTitle", "lang"}}));
            QCOMPARE(handOff.size(), 0);
            // Only request events are checked, since a panel tool posts its load event before
            // detection (see toolSwitch_cancelsWithoutAlert).
            QVERIFY(!events.names.contains(AppEvents::requestSummary));
            QVERIFY(!events.names.contains(AppEvents::requestDuplicate));
            QVERIFY(!progress.isRunPaced());
        }
    }

    void doublePress_cancelsTheFirstDetectionSilently()
    {
        SharedValues::instance().setSelectedPage(1);
        // A delayed answer keeps the first detection in flight when the second start arrives.
        answer(FakeHttpServer::Response::delayed(800, 200, detectAnswer("en")));
        AlertRecorder alerts;
        ListProgress progress;
        ListRun run(nullptr, &progress);
        QSignalSpy stopped(&run, &ListRun::stopped);
        QSignalSpy handOff(&run, &ListRun::handOffRequested);
        QVERIFY(run.start(QStringLiteral("first text to rewrite")));
        // Starting again while the first call is pending cancels that call; start still returns
        // true.
        QVERIFY(run.start(QStringLiteral("second text to rewrite")));
        // The cancelled call ends silently and stops its run while the second still detects.
        QTRY_COMPARE(stopped.size(), 1);
        // Pacing continues because the second run is still detecting; the one stopped belongs to
        // the cancelled run.
        QVERIFY(progress.isRunPaced());
        QCOMPARE(handOff.size(), 0);
        QTRY_COMPARE(handOff.size(), 1);
        QCOMPARE(handOff.first().first().toString(), QStringLiteral("second text to rewrite"));
        // The second run ends in a hand-off, not a second stopped, and the cancelled call raises
        // no alert.
        QCOMPARE(stopped.size(), 1);
        QVERIFY(alerts.pairs().isEmpty());
    }

    void toolSwitch_cancelsWithoutAlert()
    {
        SharedValues::instance().setSelectedPage(2);
        // A stalled answer never replies, so the run stays in detection until cancelled.
        answer(FakeHttpServer::Response::stalled());
        AlertRecorder alerts;
        PostedEvents events;
        ListProgress progress;
        ListRun run(nullptr, &progress);
        QSignalSpy stopped(&run, &ListRun::stopped);
        QVERIFY(run.start(QString(50, 'a')));
        // Waiting for the request makes cancel hit a call in flight rather than one not yet sent.
        QTRY_COMPARE(m_server.requests().size(), 1);
        run.cancel();
        QTRY_COMPARE(stopped.size(), 1);
        QVERIFY(alerts.pairs().isEmpty());
        // Only the load event was posted; the request event would have followed a detection
        // answer.
        QCOMPARE(events.names, (QStringList{AppEvents::loadSummary}));
        QVERIFY(!progress.isRunPaced());
    }

    void failures_stopTheRunWithTheirAlert_data()
    {
        QTest::addColumn<FakeHttpServer::Response>("response");
        QTest::addColumn<AlertList>("expected");
        // A dropped connection or a JSON code of 500 gives the network alert; a body that is not
        // JSON, even with HTTP 500, or a null lang gives the format alert.
        QTest::newRow("dropped") << FakeHttpServer::Response::dropped()
                                 << AlertList{{"Networkerror", "NetworkerrorString"}};
        QTest::newRow("not JSON") << FakeHttpServer::Response{500, "<html>oops</html>"}
                                  << AlertList{{"Requestexception", "lengthformaterror"}};
        QTest::newRow("code 500") << FakeHttpServer::Response::ok(R"({"code":500,"data":null})")
                                  << AlertList{{"Networkerror", "NetworkerrorString"}};
        QTest::newRow("no lang") << FakeHttpServer::Response::ok(R"({"code":200,"data":{"lang":null}})")
                                 << AlertList{{"Requestexception", "lengthformaterror"}};
    }
    void failures_stopTheRunWithTheirAlert()
    {
        QFETCH(FakeHttpServer::Response, response);
        QFETCH(AlertList, expected);
        SharedValues::instance().setSelectedPage(1);
        answer(response);
        AlertRecorder alerts;
        ListProgress progress;
        ListRun run(nullptr, &progress);
        QSignalSpy stopped(&run, &ListRun::stopped);
        QSignalSpy handOff(&run, &ListRun::handOffRequested);
        QVERIFY(run.start(QStringLiteral("a text long enough")));
        QTRY_COMPARE(stopped.size(), 1);
        QCOMPARE(alerts.pairs(), expected);
        QCOMPARE(handOff.size(), 0);
        QVERIFY(!progress.isRunPaced());
        // A failed detection leaves rewriteLanguage at its reset value.
        QCOMPARE(SharedValues::instance().rewriteLanguage(), QStringLiteral("en"));
    }
};

QTEST_MAIN(ListRunTest)
#include "ListRunTest.moc"

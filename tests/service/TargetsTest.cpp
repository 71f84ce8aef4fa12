/*
 * Starts three FakeHttpServer listeners, one for each service family, and points the run-time base
 * URLs at them. Every data row then builds a RequestTarget through its own API call and checks the
 * target's timeout and JSON body. It sends the target through ServiceClient and checks the single
 * request the server recorded: port, method, path, content type and body. init resets SharedValues
 * and clears the server's request log, so every row sees exactly one request. Each row carries a
 * builder lambda, so the target is built inside the test after the shared language slots have been
 * set.
 */
#include "FakeHttpServer.h"

#include "core/SharedValues.h"
#include "service/AIForPaasApi.h"
#include "service/AISummaryAPI.h"
#include "service/AITitleApi.h"
#include "service/RewriteAPI.h"
#include "service/ServiceClient.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <functional>

// Every case of every family, built under each ContentLanguage value that changes
// its path, reaches the server with the right method, URL, headers and body.
class TargetsTest : public QObject {
    Q_OBJECT

    FakeHttpServer m_server;
    // Ports returned by listen; a zero means listening failed, which initTestCase rejects.
    quint16 m_paas = 0, m_title = 0, m_rewrite = 0;

private slots:
    void initTestCase()
    {
        m_paas = m_server.listen();
        m_title = m_server.listen();
        m_rewrite = m_server.listen();
        QVERIFY(m_paas && m_title && m_rewrite);
        // Run-time addresses outrank the environment and build defaults, so requests reach the
        // fake server whatever variables the machine has.
        ServiceConfig::setBaseUrl(ServiceConfig::Endpoint::Paas, FakeHttpServer::baseUrl(m_paas));
        // A base path on the configured address is kept in front of the family's path.
        QUrl title = FakeHttpServer::baseUrl(m_title);
        // Because of this base path, the title row expects "/proxy/api/nlp/v1/text2title".
        title.setPath(QStringLiteral("/proxy"));
        ServiceConfig::setBaseUrl(ServiceConfig::Endpoint::Title, title);
        ServiceConfig::setBaseUrl(ServiceConfig::Endpoint::Rewrite, FakeHttpServer::baseUrl(m_rewrite));
    }
    // Drops the run-time addresses so no later code in the process sends to the closed listeners.
    void cleanupTestCase() { ServiceConfig::clearBaseUrls(); }
    void init()
    {
        SharedValues::instance().reset();
        m_server.clearRequests();
    }

    void sendsEveryCase_data()
    {
        QTest::addColumn<QString>("slot"); // "analysis" or "panel"
        QTest::addColumn<QString>("language");
        QTest::addColumn<std::function<RequestTarget()>>("build");
        QTest::addColumn<QString>("family"); // paas, title, rewrite
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("timeoutMs");

        // c mixes non-ASCII text, quotes and a newline, so the body must be valid escaped JSON. A
        // newline inside a JSON string is sent as \n, which is why a raw newline in the body can
        // only come from pretty-printing.
        const QString c = QStringLiteral("短文 \"quoted\"\n"), t = QStringLiteral("whole text");
        const QJsonObject pair{{"content", c}, {"targetContent", t}};
        QJsonObject readBody = pair;
        // read sends its numeric argument as an integer "lang" field next to the text pair.
        readBody.insert("lang", 1);
        // The title family sends the content under "text" where the others use "content".
        const QJsonObject titleBody{{"text", c}, {"targetContent", t}};

        // Every row gets an 80000 ms timeout unless one is passed; only emotion passes 100000.
        auto row = [&](const char *name, const char *slot, const char *language,
                       std::function<RequestTarget()> build, const char *family, const char *path,
                       const QJsonObject &body, int timeout = 80000) {
            QTest::newRow(name) << QString::fromLatin1(slot) << QString::fromLatin1(language) << build
                                << QString::fromLatin1(family) << QString::fromLatin1(path) << body
                                << timeout;
        };
        // Only zh_chs picks the Cn-style paths for summary, sentiment, quality and emotion.
        // calSimi switches for both Chinese variants, so zh_cht gives "/summarizationEn" yet
        // "/ocalSimi".
        for (const char *language : {"en", "zh_chs", "zh_cht", "other"}) {
            const bool chs = qstrcmp(language, "zh_chs") == 0;
            const bool chinese = chs || qstrcmp(language, "zh_cht") == 0;
            // Row names become e.g. "word/zh_cht", unique across the four passes.
            const QByteArray tag = QByteArray("/") + language;
            row(("word" + tag).constData(), "analysis", language, [=] { return AIForPaasApi::word(c, t); },
                "paas", "/keyPhraseCn", pair);
            row(("summary" + tag).constData(), "analysis", language,
                [=] { return AIForPaasApi::summary(c, t, QString::fromLatin1(language)); }, "paas",
                chs ? "/summaryCn" : "/summarizationEn", pair);
            row(("read" + tag).constData(), "analysis", language, [=] { return AIForPaasApi::read(c, 1, t); },
                "paas", "/read", readBody);
            row(("sentment" + tag).constData(), "analysis", language,
                [=] { return AIForPaasApi::sentiment(c, t, QString::fromLatin1(language)); }, "paas",
                chs ? "/sentimentCn" : "/sentimentEn", pair);
            row(("detect" + tag).constData(), "analysis", language,
                [=] { return AIForPaasApi::detect(c, t); }, "paas", "/detectLang", pair);
            row(("title" + tag).constData(), "analysis", language, [=] { return AITitleApi::title(c, t); },
                "title", "/proxy/api/nlp/v1/text2title", titleBody);
            // The panel summary goes to "/summarizationEn" for every language, zh_chs included.
            row(("panelSummary" + tag).constData(), "panel", language,
                [=] { return AISummaryAPI::summary(c, t); }, "paas", "/summarizationEn", pair);
            row(("quality" + tag).constData(), "panel", language,
                [=] { return RewriteAPI::quality(c, t, QString::fromLatin1(language)); }, "rewrite",
                chs ? "/baseInfo" : "/baseInfoEn", pair);
            row(("emotion" + tag).constData(), "panel", language,
                [=] { return RewriteAPI::emotion(c, t, QString::fromLatin1(language)); }, "rewrite",
                chs ? "/sentiment" : "/sentimentEn", pair, 100000);
            row(("calSimi" + tag).constData(), "panel", language,
                [=] { return RewriteAPI::calSimi(c, t, QString::fromLatin1(language)); }, "rewrite",
                chinese ? "/ocalSimi" : "/ocalSimiEn", pair);
        }
        // The caller's language decides, whatever the process-wide slots hold.
        row(
            "summary/panel zh_chs only", "panel", "zh_chs", [=] { return AIForPaasApi::summary(c, t, "en"); },
            "paas", "/summarizationEn", pair);
        // calSimi given "en" goes to "/ocalSimiEn" even though both shared slots hold zh_chs
        // during the build.
        row(
            "calSimi/analysis zh_chs only", "analysis", "zh_chs",
            [=] { return RewriteAPI::calSimi(c, t, "en"); }, "rewrite", "/ocalSimiEn", pair);
        // A lang of 0 is still written into the body, not left out.
        row(
            "read/lang 0", "analysis", "zh_chs", [=] { return AIForPaasApi::read(c, 0, t); }, "paas", "/read",
            QJsonObject{{"content", c}, {"targetContent", t}, {"lang", 0}});
    }

    void sendsEveryCase()
    {
        QFETCH(QString, slot);
        QFETCH(QString, language);
        QFETCH(std::function<RequestTarget()>, build);
        QFETCH(QString, family);
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        QFETCH(int, timeoutMs);

        // A decoy: the slots never steer a path.
        Q_UNUSED(slot);
        Q_UNUSED(language);
        // Both slots hold zh_chs while building, so a builder that read them instead of its
        // argument would send the en rows to Chinese paths.
        SharedValues::instance().setAnalysisLanguage(QStringLiteral("zh_chs"));
        SharedValues::instance().setPanelLanguage(QStringLiteral("zh_chs"));
        const RequestTarget target = build();
        // Cleared right after building, so nothing but build() could have seen the zh_chs values.
        SharedValues::instance().reset();
        QCOMPARE(target.timeoutMs, timeoutMs);
        QCOMPARE(QJsonDocument::fromJson(target.body).object(), body);

        bool completed = false;
        // A failing QVERIFY only returns from this lambda, leaving completed false, so the
        // QTRY_VERIFY below then times out and fails the row.
        ServiceClient::send(target, [&](const ServiceOutcome &outcome) {
            QVERIFY(outcome.ok());
            completed = true;
        });
        QTRY_VERIFY(completed);

        const auto requests = m_server.requests();
        QCOMPARE(requests.size(), 1);
        const FakeHttpServer::Request &request = requests.first();
        // Each family's requests must arrive at that family's own listener.
        const quint16 port = family == "paas" ? m_paas : family == "title" ? m_title : m_rewrite;
        QCOMPARE(request.port, port);
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(QString::fromUtf8(request.path), path);
        QCOMPARE(request.header("Content-type"), QByteArray("application/json"));
        const QJsonDocument sent = QJsonDocument::fromJson(request.body);
        // On failure the raw body is printed to show what was sent.
        QVERIFY2(sent.isObject(), request.body.constData());
        QCOMPARE(sent.object(), body);
        // Serialised without pretty-printing.
        QVERIFY(!request.body.contains('\n'));
    }

    // detect and title carry the same sample sentence as sampleData.
    void sampleData()
    {
        QCOMPARE(AIForPaasApi::detect("a", "a").sampleData,
                 QByteArray("Half measures are as bad as nothing at all."));
        QCOMPARE(AITitleApi::title("a", "a").sampleData,
                 QByteArray("Half measures are as bad as nothing at all."));
        // No "accounts" resource ships: the quality case carries no sample data.
        QVERIFY(RewriteAPI::quality("a", "a", "en").sampleData.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TargetsTest)
#include "TargetsTest.moc"

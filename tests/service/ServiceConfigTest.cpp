/*
 * Checks how ServiceConfig picks a base URL for each endpoint and how RequestTarget joins that
 * base to a path. The sources are environment variables, run-time setters, setNlpHost and build
 * defaults. Each slot starts from a blank state through init, which unsets every variable the
 * tests touch and drops all run-time addresses. The data-driven slots cover addresses that must
 * count as unusable and base/path joins, including percent-encoding. cleanupTestCase clears again
 * so nothing set here is left behind.
 */
#include "service/ServiceConfig.h"
#include "service/RequestTarget.h"

#include <QTest>

// Where requests go: run-time addresses, then per-endpoint variables, then the
// NLP host with each family's port, then the build default.
class ServiceConfigTest : public QObject {
    Q_OBJECT

    using E = ServiceConfig::Endpoint;

    // Unsets every variable any slot sets, so a value from one test can never leak into the next
    // one's lookup.
    void clearEnvironment()
    {
        for (const char *name : {"QUORVANE_NLP_HOST", "QUORVANE_PAAS_URL", "QUORVANE_TITLE_URL",
                                 "QUORVANE_REWRITE_URL", "QUORVANE_CONTENT_HOST", "QUORVANE_BING_SEARCH_URL",
                                 "QUORVANE_BAIDU_SEARCH_URL", "QUORVANE_SITE_URL"})
            qunsetenv(name);
        // Run-time addresses beat the environment, so a setBaseUrl left over from an earlier slot
        // would hide what the next slot sets through variables.
        ServiceConfig::clearBaseUrls();
    }

private slots:
    void init() { clearEnvironment(); }
    void cleanupTestCase() { clearEnvironment(); }

    // The expected ports are Paas 8888, Title 9998 and Rewrite 8881. A host with no scheme that is
    // not loopback gets https.
    void nlpHost_putsEachFamilyOnItsPort_httpsByDefault()
    {
        qputenv("QUORVANE_NLP_HOST", "nlp.example.com");
        QCOMPARE(ServiceConfig::baseUrl(E::Paas), QUrl("https://nlp.example.com:8888"));
        QCOMPARE(ServiceConfig::baseUrl(E::Title), QUrl("https://nlp.example.com:9998"));
        QCOMPARE(ServiceConfig::baseUrl(E::Rewrite), QUrl("https://nlp.example.com:8881"));
        // A port in the host is replaced by the family's.
        qputenv("QUORVANE_NLP_HOST", "http://10.0.0.5:1234");
        // The written http scheme is kept, but port 1234 gives way to Title's 9998.
        QCOMPARE(ServiceConfig::baseUrl(E::Title), QUrl("http://10.0.0.5:9998"));
        // A bare loopback host is plain HTTP.
        qputenv("QUORVANE_NLP_HOST", "localhost");
        QCOMPARE(ServiceConfig::baseUrl(E::Paas), QUrl("http://localhost:8888"));
    }

    void familyVariable_beatsNlpHost_andRuntimeBeatsBoth()
    {
        qputenv("QUORVANE_NLP_HOST", "https://nlp.example.com");
        qputenv("QUORVANE_TITLE_URL", "http://127.0.0.1:7001/titles");
        QCOMPARE(ServiceConfig::baseUrl(E::Title), QUrl("http://127.0.0.1:7001/titles"));
        // Paas has no family variable set here, so it still falls back to the NLP host with its
        // own port, 8888.
        QCOMPARE(ServiceConfig::baseUrl(E::Paas), QUrl("https://nlp.example.com:8888"));
        ServiceConfig::setBaseUrl(E::Title, QUrl("http://127.0.0.1:9"));
        QCOMPARE(ServiceConfig::baseUrl(E::Title), QUrl("http://127.0.0.1:9"));
        QVERIFY(ServiceConfig::isConfiguredByUser(E::Title));
        // An empty QUrl removes the run-time address, so the family variable is the winner again.
        ServiceConfig::setBaseUrl(E::Title, QUrl());
        QCOMPARE(ServiceConfig::baseUrl(E::Title), QUrl("http://127.0.0.1:7001/titles"));
    }

    void setNlpHost_pointsTheThreeFamilies()
    {
        ServiceConfig::setNlpHost(QStringLiteral("127.0.0.1"));
        QCOMPARE(ServiceConfig::baseUrl(E::Paas), QUrl("http://127.0.0.1:8888"));
        QCOMPARE(ServiceConfig::baseUrl(E::Rewrite), QUrl("http://127.0.0.1:8881"));
        // Only checked when the build names no default host: a host set this way still leaves Paas
        // not counted as configured by the user.
        if (QByteArray(QUORVANE_DEFAULT_NLP_HOST).isEmpty())
            QVERIFY(!ServiceConfig::isConfiguredByUser(E::Paas));
    }

    // Whitespace only, a scheme other than http/https, an empty host and a host containing a space
    // must each be rejected.
    void unusableAddresses_countAsNotConfigured_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("blank") << QByteArray("   ");
        QTest::newRow("ftp scheme") << QByteArray("ftp://nlp.example.com");
        QTest::newRow("no host") << QByteArray("https://");
        QTest::newRow("spaces in host") << QByteArray("http://bad host");
    }
    void unusableAddresses_countAsNotConfigured()
    {
        // With a build default, an unusable variable would fall through to that default and Paas
        // would count as configured.
        if (QByteArray(QUORVANE_DEFAULT_NLP_HOST).size() > 0)
            QSKIP("this build names a default NLP host");
        QFETCH(QByteArray, value);
        qputenv("QUORVANE_NLP_HOST", value);
        QVERIFY(!ServiceConfig::isConfigured(E::Paas));
        // A target built now carries no address, so the client will refuse it.
        QVERIFY(RequestTarget::nlpPost("x", E::Paas, "/detectLang", {}).baseUrl.isEmpty());
    }

    // With nothing set, BingSearch equals the build default as parseAddress reads it. Afterwards
    // each variable wins over its default.
    void otherEndpoints_environmentOverBuildDefault()
    {
        QCOMPARE(ServiceConfig::baseUrl(E::BingSearch),
                 ServiceConfig::parseAddress(QUORVANE_DEFAULT_BING_SEARCH_URL));
        qputenv("QUORVANE_BING_SEARCH_URL", "http://127.0.0.1:5555");
        qputenv("QUORVANE_CONTENT_HOST", "content.example.com:8443");
        qputenv("QUORVANE_SITE_URL", "https://www.example.org");
        QCOMPARE(ServiceConfig::baseUrl(E::BingSearch), QUrl("http://127.0.0.1:5555"));
        // Unlike the NLP host, a content host given as host:port with no scheme keeps its own port
        // 8443 and gains https.
        QCOMPARE(ServiceConfig::baseUrl(E::Content), QUrl("https://content.example.com:8443"));
        QCOMPARE(ServiceConfig::baseUrl(E::Site), QUrl("https://www.example.org"));
    }

    // Rows cover a base with or without a trailing slash and a path with or without a leading one.
    // Every row must yield exactly one slash between them.
    void targetUrl_joinsBaseAndPathWithOneSeparator_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("url");
        QTest::newRow("no base path") << "https://h:8888"
                                      << "/read"
                                      << "https://h:8888/read";
        QTest::newRow("base ends with slash") << "https://h:9998/api/"
                                              << "/x"
                                              << "https://h:9998/api/x";
        QTest::newRow("neither has slash") << "https://h/api"
                                           << "x"
                                           << "https://h/api/x";
        // The whole of "/a b?c.png" is path: the space becomes %20 and '?' becomes %3F instead of
        // starting a query.
        QTest::newRow("reserved characters stay in the path") << "https://h/res"
                                                              << "/a b?c.png"
                                                              << "https://h/res/a%20b%3Fc.png";
    }
    void targetUrl_joinsBaseAndPathWithOneSeparator()
    {
        QFETCH(QString, base);
        QFETCH(QString, path);
        QFETCH(QString, url);
        RequestTarget target;
        target.baseUrl = QUrl(base);
        target.path = path;
        // FullyEncoded makes the compared string show percent-escapes exactly as sent.
        QCOMPARE(target.url().toString(QUrl::FullyEncoded), url);
    }
};

QTEST_GUILESS_MAIN(ServiceConfigTest)
#include "ServiceConfigTest.moc"

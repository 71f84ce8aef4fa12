/*
 * Tests the synonyms frame, which shows local pages in a web view and sends look-ups to the
 * rewrite service, here a FakeHttpServer on its own thread. initTestCase opens one port, points
 * the Rewrite endpoint at it and installs a canned /synonyms answer for every port. init then
 * clears recorded alerts and requests before each test function, so each test sees only its own.
 * The tests check how page names are chosen, that each localised page loads, and that pasting
 * raises an alert, posts the word and shows the results.
 */
#include "AlertRecorder.h"
#include "FakeHttpServer.h"
#include "NamedChild.h"

#include "charts/PageWebView.h"
#include "core/InterfaceLanguage.h"
#include "core/OutlineButton.h"
#include "service/ServiceConfig.h"
#include "synonyms/SynonymsVC.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProgressBar>
#include <QTest>
#include <QUrlQuery>
#include <QWebEnginePage>

// The synonyms frame around the local pages, with the rewrite service on a local server.
class SynonymsPageTest : public QObject {
    Q_OBJECT

    FakeHttpServer m_server;
    quint16 m_port = 0;
    AlertRecorder m_alerts;

    // runJavaScript answers asynchronously, so this spins the event loop for up to 10 s until the
    // callback sets done. The QTRY macro returns from its enclosing function on failure, which
    // needs a void function, hence the lambda. On a timeout the failure is recorded and an empty
    // string comes back.
    static QString evaluate(QWebEnginePage *page, const QString &script)
    {
        QString value;
        bool done = false;
        page->runJavaScript(script, [&](const QVariant &result) {
            value = result.toString();
            done = true;
        });
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
        }();
        return value;
    }
    // Keeps only POST /synonyms, so any cross-origin preflight (OPTIONS) or other traffic is not
    // counted as a look-up.
    QList<FakeHttpServer::Request> lookUps() const
    {
        QList<FakeHttpServer::Request> found;
        for (const FakeHttpServer::Request &request : m_server.requests())
            if (request.method == "POST" && request.path == "/synonyms")
                found << request;
        return found;
    }

private slots:
    void initTestCase()
    {
        m_port = m_server.listen();
        QVERIFY(m_port);
        // This must come before any SynonymsVC is built, since pageAddress carries this base URL
        // in its service query.
        ServiceConfig::setBaseUrl(ServiceConfig::Endpoint::Rewrite, FakeHttpServer::baseUrl(m_port));
        FakeHttpServer::Response answer = FakeHttpServer::Response::ok(
            R"({"code":200,"data":{"word":"happy","senses":[{"pos":"adjective","gloss":"","synonyms":["glad","cheerful"]}]}})");
        answer.headers = {{"Access-Control-Allow-Origin", "*"},
                          {"Access-Control-Allow-Methods", "POST, OPTIONS"},
                          {"Access-Control-Allow-Headers", "Content-Type"}};
        m_server.setResponse(0, "/synonyms", answer);
    }
    void cleanupTestCase()
    {
        ServiceConfig::clearBaseUrls();
        InterfaceLanguage::setPreferredLocalisationOverride({});
    }
    void init()
    {
        // Runs before every test function.
        m_alerts.clear();
        m_server.clearRequests();
    }

    void pageName_followsTheInterfaceLanguage()
    {
        QCOMPARE(SynonymsVC::pageName(QStringLiteral("cn")), QStringLiteral("synonyms"));
        QCOMPARE(SynonymsVC::pageName(QStringLiteral("hant")), QStringLiteral("synonymscht"));
        QCOMPARE(SynonymsVC::pageName(QStringLiteral("en")), QStringLiteral("synonymsen"));
        // Any code other than cn and hant, such as fr, falls back to the English page.
        QCOMPARE(SynonymsVC::pageName(QStringLiteral("fr")), QStringLiteral("synonymsen"));
        const QUrl address = SynonymsVC::pageAddress(QStringLiteral("hant"));
        QCOMPARE(address.scheme(), QStringLiteral("qrc"));
        QCOMPARE(address.path(), QStringLiteral("/pages/synonymscht.html"));
        QCOMPARE(QUrlQuery(address).queryItemValue(QStringLiteral("service"), QUrl::FullyDecoded),
                 FakeHttpServer::baseUrl(m_port).toString());
    }

    void page_loadsAndPastes_data()
    {
        QTest::addColumn<QString>("localisation");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("language");
        QTest::newRow("simplified") << "zh-Hans"
                                    << "/pages/synonyms.html"
                                    << "zh_chs";
        QTest::newRow("traditional") << "zh-Hant"
                                     << "/pages/synonymscht.html"
                                     << "zh_cht";
        QTest::newRow("english") << "en"
                                 << "/pages/synonymsen.html"
                                 << "en";
    }
    void page_loadsAndPastes()
    {
        QFETCH(QString, localisation);
        QFETCH(QString, page);
        // The override matters only while the frame is built; clearing it at once keeps it from
        // leaking into later rows.
        InterfaceLanguage::setPreferredLocalisationOverride(localisation);
        SynonymsVC synonyms;
        InterfaceLanguage::setPreferredLocalisationOverride({});
        synonyms.resize(800, 600);
        synonyms.show();
        // Loading the page can be slow; the web view becomes visible only once it has loaded, and
        // the progress bar is then expected to be hidden.
        QTRY_VERIFY_WITH_TIMEOUT(namedChild<PageWebView>(&synonyms, "webView")->isVisible(), 20000);
        QVERIFY(namedChild<QProgressBar>(&synonyms, "progressView")->isHidden());
        QCOMPARE(namedChild<PageWebView>(&synonyms, "webView")->url().path(), page);
        QCOMPARE(evaluate(namedChild<PageWebView>(&synonyms, "webView")->page(),
                          QStringLiteral("document.body.getAttribute('oncontextmenu')")),
                 QStringLiteral("event.preventDefault();"));
        QCOMPARE(evaluate(namedChild<PageWebView>(&synonyms, "webView")->page(),
                          QStringLiteral("typeof pasteContent")),
                 QStringLiteral("function"));

        QGuiApplication::clipboard()->setText(QStringLiteral("happy"));
        namedChild<OutlineButton>(&synonyms, "pasteButton")->click();
        // The alert is recorded synchronously on the click, before the page's look-up goes out.
        QCOMPARE(m_alerts.pairs(),
                 (QList<QPair<QString, QString>>{{"Copysuccessfully", "CopysuccessfullyString"}}));
        // The request comes from the page's script, so it is awaited for up to 10 s.
        QTRY_COMPARE_WITH_TIMEOUT(lookUps().size(), 1, 10000);
        const QJsonObject body = QJsonDocument::fromJson(lookUps().first().body).object();
        QCOMPARE(body.value(QStringLiteral("word")).toString(), QStringLiteral("happy"));
        QCOMPARE(evaluate(namedChild<PageWebView>(&synonyms, "webView")->page(),
                          QStringLiteral("document.getElementById('word').value")),
                 QStringLiteral("happy"));
        // "cheerful" comes only from the canned answer, so seeing it proves the reply was
        // rendered.
        QTRY_VERIFY(evaluate(namedChild<PageWebView>(&synonyms, "webView")->page(),
                             QStringLiteral("document.getElementById('results').textContent"))
                        .contains(QStringLiteral("cheerful")));
    }

    // The frame is never shown here, so the click happens before any page loads, yet the same
    // alert is expected.
    void pasteBeforeTheLoad_stillSaysSo()
    {
        SynonymsVC synonyms;
        namedChild<OutlineButton>(&synonyms, "pasteButton")->click();
        QCOMPARE(m_alerts.pairs(),
                 (QList<QPair<QString, QString>>{{"Copysuccessfully", "CopysuccessfullyString"}}));
    }
};

QTEST_MAIN(SynonymsPageTest)
#include "SynonymsPageTest.moc"

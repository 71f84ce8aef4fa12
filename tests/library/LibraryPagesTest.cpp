// The content site's pages as the app shows them: the embedded engine started the way the app
// starts it, its content address used as the app uses it, and the pages rendered by Qt WebEngine
// in the light scheme or, when the program is run with --dark, in the dark one (Chromium's
// --force-dark-mode answers prefers-color-scheme: dark). Screenshots go to the build folder.
#include "charts/WebEngineStartup.h"
#include "service/ServiceConfig.h"
#include "shell/EmbeddedEngine.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include <memory>

namespace {
// Set by main when --dark is among the arguments. checkScheme and saveScreenshot read it.
bool g_dark = false;
}

class LibraryPagesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void contentAddressOfAnUnconfiguredAppIsTheEngine();
    void articlePages_data();
    void articlePages();
    void linksBetweenArticlesStayInTheView();
    void templatePage();
    void cleanupTestCase();

private:
    QJsonArray list(int category, int page);
    void load(const QUrl &url);
    QVariant evaluate(const QString &script);
    void checkScheme();
    void saveScreenshot(const QString &name);

    // m_engine is declared before m_view, and cleanupTestCase resets the view first, so the view
    // is gone before the engine is destroyed.
    std::unique_ptr<EmbeddedEngine> m_engine;
    std::unique_ptr<QWebEngineView> m_view;
    QNetworkAccessManager m_network;
    // The previous screenshot. saveScreenshot requires each new grab to differ from it.
    QImage m_lastShot;
};

void LibraryPagesTest::initTestCase()
{
    // With the environment variable unset and the base URLs cleared, the Content address falls
    // back to the one contentAddressOfAnUnconfiguredAppIsTheEngine expects, a local one.
    qunsetenv("QUORVANE_CONTENT_HOST");
    ServiceConfig::clearBaseUrls();
    m_engine = std::make_unique<EmbeddedEngine>();
    QVERIFY(m_engine->startIfNeeded());
    m_view = std::make_unique<QWebEngineView>();
    m_view->resize(900, 1000);
    m_view->show();
    // Waits until the window is exposed so later grabs have something painted to capture.
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void LibraryPagesTest::cleanupTestCase()
{
    m_view.reset();
    m_engine.reset();
}

// Asks the content service for one page of a category's list, waiting up to 30 s. A timeout, a
// network error, a body that is not JSON, or a missing "app" array all give an empty array, which
// the callers reject. The reply is deleted on return.
QJsonArray LibraryPagesTest::list(int category, int page)
{
    QUrl url = ServiceConfig::baseUrl(ServiceConfig::Endpoint::Content);
    url.setPath(QStringLiteral("/my-api/marketingapi/maclist.php"));
    url.setQuery(QStringLiteral("category=%1&pageIndex=%2").arg(category).arg(page));
    QNetworkRequest request(url);
    request.setRawHeader("Content-type", "application/json");
    std::unique_ptr<QNetworkReply> reply(m_network.get(request));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    if (!finished.wait(30000) || reply->error() != QNetworkReply::NoError)
        return {};
    return QJsonDocument::fromJson(reply->readAll()).object().value("app").toArray();
}

void LibraryPagesTest::load(const QUrl &url)
{
    // The spy is created before load so a fast loadFinished is not missed. Its first argument must
    // be true, meaning the load succeeded.
    QSignalSpy loaded(m_view.get(), &QWebEngineView::loadFinished);
    m_view->load(url);
    QVERIFY(loaded.wait(30000));
    QVERIFY(loaded.first().first().toBool());
}

QVariant LibraryPagesTest::evaluate(const QString &script)
{
    QVariant result;
    bool done = false;
    m_view->page()->runJavaScript(script, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    // Waits with qWaitFor rather than a QTRY macro because this helper returns a value. On timeout
    // it warns and returns an empty QVariant, so the caller's comparison fails.
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        qWarning("script did not finish: %s", qPrintable(script));
    return result;
}

void LibraryPagesTest::checkScheme()
{
    // Checks that the --force-dark-mode flag reached the engine, in the dark run and equally when
    // it is absent.
    QCOMPARE(evaluate("matchMedia('(prefers-color-scheme: dark)').matches").toBool(), g_dark);
    // The palette follows: the app's dark page colour or white.
    QCOMPARE(evaluate("getComputedStyle(document.documentElement).backgroundColor").toString(),
             g_dark ? QStringLiteral("rgb(41, 42, 47)") : QStringLiteral("rgb(255, 255, 255)"));
}

void LibraryPagesTest::saveScreenshot(const QString &name)
{
    // The view's compositor may still show the previous page for a few frames after the load:
    // wait for two animation frames of this page, then for a grab that differs from the last one.
    evaluate("window.painted = false; requestAnimationFrame(() => requestAnimationFrame(() => window.painted "
             "= true))");
    QTRY_VERIFY_WITH_TIMEOUT(evaluate("window.painted === true").toBool(), 10000);
    QImage shot;
    // Up to 40 grabs 250 ms apart, about 10 s, until the pixels differ from the previous
    // screenshot.
    for (int attempt = 0; attempt < 40; ++attempt) {
        QTest::qWait(250);
        shot = m_view->grab().toImage();
        if (shot != m_lastShot)
            break;
    }
    QVERIFY2(shot != m_lastShot, "the view still shows the previous page");
    m_lastShot = shot;
    const QString folder = QStringLiteral(QUORVANE_SCREENSHOT_DIR);
    QVERIFY(QDir().mkpath(folder));
    // For example, "template" in the dark run is saved as "template-dark.png".
    QVERIFY(shot.save(folder + '/' + name + (g_dark ? "-dark.png" : "-light.png")));
}

void LibraryPagesTest::contentAddressOfAnUnconfiguredAppIsTheEngine()
{
    const QUrl content = ServiceConfig::baseUrl(ServiceConfig::Endpoint::Content);
    QCOMPARE(content.host(), QStringLiteral("127.0.0.1"));
    QVERIFY(content.port() > 0);
    // Both the article category and the template category used below must list something through
    // this address.
    QVERIFY(!list(93594, 0).isEmpty());
    QVERIFY(!list(93216, 0).isEmpty());
}

void LibraryPagesTest::articlePages_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("name");
    QTest::newRow("English") << 93594 << "article-en";
    QTest::newRow("traditional Chinese") << 93596 << "article-zh-Hant";
}

void LibraryPagesTest::articlePages()
{
    QFETCH(int, category);
    QFETCH(QString, name);
    const QJsonArray articles = list(category, 0);
    QVERIFY(!articles.isEmpty());
    const QJsonObject first = articles.first().toObject();
    // The address the article list builds.
    load(QUrl(first.value("postUrl").toString() + "&app=mac&sp=pro&version=1.0&cp=zh"));
    QCOMPARE(evaluate("document.querySelector('h1').textContent").toString(),
             first.value("title").toString());
    // The cover image must have finished loading with a real width, not just be present.
    QTRY_VERIFY_WITH_TIMEOUT(evaluate("(() => { const i = document.querySelector('img.cover');"
                                      " return !!i && i.complete && i.naturalWidth > 0; })()")
                                 .toBool(),
                             10000);
    QVERIFY(evaluate("document.querySelectorAll('main p').length").toInt() > 3);
    checkScheme();
    saveScreenshot(name);
}

void LibraryPagesTest::linksBetweenArticlesStayInTheView()
{
    const QJsonArray articles = list(93594, 0);
    QVERIFY(!articles.isEmpty());
    load(QUrl(articles.first().toObject().value("postUrl").toString() + "&app=mac&sp=pro&version=1.0&cp=zh"));
    const QString target =
        evaluate("(() => { const a = document.querySelector('main a[href*=\"/article?\"]');"
                 " return a ? a.href : ''; })()")
            .toString();
    QVERIFY2(!target.isEmpty(), "the first article links to another one");
    // The spy is created before the click so a fast load is not missed.
    QSignalSpy loaded(m_view.get(), &QWebEngineView::loadFinished);
    evaluate("document.querySelector('main a[href*=\"/article?\"]').click()");
    QVERIFY(loaded.wait(30000));
    // Both addresses are compared in fully encoded form, so differences in escaping do not cause a
    // mismatch.
    QCOMPARE(m_view->url().toString(QUrl::FullyEncoded), QUrl(target).toString(QUrl::FullyEncoded));
    QVERIFY(!evaluate("document.querySelector('h1').textContent").toString().isEmpty());
}

void LibraryPagesTest::templatePage()
{
    const QJsonArray templates = list(93216, 0);
    QVERIFY(!templates.isEmpty());
    const QJsonObject first = templates.first().toObject();
    const QString postUrl = first.value("postUrl").toString();
    // The detail page's rule for joining its parameters.
    load(QUrl(postUrl + (postUrl.contains('?') ? "&" : "?") + "app=mac&sp=pro&version=1&io=us"));
    QCOMPARE(evaluate("document.querySelector('h1').textContent").toString(),
             first.value("title").toString());
    QTRY_VERIFY_WITH_TIMEOUT(evaluate("(() => { const i = document.querySelector('img.picture');"
                                      " return !!i && i.complete && i.naturalWidth > 0; })()")
                                 .toBool(),
                             10000);
    QVERIFY(evaluate("document.querySelectorAll('ol.slides li').length").toInt() > 1);
    checkScheme();
    saveScreenshot("template");
}

int main(int argc, char **argv)
{
    // Removes --dark before QApplication and QTest::qExec see the arguments; every other argument
    // is passed on in order.
    std::vector<char *> args;
    for (int i = 0; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--dark")
            g_dark = true;
        else
            args.push_back(argv[i]);
    }
    if (g_dark)
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --force-dark-mode");
    // Both are set before QApplication is constructed, which Qt WebEngine needs for the shared
    // OpenGL contexts attribute.
    WebEngineStartup::configure(); // as the app does
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // QApplication takes the count by reference and may change it. qExec then gets the same count
    // and array.
    int count = static_cast<int>(args.size());
    QApplication app(count, args.data());
    LibraryPagesTest test;
    return QTest::qExec(&test, count, args.data());
}

#include "LibraryPagesTest.moc"

/*
 * Opens library pages as PageFactory creates them from their identifiers, against a FakeHttpServer
 * standing in for the content site. HOME and XDG_CONFIG_HOME point into a temporary directory.
 * Each page fills its list from the maclist.php answer, and choosing a row opens the page's own
 * window. The tests then check that the article window loads the chosen URL, and that closing the
 * template window stops a download that is still running.
 */
#include "FakeHttpServer.h"
#include "NamedChild.h"
#include "NotificationRecorder.h"

#include "charts/PageWebView.h"
#include "core/Localisation.h"
#include "core/OutlineButton.h"
#include "core/SharedValues.h"
#include "library/CreativeDetailViewController.h"
#include "library/CreativeViewController.h"
#include "library/MPostListViewController.h"
#include "library/PostViewController.h"
#include "service/DownloadClient.h"
#include "service/ServiceConfig.h"
#include "shell/PageFactory.h"

#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <memory>

// The library pages as the page factory makes them, with the windows it gives them,
// against a local content site: a choice reaches the window's own page.
class LibraryWindowsTest : public QObject {
    Q_OBJECT

    FakeHttpServer m_server;
    quint16 m_port = 0;
    QTemporaryDir m_home;

    // Base address of the fake site, put into the JSON answers so posts point back at this server.
    QString site() const { return FakeHttpServer::baseUrl(m_port).toString(); }
    // Wraps one item object in the "app" array the list pages read.
    void answerList(const QString &item)
    {
        m_server.setResponse(
            0, "/my-api/marketingapi/maclist.php",
            FakeHttpServer::Response::ok(QStringLiteral("{\"app\":[%1]}").arg(item).toUtf8()));
    }
    // qobject_cast yields null if the identifier makes another type, which each caller's QVERIFY
    // catches; the unique_ptr owns the page.
    template <typename Page> std::unique_ptr<Page> make(const char *identifier)
    {
        return std::unique_ptr<Page>(
            qobject_cast<Page *>(PageFactory::instantiate(QLatin1String(identifier))));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // Redirected so settings and files the pages write land in the temporary directory and not
        // the user's real home.
        qputenv("HOME", m_home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral(".config")).toLocal8Bit());
        m_port = m_server.listen();
        QVERIFY(m_port);
        ServiceConfig::setBaseUrl(ServiceConfig::Endpoint::Content, FakeHttpServer::baseUrl(m_port));
        // Every postUrl in these tests points at "/page", which answers with a small HTML
        // document.
        m_server.setResponse(0, "/page",
                             {200, "<html><body>page</body></html>", {{"Content-Type", "text/html"}}});
    }
    void cleanupTestCase() { ServiceConfig::clearBaseUrls(); }
    void init() { SharedValues::instance().reset(); }

    void articleList_loadsTheChosenArticleInItsWindow()
    {
        answerList(
            QStringLiteral("{\"post_id\":\"1\",\"title\":\"Headlines\",\"postUrl\":\"%1/page?slug=h\"}")
                .arg(site()));
        auto list = make<MPostListViewController>("postVCID");
        QVERIFY(list);
        // The list loads over the network, so the test waits until the single item shows.
        QTRY_COMPARE(namedChild<QListWidget>(list, "tableView")->count(), 1);
        namedChild<QListWidget>(list, "tableView")->setCurrentRow(0);
        QWidget *window = list->postWindow();
        QTRY_VERIFY(window->isVisible());
        auto *article = window->findChild<PostViewController *>();
        QVERIFY(article);
        // The slug from the chosen item's postUrl must reach the article window's web view.
        QTRY_COMPARE(QUrlQuery(namedChild<PageWebView>(article, "webView")->url())
                         .queryItemValue(QStringLiteral("slug")),
                     QStringLiteral("h"));
    }

    void closingTheTemplateWindow_stopsItsDownload()
    {
        NotificationRecorder notifications;
        answerList(QStringLiteral("{\"post_id\":\"1\",\"title\":\"Deck\",\"res\":\"decks/deck.pptx\","
                                  "\"postUrl\":\"%1/page\"}")
                       .arg(site()));
        // The transfer stops part-way and stays open, as a slow one does.
        m_server.setResponse(0, "/res/deck.pptx",
                             FakeHttpServer::Response::partial(QByteArray(100000, 'x'), 40000, false));
        auto gallery = make<CreativeViewController>("creativeVC");
        QVERIFY(gallery);
        QTRY_COMPARE(namedChild<QListWidget>(gallery, "myCatColletionView")->count(), 1);
        namedChild<QListWidget>(gallery, "myCatColletionView")->setCurrentRow(0);
        QWidget *window = gallery->creativeWindow();
        QTRY_VERIFY(window->isVisible());
        auto *detail = window->findChild<CreativeDetailViewController *>();
        QVERIFY(detail);
        QCOMPARE(detail->resourceName(), QStringLiteral("decks/deck.pptx"));
        QCOMPARE(namedChild<OutlineButton>(detail, "downloadButton")->text(), L("download"));
        namedChild<OutlineButton>(detail, "downloadButton")->click();
        QTRY_COMPARE(namedChild<OutlineButton>(detail, "downloadButton")->text(), QStringLiteral("40.0%"));

        // Closing must end the transfer with a downloadError notice and reset the button. It must
        // also leave no file in the documents folder; Hidden is included so a hidden partial file
        // would count too.
        window->close();
        QTRY_COMPARE(notifications.messages, QStringList{L("TipsTitle") + " / " + L("downloadError")});
        QCOMPARE(namedChild<OutlineButton>(detail, "downloadButton")->text(), L("download"));
        QVERIFY(!detail->isDownloading());
        QCOMPARE(QDir(DownloadClient::documentsFolder()).entryList(QDir::Files | QDir::Hidden),
                 QStringList());
    }
};

QTEST_MAIN(LibraryWindowsTest)
#include "LibraryWindowsTest.moc"

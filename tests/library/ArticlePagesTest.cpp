/*
 * Tests the article list (MPostListViewController), the article window (a plain QWidget around a
 * PostViewController) and the detail page (PostDetailViewController) against a FakeHttpServer set
 * as the Content endpoint. init() gives each test a list answer with two usable articles. The list
 * fetches it when built, and tests wait for its two rows. The checks cover the category the list
 * asks for in each interface language, which bad answers keep or clear the list, one reused
 * article window and the parameters added to article addresses, the deselectTable event, the "Read
 * here" row menu, and how the detail page is dismissed.
 */
#include "AlertRecorder.h"
#include "FakeHttpServer.h"
#include "NamedChild.h"

#include "charts/PageWebView.h"
#include "core/AppEvents.h"
#include "core/EventCenter.h"
#include "core/InterfaceLanguage.h"
#include "core/SharedValues.h"
#include "library/MPostListViewController.h"
#include "library/PostDetailViewController.h"
#include "library/PostViewController.h"
#include "service/ServiceConfig.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {
// The list with an article window around a PostViewController, as the shell makes them.
struct Fixture {
    // window is declared before list, so list is destroyed first while the window still exists.
    // article has window as its parent, so the window deletes it.
    QWidget window;
    PostViewController *article;
    MPostListViewController list;
    Fixture() : article(new PostViewController(&window))
    {
        window.setLayout(new QVBoxLayout);
        window.layout()->addWidget(article);
        window.resize(700, 500);
        // The window is never shown here; choosing an article is what makes it visible.
        list.setPostWindow(&window);
        QObject::connect(&list, &MPostListViewController::articleChosen, article,
                         &PostViewController::loadArticle);
        list.resize(320, 500);
        list.show();
    }
};
} // namespace

// The article list and the article pages against a local content site.
class ArticlePagesTest : public QObject {
    Q_OBJECT

    FakeHttpServer m_server;
    quint16 m_port = 0;
    AlertRecorder m_alerts;

    // The absolute address of the server's /article page with lang=en and the given slug. It is
    // used inside the JSON answer and to build expected addresses.
    QByteArray articleUrl(const char *slug) const
    {
        return FakeHttpServer::baseUrl(m_port).toEncoded() + "/article?lang=en&slug=" + slug;
    }
    // An "app" array of three entries. The middle one has no post_id, so the list must show only
    // "Headlines" and "Calls to action".
    QByteArray twoArticles() const
    {
        return "{\"app\":[{\"post_id\":\"1001\",\"title\":\"Headlines\",\"postUrl\":\"" +
               articleUrl("headlines") + "\"},{\"title\":\"no id\"},{\"post_id\":\"1002\",\"title\":" +
               "\"Calls to action\",\"postUrl\":\"" + articleUrl("calls") + "\"}]}";
    }
    // The paths recorded include their query strings and keep the order the server received them
    // in.
    QList<QByteArray> requestedPaths(const QByteArray &prefix) const
    {
        QList<QByteArray> paths;
        for (const FakeHttpServer::Request &request : m_server.requests())
            if (request.path.startsWith(prefix))
                paths << request.path;
        return paths;
    }
    // Runs the script and waits up to 10 s for its callback. QTRY_VERIFY is wrapped in a lambda
    // because the QTest macros return from the enclosing function, which must return a QString
    // here. On timeout the failure is recorded and an empty string is returned.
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

private slots:
    void initTestCase()
    {
        m_port = m_server.listen();
        QVERIFY(m_port);
        // The article page has a link with id "next" to slug "next", which the link check in
        // choosingAnArticle follows.
        ServiceConfig::setBaseUrl(ServiceConfig::Endpoint::Content, FakeHttpServer::baseUrl(m_port));
        m_server.setResponse(
            0, "/article",
            {200,
             "<html><body><h1>Article</h1><a id='next' href='/article?lang=en&slug=next'>next</a>"
             "</body></html>",
             {{"Content-Type", "text/html"}}});
    }
    void cleanupTestCase()
    {
        // Restores the endpoints and the language override so nothing leaks into other tests.
        ServiceConfig::clearBaseUrls();
        InterfaceLanguage::setPreferredLocalisationOverride({});
    }
    void init()
    {
        SharedValues::instance().reset();
        m_server.clearRequests();
        // Set again before every test because badAnswers_leaveTheListUsable replaces this answer.
        m_server.setResponse(0, "/my-api/marketingapi/maclist.php",
                             FakeHttpServer::Response::ok(twoArticles()));
        m_alerts.clear();
    }

    void list_asksForTheCategoryOfTheInterfaceLanguage_data()
    {
        // Each interface localisation is paired with the category value the list must send in its
        // request.
        QTest::addColumn<QString>("localisation");
        QTest::addColumn<QString>("category");
        QTest::newRow("simplified") << "zh-Hans"
                                    << "93593";
        QTest::newRow("traditional") << "zh-Hant"
                                     << "93596";
        QTest::newRow("english") << "en"
                                 << "93594";
    }
    void list_asksForTheCategoryOfTheInterfaceLanguage()
    {
        QFETCH(QString, localisation);
        QFETCH(QString, category);
        InterfaceLanguage::setPreferredLocalisationOverride(localisation);
        MPostListViewController list;
        QTRY_COMPARE(namedChild<QListWidget>(&list, "tableView")->count(), 2);
        // Cleared as soon as the list has loaded. cleanupTestCase clears it again if a check fails
        // before this line.
        InterfaceLanguage::setPreferredLocalisationOverride({});
        // The first request under /my-api is parsed as a URL so its query items can be compared.
        const QUrlQuery query(QUrl(QString::fromLatin1(requestedPaths("/my-api").value(0))));
        QCOMPARE(query.queryItemValue(QStringLiteral("category")), category);
        QCOMPARE(query.queryItemValue(QStringLiteral("pageIndex")), QStringLiteral("0"));
        // In the order received; the item without "post_id" is left out.
        QCOMPARE(namedChild<QListWidget>(&list, "tableView")->item(0)->text(), QStringLiteral("Headlines"));
        QCOMPARE(namedChild<QListWidget>(&list, "tableView")->item(1)->text(),
                 QStringLiteral("Calls to action"));
        QVERIFY(namedChild<QProgressBar>(&list, "progressView")->isHidden());
    }

    void badAnswers_leaveTheListUsable()
    {
        MPostListViewController list;
        QTRY_COMPARE(namedChild<QListWidget>(&list, "tableView")->count(), 2);
        // A transport failure keeps the old list.
        m_server.setResponse(0, "/my-api/marketingapi/maclist.php", FakeHttpServer::Response::dropped());
        list.refreshAction();
        QTRY_VERIFY(namedChild<QProgressBar>(&list, "progressView")->isHidden());
        QCOMPARE(namedChild<QListWidget>(&list, "tableView")->count(), 2);
        // Answers that do not decode, or whose "app" is no list, empty it.
        for (const QByteArray body :
             {QByteArray("{}"), QByteArray("not json"), QByteArray("{\"app\":{\"x\":1}}")}) {
            m_server.setResponse(0, "/my-api/marketingapi/maclist.php",
                                 FakeHttpServer::Response::ok(twoArticles()));
            list.refreshAction();
            QTRY_COMPARE(namedChild<QListWidget>(&list, "tableView")->count(), 2);
            m_server.setResponse(0, "/my-api/marketingapi/maclist.php", FakeHttpServer::Response::ok(body));
            list.refreshAction();
            QTRY_COMPARE(namedChild<QListWidget>(&list, "tableView")->count(), 0);
            QVERIFY(list.articles().isEmpty());
            QVERIFY(namedChild<QProgressBar>(&list, "progressView")->isHidden());
        }
        // None of the bad answers may raise an alert.
        QVERIFY(m_alerts.pairs().isEmpty());
    }

    void choosingAnArticle_showsItInTheOneWindow()
    {
        Fixture f;
        QTRY_COMPARE(namedChild<QListWidget>(&f.list, "tableView")->count(), 2);
        namedChild<QListWidget>(&f.list, "tableView")->setCurrentRow(0);
        QTRY_VERIFY(f.window.isVisible());
        QCOMPARE(f.window.windowTitle(), QStringLiteral("Headlines"));
        // The stored address is the article's postUrl with "&app=mac&sp=pro&version=1.0&cp=zh"
        // appended.
        QCOMPARE(SharedValues::instance().currentArticleUrl(),
                 QString::fromLatin1(articleUrl("headlines") + "&app=mac&sp=pro&version=1.0&cp=zh"));
        QTRY_VERIFY(namedChild<PageWebView>(f.article, "webView")->isVisible() &&
                    namedChild<QProgressBar>(f.article, "progressView")->isHidden());
        // Exactly one request for the article page so far; the second choice of the same row below
        // must make it two.
        QTRY_COMPARE(requestedPaths("/article").size(), 1);
        // Saves a screenshot of the list with its rows for the build folder.
        QDir().mkpath(QStringLiteral(QUORVANE_SCREENSHOT_DIR));
        QVERIFY(f.list.grab().save(QStringLiteral(QUORVANE_SCREENSHOT_DIR "/library-article-list.png")));
        QCOMPARE(requestedPaths("/article").first(),
                 QByteArray("/article?lang=en&slug=headlines&app=mac&sp=pro&version=1.0&cp=zh"));
        // The selection is cleared, so the same article opens again.
        QVERIFY(namedChild<QListWidget>(&f.list, "tableView")->selectedItems().isEmpty());
        namedChild<QListWidget>(&f.list, "tableView")->setCurrentRow(0);
        QTRY_COMPARE(requestedPaths("/article").size(), 2);

        // A second article replaces the page and the title in the same window.
        namedChild<QListWidget>(&f.list, "tableView")->setCurrentRow(1);
        QTRY_COMPARE(f.window.windowTitle(), QStringLiteral("Calls to action"));
        QTRY_COMPARE(namedChild<PageWebView>(f.article, "webView")->url().query(),
                     QStringLiteral("lang=en&slug=calls&app=mac&sp=pro&version=1.0&cp=zh"));

        // No context menu, and links open inside the window.
        QTRY_COMPARE(evaluate(namedChild<PageWebView>(f.article, "webView")->page(),
                              QStringLiteral("document.body.getAttribute('oncontextmenu')")),
                     QStringLiteral("event.preventDefault();"));
        QCOMPARE(namedChild<PageWebView>(f.article, "webView")->contextMenuPolicy(), Qt::NoContextMenu);
        // The script ends with 'ok' so evaluate has a value to wait for. The click must keep the
        // navigation inside the same PageWebView, whose slug becomes "next".
        evaluate(namedChild<PageWebView>(f.article, "webView")->page(),
                 QStringLiteral("document.getElementById('next').click(); 'ok'"));
        QTRY_COMPARE(QUrlQuery(namedChild<PageWebView>(f.article, "webView")->url())
                         .queryItemValue(QStringLiteral("slug")),
                     QStringLiteral("next"));
    }

    void deselectTable_opensNothing()
    {
        Fixture f;
        QTRY_COMPARE(namedChild<QListWidget>(&f.list, "tableView")->count(), 2);
        namedChild<QListWidget>(&f.list, "tableView")
            ->item(1)
            ->setSelected(true); // a selection some other page left
        // Selecting a row opens the window. It is hidden again so the checks below can see whether
        // anything reopens it.
        QTRY_VERIFY(f.window.isVisible());
        f.window.hide();
        {
            // A row still selected: the change that deselecting it causes opens nothing.
            const QSignalBlocker quiet(namedChild<QListWidget>(&f.list, "tableView"));
            namedChild<QListWidget>(&f.list, "tableView")->item(0)->setSelected(true);
        }
        // deselectTable clears the selection at once, and the window must stay hidden.
        EventCenter::instance().post(AppEvents::deselectTable);
        QVERIFY(namedChild<QListWidget>(&f.list, "tableView")->selectedItems().isEmpty());
        QVERIFY(!f.window.isVisible());
        // With nothing left to swallow, the next choice opens its article.
        namedChild<QListWidget>(&f.list, "tableView")->setCurrentRow(0);
        QTRY_VERIFY(f.window.isVisible());
        QCOMPARE(f.window.windowTitle(), QStringLiteral("Headlines"));
    }

    void readHere_asksForTheDetailPageWithTheRowMarked()
    {
        Fixture f;
        QTRY_COMPARE(namedChild<QListWidget>(&f.list, "tableView")->count(), 2);
        QSignalSpy detail(&f.list, &MPostListViewController::articleDetailRequested);
        QSignalSpy chosen(&f.list, &MPostListViewController::articleChosen);
        QWidget *viewport = namedChild<QListWidget>(&f.list, "tableView")->viewport();
        const QPoint second = namedChild<QListWidget>(&f.list, "tableView")
                                  ->visualItemRect(namedChild<QListWidget>(&f.list, "tableView")->item(1))
                                  .center();

        // A right press chooses nothing; the menu it brings offers "Read here".
        QTest::mousePress(viewport, Qt::RightButton, {}, second);
        // The menu is raised by sending this context menu event by hand at the same point, between
        // the press and the release.
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, second, viewport->mapToGlobal(second));
        QApplication::sendEvent(viewport, &menuEvent);
        QTest::mouseRelease(viewport, Qt::RightButton, {}, second);
        QTRY_VERIFY(namedChild<QMenu>(&f.list, "rowMenu")->isVisible());
        // A right press must neither select the row nor emit articleChosen.
        QVERIFY(namedChild<QListWidget>(&f.list, "tableView")->selectedItems().isEmpty());
        QCOMPARE(chosen.size(), 0);
        namedChild<QAction>(&f.list, "readHereAction")->trigger();
        namedChild<QMenu>(&f.list, "rowMenu")->hide();

        // "Read here" emits articleDetailRequested once. It opens no window, stores the row's
        // title and address in SharedValues, and leaves the row marked as selected.
        QCOMPARE(detail.size(), 1);
        QCOMPARE(chosen.size(), 0);
        QVERIFY(!f.window.isVisible());
        QCOMPARE(SharedValues::instance().currentArticleTitle(), QStringLiteral("Calls to action"));
        QCOMPARE(SharedValues::instance().currentArticleUrl(),
                 QString::fromLatin1(articleUrl("calls") + "&app=mac&sp=pro&version=1.0&cp=zh"));
        QCOMPARE(namedChild<QListWidget>(&f.list, "tableView")->selectedItems(),
                 QList<QListWidgetItem *>{namedChild<QListWidget>(&f.list, "tableView")->item(1)});

        // The page's back button: the mark goes, and nothing opens.
        EventCenter::instance().post(AppEvents::deselectTable);
        QVERIFY(namedChild<QListWidget>(&f.list, "tableView")->selectedItems().isEmpty());
        QVERIFY(!f.window.isVisible());
        QCOMPARE(chosen.size(), 0);
        // From the keyboard, the menu is the current row's.
        namedChild<QListWidget>(&f.list, "tableView")
            ->setCurrentItem(namedChild<QListWidget>(&f.list, "tableView")->item(0),
                             QItemSelectionModel::NoUpdate);
        // A keyboard context menu event has no position, so the menu belongs to the current row
        // set just above.
        QContextMenuEvent keyEvent(QContextMenuEvent::Keyboard, {});
        QApplication::sendEvent(namedChild<QListWidget>(&f.list, "tableView"), &keyEvent);
        QTRY_VERIFY(namedChild<QMenu>(&f.list, "rowMenu")->isVisible());
        namedChild<QAction>(&f.list, "readHereAction")->trigger();
        namedChild<QMenu>(&f.list, "rowMenu")->hide();
        QCOMPARE(detail.size(), 2);
        QCOMPARE(SharedValues::instance().currentArticleTitle(), QStringLiteral("Headlines"));
        QCOMPARE(chosen.size(), 0);
        // Past the end of the list: nothing.
        f.list.readHere(2);
        QCOMPARE(detail.size(), 2);
    }

    void midView_followsItsEvents()
    {
        MPostListViewController list;
        list.show();
        // Checked without waiting: showMidView and closeMidView must show and hide mloadView while
        // the event is being posted.
        EventCenter::instance().post(AppEvents::showMidView);
        QVERIFY(namedChild<QWidget>(&list, "mloadView")->isVisible());
        EventCenter::instance().post(AppEvents::closeMidView);
        QVERIFY(!namedChild<QWidget>(&list, "mloadView")->isVisible());
    }

    void detailPage_goesAwayByBackButtonAndToolSwitch()
    {
        SharedValues::instance().setCurrentArticleTitle(QStringLiteral("Headlines"));
        SharedValues::instance().setCurrentArticleUrl(QString::fromLatin1(articleUrl("headlines")));
        int deselects = 0;
        QObject observer;
        EventCenter::instance().observe(AppEvents::deselectTable, &observer,
                                        [&](const AppEvent &) { ++deselects; });

        // The page takes its title from the SharedValues set above and has no parent. The QPointer
        // shows when it has deleted itself.
        auto *page = new PostDetailViewController;
        QCOMPARE(namedChild<QLabel>(page, "titleTextField")->text(), QStringLiteral("Headlines"));
        QTRY_VERIFY(namedChild<QProgressBar>(page, "progressView")->isHidden());
        QSignalSpy dismissed(page, &PostDetailViewController::dismissed);
        QPointer<PostDetailViewController> alive(page);
        // The back button emits dismissed once and posts deselectTable once, and the page is then
        // deleted later from the event loop.
        namedChild<QToolButton>(page, "backButton")->click();
        QCOMPARE(dismissed.size(), 1);
        QCOMPARE(deselects, 1);
        QTRY_VERIFY(!alive);

        page = new PostDetailViewController;
        alive = page;
        // dissVC also removes the page, but it posts no deselectTable, so the count stays at 1.
        EventCenter::instance().post(AppEvents::dissVC);
        QTRY_VERIFY(!alive);
        QCOMPARE(deselects, 1);
    }
};

QTEST_MAIN(ArticlePagesTest)
#include "ArticlePagesTest.moc"

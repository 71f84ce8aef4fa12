/*
 * Covers the shell's secondary windows and its factory. Import windows must close on the
 * closeWindow event, the creative window posts cancelDownload when it closes and the post window
 * posts nothing. PageFactory maps identifiers to classes. AppDelegate builds help URLs, opens them
 * through an injected opener and quits when the last window closes. init resets the shared values
 * before each test.
 */
#include "EventLog.h"

#include "core/SharedValues.h"
#include "rewrite/ItemListViewController.h"
#include "shell/AppDelegate.h"
#include "shell/CreativeWindow.h"
#include "shell/DetailSplitViewController.h"
#include "shell/DetailWindowController.h"
#include "shell/MainWindowController.h"
#include "shell/PageFactory.h"
#include "shell/PostWindow.h"
#include "shell/SidebarViewController.h"
#include "shell/UrlWindow.h"

#include <QTest>
#include <QTimer>

#include <memory>

class SecondaryWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { SharedValues::instance().reset(); }

    // Both import windows share one owner, and both must hide after a single closeWindow post.
    void closeWindow_closesBothImportWindows()
    {
        QWidget owner;
        DetailWindowController fileWindow(&owner);
        UrlWindow urlWindow(&owner);
        fileWindow.show();
        urlWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&urlWindow));
        EventCenter::instance().post(AppEvents::closeWindow, &owner);
        QVERIFY(!fileWindow.isVisible());
        QVERIFY(!urlWindow.isVisible());

        // Their own close action too.
        urlWindow.show();
        urlWindow.closeWindow();
        QVERIFY(!urlWindow.isVisible());
        // A spelling variant reaches nobody.
        fileWindow.show();
        // Event names are matched exactly, so a name differing only in case wakes no observer.
        EventCenter::instance().post(QStringLiteral("closewindow"));
        QVERIFY(fileWindow.isVisible());
    }

    void creativeWindow_postsCancelDownlaodOnceWhenItCloses()
    {
        // The log watches both the constant and the literal name, so a post under either shows up.
        // A close before any show posts nothing, and a second close on a hidden window adds
        // nothing. Each show-then-close adds one, giving two in total.
        EventLog log({AppEvents::cancelDownload, QStringLiteral("cancelDownload")});
        CreativeWindow window;
        window.close(); // never opened: nothing is about to close
        QVERIFY(log.posted.isEmpty());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.close();
        window.close();
        QCOMPARE(log.posted, QStringList{AppEvents::cancelDownload});
        window.show();
        window.close();
        QCOMPARE(log.posted.size(), 2);
    }

    void postWindow_closesWithoutPosting()
    {
        // Opening and closing the post window posts none of the navigation events.
        EventLog log(EventLog::navigationEvents());
        PostWindow window;
        window.show();
        window.close();
        QVERIFY(!window.isVisible());
        QVERIFY(log.posted.isEmpty());
    }

    // Identifiers are kept exactly as the factory knows them, including their casing. Rows with an
    // empty class name are pages still waiting for their subsystem and are checked by object name
    // instead.
    void factory_createsByIdentifierAndNothingForUnknownOnes_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("className");
        QTest::addColumn<bool>("isWindow");
        QTest::newRow("main") << "MainWindow"
                              << "MainWindowController" << true;
        QTest::newRow("detail split") << "DetailSplitViewController"
                                      << "DetailSplitViewController" << false;
        QTest::newRow("list") << "ItemListViewController"
                              << "ItemListViewController" << false;
        QTest::newRow("sidebar") << "SidebarViewController"
                                 << "SidebarViewController" << false;
        QTest::newRow("import") << "DetailWindow"
                                << "DetailWindowController" << true;
        QTest::newRow("url") << "urlWindow"
                             << "UrlWindow" << true;
        QTest::newRow("post") << "postWIndow"
                              << "PostWindow" << true;
        QTest::newRow("creative") << "creativeWindow"
                                  << "CreativeWindow" << true;
        QTest::newRow("synonyms") << "SynonymsWindow"
                                  << "SynonymsWindow" << true;
        QTest::newRow("load page") << "LoadPageViewController"
                                   << "LoadPageViewController" << false;
        for (const char *identifier :
             {"analysisVC", "postVCID", "creativeVC", "MDetailViewController", "emotionVCID", "DuplicateID"})
            QTest::newRow(identifier) << identifier << "" << false;
    }
    void factory_createsByIdentifierAndNothingForUnknownOnes()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, className);
        QFETCH(bool, isWindow);
        QWidget owner;
        // The factory makes the given owner the page's parent, so the page is destroyed with
        // owner.
        QWidget *page = PageFactory::instantiate(identifier, &owner);
        QVERIFY(page);
        if (!className.isEmpty())
            QCOMPARE(QString::fromLatin1(page->metaObject()->className()), className);
        else
            QCOMPARE(page->objectName(), identifier); // a page waiting for its subsystem
        QCOMPARE(page->isWindow(), isWindow);
        QVERIFY(PageFactory::identifiers().contains(identifier));

        QCOMPARE(page->parentWidget(), &owner);
        // Lowercasing and appending an X gives an unknown identifier; unknown and empty
        // identifiers both give null.
        QVERIFY(!PageFactory::instantiate(identifier.toLower() + QStringLiteral("X")));
        QVERIFY(!PageFactory::instantiate(QString()));
    }

    void detailSplit_comesWithItsListPage()
    {
        std::unique_ptr<QWidget> page(PageFactory::instantiate(QStringLiteral("DetailSplitViewController")));
        auto *split = qobject_cast<DetailSplitViewController *>(page.get());
        QVERIFY(split);
        // The factory's detail split already holds its list page as its only item.
        QCOMPARE(split->itemCount(), 1);
        QVERIFY(qobject_cast<ItemListViewController *>(split->item(0)));
    }

    // Only the exact lowercase cn maps to the site root; every other language, including CN, gets
    // the indexen path. The site's own path, query and fragment are replaced, while a port is
    // kept. Any scheme other than http or https, a missing host or an empty site gives an empty
    // URL.
    void helpUrl_choosesThePageByRewriteLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("expected");
        const QString site = QStringLiteral("https://maker.test");
        QTest::newRow("cn") << "cn" << site << "https://maker.test/";
        QTest::newRow("initial en") << "en" << site << "https://maker.test/indexen/";
        QTest::newRow("zh_chs") << "zh_chs" << site << "https://maker.test/indexen/";
        QTest::newRow("zh_cht") << "zh_cht" << site << "https://maker.test/indexen/";
        QTest::newRow("other") << "other" << site << "https://maker.test/indexen/";
        QTest::newRow("CN is not cn") << "CN" << site << "https://maker.test/indexen/";
        QTest::newRow("site path replaced") << "cn"
                                            << "https://maker.test/shop/?q=1#top"
                                            << "https://maker.test/";
        QTest::newRow("http with port") << "en"
                                        << "http://127.0.0.1:8080"
                                        << "http://127.0.0.1:8080/indexen/";
        QTest::newRow("javascript refused") << "cn"
                                            << "javascript:alert(1)"
                                            << "";
        QTest::newRow("file refused") << "cn"
                                      << "file:///etc/passwd"
                                      << "";
        QTest::newRow("ftp refused") << "cn"
                                     << "ftp://maker.test"
                                     << "";
        QTest::newRow("no host") << "cn"
                                 << "https://"
                                 << "";
        QTest::newRow("empty") << "cn"
                               << ""
                               << "";
    }
    void helpUrl_choosesThePageByRewriteLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, site);
        QFETCH(QString, expected);
        // An empty QUrl prints as an empty string, which the refused rows expect.
        QCOMPARE(AppDelegate::helpUrl(language, site).toString(), expected);
    }

    // The delegate makes the app quit after its last window closes, and the injected opener
    // records URLs instead of opening them.
    void helpAction_opensTheConfiguredSiteOnly()
    {
        AppDelegate delegate;
        QVERIFY(delegate.applicationShouldTerminateAfterLastWindowClosed());
        QVERIFY(QGuiApplication::quitOnLastWindowClosed());
        QList<QUrl> opened;
        delegate.setUrlOpener([&opened](const QUrl &url) {
            opened.append(url);
            return true;
        });
        // The environment variable overrides the site. The two valid calls open the root and the
        // indexen page, and the javascript value opens nothing.
        qputenv("QUORVANE_SITE_URL", "https://help.maker.test");
        SharedValues::instance().setRewriteLanguage(QStringLiteral("cn"));
        delegate.helpAction();
        SharedValues::instance().setRewriteLanguage(QStringLiteral("zh_chs"));
        delegate.helpAction();
        qputenv("QUORVANE_SITE_URL", "javascript:alert(1)");
        delegate.helpAction();
        // With the variable unset, siteUrl falls back to the build-time default.
        qunsetenv("QUORVANE_SITE_URL");
        QCOMPARE(opened,
                 (QList<QUrl>{QUrl("https://help.maker.test/"), QUrl("https://help.maker.test/indexen/")}));
        QCOMPARE(AppDelegate::siteUrl(), QStringLiteral(QUORVANE_DEFAULT_SITE_URL));
    }

    // Closing the only window must end the event loop normally.
    void mainWindow_closingTheLastWindowQuits()
    {
        AppDelegate delegate;
        std::unique_ptr<QWidget> window(PageFactory::instantiate(QStringLiteral("MainWindow")));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        bool quitRequested = false;
        connect(qApp, &QCoreApplication::aboutToQuit, this, [&quitRequested] { quitRequested = true; });
        // The close is queued so that it runs once exec has started.
        QTimer::singleShot(0, window.get(), [&window] { window->close(); });
        QTimer::singleShot(5000, qApp,
                           [] { QCoreApplication::exit(1); }); // guard, never reached when it works
        // exec returns 0 on a normal quit; the guard's exit code 1 would fail this check instead
        // of leaving the test hanging.
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(quitRequested);
    }
};

// QTEST_MAIN supplies main, and the moc include builds the Q_OBJECT class declared in this file.
QTEST_MAIN(SecondaryWindowsTest)
#include "SecondaryWindowsTest.moc"

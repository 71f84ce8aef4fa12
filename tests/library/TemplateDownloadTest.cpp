/*
 * Drives the template detail page end to end against a FakeHttpServer posing as the content site,
 * with HOME moved into a temporary folder so downloads land in a throwaway Documents folder.
 * initTestCase must redirect HOME and the config folder before anything asks for paths, then
 * starts the server and points the content endpoint at it. init clears the request log and
 * Documents, so whether a page says "download" or "open" depends only on the current slot. The
 * slots cover page parameters, percent progress then "open", cancellation, refused file names, a
 * full disk, and the two ways an outcome is reported: a D-Bus notification, or the page's status
 * line when no service runs.
 */
#include "FakeHttpServer.h"
#include "NamedChild.h"
#include "NotificationRecorder.h"

#include "charts/PageWebView.h"
#include "core/AppEvents.h"
#include "core/EventCenter.h"
#include "core/Localisation.h"
#include "core/OutlineButton.h"
#include "core/SharedValues.h"
#include "library/CreativeDetailViewController.h"
#include "library/FreedesktopNotifications.h"
#include "library/UserNotifications.h"
#include "service/DownloadClient.h"
#include "service/ServiceConfig.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {
// A stand-in for the desktop's notification service on the session bus.
class FakeNotificationService final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // Each Notify call's summary and body joined by " / ", in arrival order, the same form
    // expected() builds.
    QStringList received;
public slots:
    // The argument list matches the interface's Notify method so D-Bus can deliver calls here once
    // the slots are exported. Only summary and body are kept, and the returned 1 is the
    // notification id.
    uint Notify(const QString &, uint, const QString &, const QString &summary, const QString &body,
                const QStringList &, const QVariantMap &, int)
    {
        received << summary + " / " + body;
        return 1;
    }
};
} // namespace

// The template page and its download button against a local content site, with the
// user's Documents folder in a temporary home.
class TemplateDownloadTest : public QObject {
    Q_OBJECT

    FakeHttpServer m_server;
    // Set in initTestCase from listen(); 0 means the server is not listening, and the check there
    // fails.
    quint16 m_port = 0;
    QTemporaryDir m_root; // the home folder is one level down, so an escape upwards stays visible
    QString m_home;
    QString m_documents;

    // A body of size bytes of 'x', so the size of the saved file can be compared with what was
    // served.
    static QByteArray file(int size) { return QByteArray(size, 'x'); }
    // The text a finished or failed download should produce: the localised title and the localised
    // message for key, joined by " / ".
    QString expected(const char *key) const { return L("TipsTitle") + " / " + L(key); }
    // Request paths, query included, that start with prefix, in request order. Used to count
    // downloads and to read the parameters a page load sent.
    QList<QByteArray> requests(const QByteArray &prefix) const
    {
        QList<QByteArray> found;
        for (const FakeHttpServer::Request &request : m_server.requests())
            if (request.path.startsWith(prefix))
                found << request.path;
        return found;
    }
    // Every file around the temporary home, relative to it, but the web engine's own.
    QStringList filesAtHome() const
    {
        QStringList found;
        // The walk starts at m_root, not m_home, so a file written outside home still shows up, as
        // a path beginning with "../".
        QDirIterator it(m_root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = QDir(m_home).relativeFilePath(it.next());
            // Only these two prefixes are dropped. Everything else, Documents included, counts.
            if (!path.startsWith(QLatin1String(".local/")) && !path.startsWith(QLatin1String(".cache/")))
                found << path;
        }
        // Sorted so the comparisons don't depend on directory order.
        found.sort();
        return found;
    }
    void showTemplate(CreativeDetailViewController &page, const QString &resource,
                      const QString &address = {})
    {
        page.showTemplate(resource, address);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        m_home = m_root.filePath(QStringLiteral("home"));
        QVERIFY(QDir().mkpath(m_home));
        // HOME must be set before the documents folder is first looked up. The QCOMPARE below
        // confirms DownloadClient follows it.
        qputenv("HOME", m_home.toLocal8Bit());
        // Settings written during the run go under the temporary home too.
        qputenv("XDG_CONFIG_HOME", QDir(m_home).filePath(QStringLiteral(".config")).toLocal8Bit());
        m_documents = QDir(m_home).filePath(QStringLiteral("Documents"));
        QCOMPARE(DownloadClient::documentsFolder(), m_documents);
        m_port = m_server.listen();
        QVERIFY(m_port);
        // From here on, every content request made by the code under test goes to the local
        // server.
        ServiceConfig::setBaseUrl(ServiceConfig::Endpoint::Content, FakeHttpServer::baseUrl(m_port));
        // The template page answers with a small HTML page in every slot.
        m_server.setResponse(0, "/template",
                             {200, "<html><body>template</body></html>", {{"Content-Type", "text/html"}}});
    }
    // Clears the base URLs so nothing keeps pointing at the server once it stops.
    void cleanupTestCase() { ServiceConfig::clearBaseUrls(); }
    void init()
    {
        m_server.clearRequests();
        // Without this, a file saved by an earlier slot would make the next page start on "open".
        QDir(m_documents).removeRecursively();
    }

    void templatePage_getsTheAppParameters()
    {
        CreativeDetailViewController page;
        page.show();
        const QString base = FakeHttpServer::baseUrl(m_port).toString();
        showTemplate(page, QStringLiteral("t.pptx"), base + QStringLiteral("/template?slug=a"));
        // QTRY waits for the web view's fetch. The log shows the parameters appended after slug
        // with "&".
        QTRY_COMPARE(requests("/template").size(), 1);
        QCOMPARE(requests("/template").last(), QByteArray("/template?slug=a&app=mac&sp=pro&version=1&io=us"));
        // Once the page has loaded, the progress bar hides and the web view shows.
        QTRY_VERIFY(namedChild<QProgressBar>(&page, "progressView")->isHidden() &&
                    namedChild<PageWebView>(&page, "webView")->isVisible());
        showTemplate(page, QStringLiteral("t.pptx"), base + QStringLiteral("/template"));
        QTRY_COMPARE(requests("/template").size(), 2);
        // With no query on the address, the same parameters come after "?".
        QCOMPARE(requests("/template").last(), QByteArray("/template?app=mac&sp=pro&version=1&io=us"));
        // Not an address: the page stays and nothing spins.
        showTemplate(page, QStringLiteral("t.pptx"), QStringLiteral("not an address"));
        // Checked at once, without waiting: a string that is not an address starts no load.
        QVERIFY(namedChild<QProgressBar>(&page, "progressView")->isHidden());
        QCOMPARE(namedChild<OutlineButton>(&page, "downloadButton")->text(), L("download"));
    }

    void download_showsPercentThenOpens()
    {
        NotificationRecorder notifications;
        CreativeDetailViewController page;
        QList<QUrl> opened;
        page.openFile = [&](const QUrl &url) {
            opened << url;
            return true;
        };
        // Only the first 45670 of 100000 bytes are served, so the button settles on 45670/100000 =
        // 45.7%.
        m_server.setResponse(0, "/res/deck.pptx",
                             FakeHttpServer::Response::partial(file(100000), 45670, false));
        // A resource path with folders; the saved file takes only its last piece.
        showTemplate(page, QStringLiteral("2019/03/deck.pptx"));
        QCOMPARE(namedChild<OutlineButton>(&page, "downloadButton")->text(), L("download"));
        namedChild<OutlineButton>(&page, "downloadButton")->click();
        QTRY_COMPARE(namedChild<OutlineButton>(&page, "downloadButton")->text(), QStringLiteral("45.7%"));
        QVERIFY(page.isDownloading());
        // The request is for /res/deck.pptx, not /res/2019/03/deck.pptx.
        QCOMPARE(requests("/res").value(0), QByteArray("/res/deck.pptx"));
        namedChild<OutlineButton>(&page, "downloadButton")->click(); // while it runs: nothing new
        // The wait gives a second request, if one were sent, time to reach the log before the
        // count.
        QTest::qWait(100);
        QCOMPARE(requests("/res").size(), 1);

        // The window closes: the download stops, and says so.
        EventCenter::instance().post(AppEvents::cancelDownload);
        // Posting cancelDownload stops the running transfer, and the page reports it as a download
        // error.
        QTRY_COMPARE(notifications.messages, QStringList{expected("downloadError")});
        QCOMPARE(namedChild<OutlineButton>(&page, "downloadButton")->text(), L("download"));
        // Neither downloading nor holding a request, so the next click starts afresh.
        QVERIFY(!page.isDownloading() && !page.holdsDownloadRequest());
        QVERIFY(namedChild<OutlineButton>(&page, "downloadButton")->isEnabled());
        // The part already received is not left behind anywhere under the temporary root.
        QCOMPARE(filesAtHome(), QStringList());

        // Again, to the end: 100.0% until the file is there, then "open".
        m_server.setResponse(0, "/res/deck.pptx", FakeHttpServer::Response::ok(file(100000)));
        namedChild<OutlineButton>(&page, "downloadButton")->click();
        QTRY_COMPARE(namedChild<OutlineButton>(&page, "downloadButton")->text(), L("open"));
        QCOMPARE(notifications.messages.last(), expected("downloadFinish"));
        QCOMPARE(filesAtHome(), QStringList{QStringLiteral("Documents/deck.pptx")});
        // All 100000 bytes are on disk.
        QCOMPARE(QFileInfo(QDir(m_documents).filePath(QStringLiteral("deck.pptx"))).size(), 100000);

        // Present now: the button opens it without asking the site.
        namedChild<OutlineButton>(&page, "downloadButton")->click();
        // The click hands openFile a file URL of the saved copy instead of sending a request, so
        // the count of /res requests stays at 2.
        QCOMPARE(opened,
                 QList<QUrl>{QUrl::fromLocalFile(QDir(m_documents).filePath(QStringLiteral("deck.pptx")))});
        QCOMPARE(requests("/res").size(), 2);
        // And a page showing the same template says "open" at once.
        CreativeDetailViewController other;
        // A fresh page given only the bare name finds the file in Documents and starts on "open".
        showTemplate(other, QStringLiteral("deck.pptx"));
        QCOMPARE(namedChild<OutlineButton>(&other, "downloadButton")->text(), L("open"));
    }

    void hostileNames_areRefused_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QByteArray>("disposition");
        QTest::addColumn<bool>("sent");
        // When the resource is itself a parent folder or starts with dots, the page refuses before
        // sending any request.
        QTest::newRow("parent folder as the template's name") << ".." << QByteArray() << false;
        QTest::newRow("dots in the last piece") << "x/..evil" << QByteArray() << false;
        // Here the resource is harmless, so the request goes out, and it is the server's suggested
        // name that must be refused.
        QTest::newRow("server suggests a parent path")
            << "deck.pptx" << QByteArray("attachment; filename=\"../../.profile\"") << true;
        QTest::newRow("server suggests an absolute path")
            << "deck.pptx" << QByteArray("attachment; filename=\"/etc/x\"") << true;
    }
    void hostileNames_areRefused()
    {
        QFETCH(QString, resource);
        QFETCH(QByteArray, disposition);
        QFETCH(bool, sent);
        NotificationRecorder notifications;
        FakeHttpServer::Response response = FakeHttpServer::Response::ok("owned");
        // Rows without a disposition still send the header, with an empty value.
        response.headers = {{"Content-Disposition", disposition}};
        m_server.setResponse(0, "/res/deck.pptx", response);
        CreativeDetailViewController page;
        bool opened = false;
        page.openFile = [&](const QUrl &) {
            return opened = true;
        };
        showTemplate(page, resource);
        namedChild<OutlineButton>(&page, "downloadButton")->click();
        QTRY_COMPARE(notifications.messages, QStringList{expected("downloadError")});
        QCOMPARE(namedChild<OutlineButton>(&page, "downloadButton")->text(), L("download"));
        QVERIFY(!page.isDownloading());
        QVERIFY(!opened);
        // The sent column decides whether exactly one request or none is expected.
        QCOMPARE(requests("/res").size(), sent ? 1 : 0);
        // Walking from m_root catches escapes: "../../.profile" from Documents would land at the
        // root and appear as "../.profile".
        QCOMPARE(filesAtHome(), QStringList());
    }

    void fullDisk_endsInDownloadErrorWithNoFileLeft()
    {
        // Mounting a file system needs an effective user id of 0, so the slot is skipped
        // otherwise.
        if (geteuid() != 0)
            QSKIP("mounting a small file system on Documents needs root");
        QVERIFY(QDir().mkpath(m_documents));
        // Documents on a 64 KiB file system: a 1 MB template cannot fit.
        QProcess mount;
        // A 64 KiB tmpfs is mounted over Documents. The 1 MiB body (1048576 bytes) is 16 times its
        // size.
        mount.start(QStringLiteral("mount"),
                    {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                     QStringLiteral("size=64k"), QStringLiteral("quorvane-full-disk"), m_documents});
        // Any failure to mount skips the slot, with mount's own error text, instead of failing it.
        if (!mount.waitForFinished(10000) || mount.exitStatus() != QProcess::NormalExit ||
            mount.exitCode() != 0)
            QSKIP(qPrintable(QStringLiteral("no small file system: ") +
                             QString::fromLocal8Bit(mount.readAllStandardError()).trimmed()));
        // The guard unmounts on every way out of the slot, a failed check included, so Documents
        // is not left mounted.
        auto unmount = qScopeGuard([this] { QProcess::execute(QStringLiteral("umount"), {m_documents}); });

        NotificationRecorder notifications;
        CreativeDetailViewController page;
        m_server.setResponse(0, "/res/deck.pptx", FakeHttpServer::Response::ok(file(1024 * 1024)));
        showTemplate(page, QStringLiteral("deck.pptx"));
        namedChild<OutlineButton>(&page, "downloadButton")->click();
        // The long timeout leaves room for the write to fill the file system before it fails.
        QTRY_COMPARE_WITH_TIMEOUT(notifications.messages, QStringList{expected("downloadError")}, 20000);
        QCOMPARE(namedChild<OutlineButton>(&page, "downloadButton")->text(), L("download"));
        QVERIFY(!page.isDownloading() && !page.holdsDownloadRequest());
        // Lists the mount itself, hidden and system entries included, so no partial or temporary
        // file may survive.
        QCOMPARE(QDir(m_documents)
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList());
        QCOMPARE(filesAtHome(), QStringList());

        // Room again: the same page downloads it.
        unmount.dismiss();
        QCOMPARE(QProcess::execute(QStringLiteral("umount"), {m_documents}), 0);
        // The same page is used again: a failed attempt must leave it ready to retry.
        namedChild<OutlineButton>(&page, "downloadButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(namedChild<OutlineButton>(&page, "downloadButton")->text(), L("open"),
                                  20000);
        QCOMPARE(filesAtHome(), QStringList{QStringLiteral("Documents/deck.pptx")});
    }

    void withoutANotificationService_theStatusLineSays()
    {
        CreativeDetailViewController page;
        page.resize(700, 400);
        page.show();
        // The status line appears only when the notification name is not registered, so with a
        // service running the slot has nothing to observe.
        const bool serviceRuns = QDBusConnection::sessionBus().isConnected() &&
                                 QDBusConnection::sessionBus().interface()->isServiceRegistered(
                                     QLatin1String(FreedesktopNotifications::service));
        if (serviceRuns)
            QSKIP("a notification service runs on this session bus");
        // A 404 makes the download fail.
        m_server.setResponse(0, "/res/deck.pptx", {404, "gone"});
        showTemplate(page, QStringLiteral("deck.pptx"));
        namedChild<OutlineButton>(&page, "downloadButton")->click();
        QTRY_VERIFY(namedChild<QLabel>(&page, "statusLine")->isVisible());
        QCOMPARE(namedChild<QLabel>(&page, "statusLine")->text(), L("downloadError"));
        // The screenshot is saved for viewing. Only the save itself is checked.
        QDir().mkpath(QStringLiteral(QUORVANE_SCREENSHOT_DIR));
        QVERIFY(
            page.grab().save(QStringLiteral(QUORVANE_SCREENSHOT_DIR "/library-download-status-line.png")));
    }

    void theNotificationService_getsTheMessage()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            QSKIP("no session bus (run under dbus-run-session)");
        FakeNotificationService service;
        // The fixed object path and ExportAllSlots let the page's Notify call reach
        // FakeNotificationService::Notify.
        QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                                   QDBusConnection::ExportAllSlots));
        // Claiming the name fails while another service holds it.
        if (!bus.registerService(QLatin1String(FreedesktopNotifications::service)))
            QSKIP("another notification service owns the name");
        CreativeDetailViewController page;
        page.show();
        m_server.setResponse(0, "/res/deck.pptx", FakeHttpServer::Response::ok("deck"));
        showTemplate(page, QStringLiteral("deck.pptx"));
        namedChild<OutlineButton>(&page, "downloadButton")->click();
        QTRY_COMPARE(service.received, QStringList{expected("downloadFinish")});
        // With the service reachable, the status line stays hidden.
        QVERIFY(namedChild<QLabel>(&page, "statusLine")->isHidden());
        // Releases the name and the object so later slots see no service.
        bus.unregisterService(QLatin1String(FreedesktopNotifications::service));
        bus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
    }
};

// Needs a full application, since the slots create widgets.
QTEST_MAIN(TemplateDownloadTest)
#include "TemplateDownloadTest.moc"

/*
 * Drives the content-site client against a FakeHttpServer on a local port: initTestCase points the
 * Content endpoint at it, init clears recorded requests and canned responses before every slot,
 * and each slot sets the response for its route before sending. The list slot inspects the request
 * the server recorded; the name slots call DownloadFileName directly; the download slots go
 * through DownloadClient::shared() and the download helper, then compare the files left under a
 * fresh QTemporaryDir. Because filesUnder lists every file, including hidden ones, these checks
 * catch stray temporary files as well as wrong targets.
 */
#include "FakeHttpServer.h"

#include "service/CreativeDownloadApi.h"
#include "service/DownloadClient.h"
#include "service/DownloadFileName.h"
#include "service/FileDownload.h"
#include "service/PostListAPI.h"
#include "service/ServiceClient.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

// Both types are used as QTest data columns and fetched through QVariant, which needs them
// registered as metatypes.
Q_DECLARE_METATYPE(FakeHttpServer::Response)
Q_DECLARE_METATYPE(DownloadOutcome::Result)

// The content site's calls against a local server: the list request, and template
// downloads that either land whole under a plain name inside their folder or leave
// nothing behind.
class ContentServiceTest : public QObject {
    Q_OBJECT

    FakeHttpServer m_server;
    // Zero until initTestCase; a zero from listen means the server could not listen, and QVERIFY
    // stops the run there.
    quint16 m_port = 0;

    // Fills the buffer with 'a' to 'z' repeating, so file(28) ends in "za" and a body that is cut
    // short or shifted compares unequal.
    static QByteArray file(int size)
    {
        QByteArray bytes(size, '\0');
        for (int i = 0; i < size; ++i)
            bytes[i] = char('a' + i % 26);
        return bytes;
    }

    // Runs one download of `name` into `folder` and returns how it ended.
    DownloadOutcome download(const QString &name, const QString &folder, QList<qint64> *progress = nullptr)
    {
        // A null FileDownload means the request was never sent; it is reported as transportFailure
        // with detail "not sent" so callers handle it like any other failure.
        FileDownload *running =
            DownloadClient::shared().download(CreativeDownloadApi::downloadWebContent(name), folder);
        if (!running)
            return {DownloadOutcome::Result::transportFailure, {}, QStringLiteral("not sent")};
        DownloadOutcome outcome;
        bool done = false;
        // The pointer is captured by value and checked on each signal, so callers that pass
        // nothing get no recording.
        connect(running, &FileDownload::progress, this, [progress](qint64 received, qint64) {
            if (progress)
                progress->append(received);
        });
        // The outcome is copied out of the signal and done is set, which ends the wait below.
        connect(running, &FileDownload::finished, this, [&](const DownloadOutcome &o) {
            outcome = o;
            done = true;
        });
        // On failure QTRY_VERIFY_WITH_TIMEOUT returns from the enclosing function with no value,
        // which a function returning DownloadOutcome cannot do; the void lambda gives it one. It
        // processes events for up to 10 seconds, and on timeout the failure is recorded and a
        // default outcome is returned.
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
        }();
        return outcome;
    }

    // Every file under `root`, relative, sorted.
    static QStringList filesUnder(const QString &root)
    {
        // Directories themselves are never listed, only the files inside them, so an empty folder
        // leaves no trace while a file named Documents shows up as "Documents".
        QStringList found;
        QDir dir(root);
        for (const QFileInfo &info : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
            found << info.fileName();
        for (const QFileInfo &info : dir.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
            for (const QString &inner : filesUnder(info.filePath()))
                found << info.fileName() + QLatin1Char('/') + inner;
        // Sorting makes the comparison independent of the order the file system returns entries
        // in.
        found.sort();
        return found;
    }

private slots:
    void initTestCase()
    {
        m_port = m_server.listen();
        QVERIFY(m_port);
        // Every Content request made by the service classes now goes to the fake server;
        // cleanupTestCase clears this again.
        ServiceConfig::setBaseUrl(ServiceConfig::Endpoint::Content, FakeHttpServer::baseUrl(m_port));
    }
    void cleanupTestCase() { ServiceConfig::clearBaseUrls(); }
    void init()
    {
        m_server.clearRequests();
        m_server.clearResponses();
    }

    // PostListAPI::list(93596, 2) must become a GET to maclist.php with category=93596 and
    // pageIndex=2 in the query and a JSON content type; the empty "app" array is enough for ok()
    // to be true.
    void list_asksForCategoryAndPage()
    {
        m_server.setResponse(m_port, "/my-api/marketingapi/maclist.php",
                             FakeHttpServer::Response::ok(R"({"app":[]})"));
        bool answered = false;
        ServiceClient::send(PostListAPI::list(93596, 2), this,
                            [&](const ServiceOutcome &o) { answered = o.ok(); });
        QTRY_VERIFY(answered);
        // value(0) gives a default Request when nothing was recorded, so the checks below fail
        // instead of indexing an empty list.
        const FakeHttpServer::Request request = m_server.requests().value(0);
        QCOMPARE(request.method, QByteArray("GET"));
        // The recorded path includes the query string, so it is parsed back into a relative QUrl
        // to split them.
        const QUrl sent(QString::fromLatin1(request.path));
        QCOMPARE(sent.path(), QStringLiteral("/my-api/marketingapi/maclist.php"));
        const QUrlQuery query(sent);
        QCOMPARE(query.queryItemValue(QStringLiteral("category")), QStringLiteral("93596"));
        QCOMPARE(query.queryItemValue(QStringLiteral("pageIndex")), QStringLiteral("2"));
        QCOMPARE(request.header("Content-type"), QByteArray("application/json"));
    }

    // The rows show the name coming from filename*= when present, else from filename=, else from
    // the last segment of the address after percent-decoding, which turns %2F into '/'. suggested
    // returns the name unchanged even when isSafe rejects it, so a caller has to call isSafe
    // itself.
    void suggestedNames_data()
    {
        QTest::addColumn<QByteArray>("disposition");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");
        const QString plain = QStringLiteral("http://h/res/deck.pptx");
        QTest::newRow("address") << QByteArray() << plain << "deck.pptx" << true;
        QTest::newRow("quoted header")
            << QByteArray("attachment; filename=\"Q3 plan.pptx\"") << plain << "Q3 plan.pptx" << true;
        QTest::newRow("utf-8 header wins")
            << QByteArray("attachment; filename=\"x.ppt\"; filename*=UTF-8''%E6%A8%A1.ppt") << plain
            << QString::fromUtf8("模.ppt") << true;
        QTest::newRow("parent path in header")
            << QByteArray("attachment; filename=\"../../.profile\"") << plain << "../../.profile" << false;
        QTest::newRow("encoded separators in address") << QByteArray() << "http://h/res/..%2F..%2F.profile"
                                                       << "../../.profile" << false;
        QTest::newRow("absolute path")
            << QByteArray("attachment; filename=/etc/passwd") << plain << "/etc/passwd" << false;
        // In C++ source the header carries ..\\x.ppt inside quotes; removing the quoted-string
        // escape leaves ..\x.ppt, which isSafe rejects.
        QTest::newRow("backslash") << QByteArray("attachment; filename=\"..\\\\x.ppt\"") << plain
                                   << "..\\x.ppt" << false;
        QTest::newRow("control character")
            << QByteArray("attachment; filename*=UTF-8''a%0Ab.ppt") << plain << "a\nb.ppt" << false;
        QTest::newRow("dot") << QByteArray("attachment; filename=.") << plain << "." << false;
        QTest::newRow("nothing") << QByteArray() << "http://h/res/"
                                 << "" << false;
    }
    void suggestedNames()
    {
        QFETCH(QByteArray, disposition);
        QFETCH(QString, address);
        QFETCH(QString, name);
        QFETCH(bool, safe);
        const QString suggested = DownloadFileName::suggested(disposition, QUrl(address));
        QCOMPARE(suggested, name);
        QCOMPARE(DownloadFileName::isSafe(suggested), safe);
        // Checked in every row: a 256-character name is rejected whatever the row's data.
        QVERIFY(!DownloadFileName::isSafe(QString(256, QLatin1Char('a'))));
    }

    // The folder Documents/new does not exist beforehand, so the download must create it; the
    // 300000-byte body is large enough to arrive in more than one progress step.
    void download_savesWholeFileUnderItsName()
    {
        QTemporaryDir home;
        const QString folder = home.filePath(QStringLiteral("Documents/new"));
        const QByteArray body = file(300000);
        m_server.setResponse(m_port, "/res/deck.pptx", FakeHttpServer::Response::ok(body));
        QList<qint64> progress;
        const DownloadOutcome outcome = download(QStringLiteral("deck.pptx"), folder, &progress);
        QVERIFY2(outcome.success(), qPrintable(outcome.detail));
        QCOMPARE(outcome.filePath, QDir(folder).filePath(QStringLiteral("deck.pptx")));
        QFile saved(outcome.filePath);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), body);
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last(), qint64(body.size()));
        // Exactly one file under the whole home means no temporary or partial file was left next
        // to the saved one.
        QCOMPARE(filesUnder(home.path()), QStringList{QStringLiteral("Documents/new/deck.pptx")});

        // A second download of the same name replaces the file.
        m_server.setResponse(m_port, "/res/deck.pptx", FakeHttpServer::Response::ok("second"));
        QVERIFY(download(QStringLiteral("deck.pptx"), folder).success());
        QVERIFY(saved.seek(0) || (saved.close(), saved.open(QIODevice::ReadOnly)));
        saved.close();
        // Reopened so the read sees the replaced contents from the start.
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("second"));
    }

    // Each failure leaves the folder as it was: no file outside it, no half file, the
    // old file under the final name untouched.
    void failedDownloads_leaveNothingBehind_data()
    {
        // Each row names the route, the requested name, the canned response and the expected
        // result: a disposition name that isSafe rejects gives refusedName even with status 200,
        // 404 gives httpError, and a body cut off after 70000 of 200000 bytes or a dropped
        // connection gives transportFailure.
        QTest::addColumn<QByteArray>("route");
        QTest::addColumn<QString>("name");
        QTest::addColumn<FakeHttpServer::Response>("response");
        QTest::addColumn<DownloadOutcome::Result>("result");
        using R = FakeHttpServer::Response;
        R hostile = R::ok("owned");
        hostile.headers = {{"Content-Disposition", "attachment; filename=\"../../.profile\""}};
        QTest::newRow("hostile suggested name")
            << QByteArray("/res/deck.pptx") << "deck.pptx" << hostile << DownloadOutcome::Result::refusedName;
        R absolute = R::ok("owned");
        absolute.headers = {{"Content-Disposition", "attachment; filename=\"/tmp/evil\""}};
        QTest::newRow("absolute suggested name") << QByteArray("/res/deck.pptx") << "deck.pptx" << absolute
                                                 << DownloadOutcome::Result::refusedName;
        QTest::newRow("not found") << QByteArray("/res/deck.pptx") << "deck.pptx" << R{404, "<html>no</html>"}
                                   << DownloadOutcome::Result::httpError;
        QTest::newRow("stops half-way")
            << QByteArray("/res/deck.pptx") << "deck.pptx" << R::partial(file(200000), 70000, true)
            << DownloadOutcome::Result::transportFailure;
        QTest::newRow("dropped") << QByteArray("/res/deck.pptx") << "deck.pptx" << R::dropped()
                                 << DownloadOutcome::Result::transportFailure;
    }
    void failedDownloads_leaveNothingBehind()
    {
        QFETCH(QByteArray, route);
        QFETCH(QString, name);
        QFETCH(FakeHttpServer::Response, response);
        QFETCH(DownloadOutcome::Result, result);
        QTemporaryDir home;
        // The folder sits three levels deep so a name like ../../.profile would resolve to
        // a/.profile, still inside the temporary home where filesUnder would see it.
        const QString folder = home.filePath(QStringLiteral("a/b/Documents"));
        QVERIFY(QDir().mkpath(folder));
        // A file already under the final name must still hold "old" afterwards, so a failed
        // download may not truncate or replace it.
        QFile old(QDir(folder).filePath(QStringLiteral("deck.pptx")));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        m_server.setResponse(m_port, route, response);

        const DownloadOutcome outcome = download(name, folder);
        QCOMPARE(outcome.result, result);
        QVERIFY(!outcome.success());
        QCOMPARE(filesUnder(home.path()), QStringList{QStringLiteral("a/b/Documents/deck.pptx")});
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
    }

    // A plain file named Documents stands where the target folder should be, so the folder cannot
    // be created; the result must be writeFailed and that file must be all that remains.
    void unwritableFolder_failsWithoutAFile()
    {
        QTemporaryDir home;
        QFile blocker(home.filePath(QStringLiteral("Documents")));
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
        blocker.close();
        m_server.setResponse(m_port, "/res/deck.pptx", FakeHttpServer::Response::ok("body"));
        const DownloadOutcome outcome =
            download(QStringLiteral("deck.pptx"), home.filePath(QStringLiteral("Documents")));
        QCOMPARE(outcome.result, DownloadOutcome::Result::writeFailed);
        QCOMPARE(filesUnder(home.path()), QStringList{QStringLiteral("Documents")});
    }

    // The server sends 400000 of a 1000000-byte body; the slot waits until progress reports
    // exactly that much received against the full total, then cancels. finished must fire once,
    // with cancelled, and the home folder, used directly as the target, must stay empty.
    void cancel_endsAsCancelledWithoutAFile()
    {
        QTemporaryDir home;
        m_server.setResponse(m_port, "/res/deck.pptx",
                             FakeHttpServer::Response::partial(file(1000000), 400000, false));
        FileDownload *running = DownloadClient::shared().download(
            CreativeDownloadApi::downloadWebContent(QStringLiteral("deck.pptx")), home.path());
        QVERIFY(running);
        QSignalSpy progress(running, &FileDownload::progress);
        QSignalSpy finished(running, &FileDownload::finished);
        QTRY_VERIFY(!progress.isEmpty() && progress.last().at(0).toLongLong() == 400000);
        QCOMPARE(progress.last().at(1).toLongLong(), qint64(1000000));
        running->cancel();
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().value<DownloadOutcome>().result,
                 DownloadOutcome::Result::cancelled);
        QVERIFY(filesUnder(home.path()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(ContentServiceTest)
#include "ContentServiceTest.moc"

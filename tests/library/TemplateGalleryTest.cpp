/*
 * Tests the template gallery, CreativeViewController, against a FakeHttpServer serving the list
 * API and the pictures. Each list page is JSON with its templates under "app". The helpers build
 * such pages, and read the server's log to see which pageIndex values were asked for and how often
 * a picture was fetched. init resets SharedValues, the request log and the recorded alerts, so
 * each slot starts with no pending reload. The slots cover appending pages until an empty or
 * unusable answer ends paging with one "nomore" alert, reloading on loadTable, picture fallbacks
 * and a disk cache under a temporary XDG_CACHE_HOME, and handing a chosen template to
 * CreativeDetailViewController.
 */
#include "AlertRecorder.h"
#include "FakeHttpServer.h"
#include "NamedChild.h"

#include "core/AppEvents.h"
#include "core/EventCenter.h"
#include "core/SharedValues.h"
#include "library/CreativeDetailViewController.h"
#include "library/CreativeViewController.h"
#include "library/PictureLoader.h"
#include "library/TemplateTileDelegate.h"
#include "service/ServiceConfig.h"

#include <QBuffer>
#include <QDirIterator>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <QVBoxLayout>

// The template gallery against a local content site: paging, the end of the list,
// pictures with their placeholder and cache, and handing a template to the detail page.
class TemplateGalleryTest : public QObject {
    Q_OBJECT

    FakeHttpServer m_server;
    quint16 m_port = 0;
    AlertRecorder m_alerts;
    QTemporaryDir m_cacheHome;

    // A 40x30 PNG encoded in memory; loaded pictures are recognised by that size.
    static QByteArray png()
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
    QString site() const { return FakeHttpServer::baseUrl(m_port).toString(); }
    // Wraps the items under "app", the key the gallery reads its templates from.
    static QByteArray list(const QJsonArray &items)
    {
        return QJsonDocument(QJsonObject{{"app", items}}).toJson();
    }
    // Templates numbered first to first+count-1, each with an id, title, resource, page address
    // and the good picture. For example, page(12, 12) gives ids 12 to 23.
    QByteArray page(int first, int count) const
    {
        QJsonArray items;
        for (int i = first; i < first + count; ++i)
            items.append(QJsonObject{{"post_id", QString::number(i)},
                                     {"title", QStringLiteral("Template %1").arg(i)},
                                     {"res", QStringLiteral("decks/%1.pptx").arg(i)},
                                     {"postUrl", site() + QStringLiteral("/template?slug=%1").arg(i)},
                                     {"imageUrl", site() + QStringLiteral("/pictures/good.png")}});
        return list(items);
    }
    // Every later list request gets this body until the next call.
    void answerList(const QByteArray &body)
    {
        m_server.setResponse(0, "/my-api/marketingapi/maclist.php", FakeHttpServer::Response::ok(body));
    }
    // The pageIndex of each list request, in order. Any request with a different category turns
    // the whole result into {-1}, so the comparison fails.
    QList<int> requestedPages() const
    {
        QList<int> pages;
        for (const FakeHttpServer::Request &request : m_server.requests()) {
            const QUrl url(QString::fromLatin1(request.path));
            if (url.path() == QLatin1String("/my-api/marketingapi/maclist.php")) {
                const QUrlQuery query(url);
                if (query.queryItemValue(QStringLiteral("category")) != QLatin1String("93216"))
                    return {-1};
                pages << query.queryItemValue(QStringLiteral("pageIndex")).toInt();
            }
        }
        return pages;
    }
    // Matches the whole request path, query included.
    int picturesAsked(const QByteArray &path) const
    {
        int count = 0;
        for (const FakeHttpServer::Request &request : m_server.requests())
            count += request.path == path;
        return count;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_cacheHome.isValid());
        // Set before the picture loader first works out its folder, so the cache lives in the
        // temporary directory.
        qputenv("XDG_CACHE_HOME", m_cacheHome.path().toLocal8Bit());
        m_port = m_server.listen();
        QVERIFY(m_port);
        ServiceConfig::setBaseUrl(ServiceConfig::Endpoint::Content, FakeHttpServer::baseUrl(m_port));
        m_server.setResponse(0, "/pictures/good.png", {200, png(), {{"Content-Type", "image/png"}}});
        // Labelled image/png but holding HTML, so decoding it fails.
        m_server.setResponse(0, "/pictures/bad.png",
                             {200, "<html>not a picture</html>", {{"Content-Type", "image/png"}}});
        // The default picture path serves the same PNG, so a tile without imageUrl still gets a
        // 40x30 picture.
        m_server.setResponse(0, "/wp-content/uploads/2019/03/201903192.001.jpeg",
                             {200, png(), {{"Content-Type", "image/jpeg"}}});
    }
    void cleanupTestCase() { ServiceConfig::clearBaseUrls(); }
    void init()
    {
        // Clears shared flags such as the pending reload.
        SharedValues::instance().reset();
        m_server.clearRequests();
        m_alerts.clear();
    }

    void paging_appendsUntilNoMore()
    {
        answerList(page(0, 12));
        CreativeViewController gallery;
        gallery.resize(900, 700);
        gallery.show();
        // The first page, index 0, loads as soon as the gallery is shown.
        QTRY_COMPARE(namedChild<QListWidget>(&gallery, "myCatColletionView")->count(), 12);
        QVERIFY(namedChild<QListWidget>(&gallery, "myCatColletionView")->isVisible() &&
                namedChild<QProgressBar>(&gallery, "progressView")->isHidden());
        QCOMPARE(requestedPages(), QList<int>{0});

        // The tool is chosen: the last tile is on screen, so the next page comes, behind the first.
        answerList(page(12, 12));
        // The pending flag together with a one-pixel resize is what prompts the gallery to look
        // again here.
        SharedValues::instance().setCreativeReloadPending(true);
        gallery.resize(901, 700);
        QTRY_COMPARE(namedChild<QListWidget>(&gallery, "myCatColletionView")->count(), 24);
        // Page 1 is appended after page 0 rather than replacing it, so index 0 and index 12 keep
        // their order.
        QCOMPARE(gallery.templates().at(0).name, QStringLiteral("Template 0"));
        QCOMPARE(gallery.templates().at(12).name, QStringLiteral("Template 12"));
        QCOMPARE(requestedPages(), (QList<int>{0, 1}));

        // Scrolled to the end, the next page is empty: one "nomore", then quiet.
        answerList(list({}));
        namedChild<QListWidget>(&gallery, "myCatColletionView")->scrollToBottom();
        QTRY_COMPARE(m_alerts.pairs().size(), 1);
        QCOMPARE(m_alerts.pairs().first(), (QPair<QString, QString>{"TipsTitle", "nomore"}));
        QCOMPARE(requestedPages(), (QList<int>{0, 1, 2}));
        // When the list ends, pageIndex returns to 0 and the pending flag is cleared.
        QCOMPARE(gallery.pageIndex(), 0);
        QVERIFY(!SharedValues::instance().creativeReloadPending());
        namedChild<QListWidget>(&gallery, "myCatColletionView")->scrollToTop();
        namedChild<QListWidget>(&gallery, "myCatColletionView")->scrollToBottom();
        // The wait gives any request caused by scrolling time to be logged. The count stays at 3
        // and the alert is not repeated.
        QTest::qWait(300);
        QCOMPARE(requestedPages().size(), 3);
        QCOMPARE(m_alerts.pairs().size(), 1);
        QCOMPARE(namedChild<QListWidget>(&gallery, "myCatColletionView")->count(), 24);
        QVERIFY(namedChild<QProgressBar>(&gallery, "progressView")->isHidden());
    }

    // Answers that hold no template end paging like an empty page, and the page stays usable.
    void badListAnswers_endLikeAnEmptyPage_data()
    {
        QTest::addColumn<QByteArray>("body");
        // Each row lacks usable templates in a different way: no "app", "app" not a list, items
        // without post_id, or no JSON at all.
        QTest::newRow("no app") << QByteArray("{\"category\":[]}");
        QTest::newRow("app not a list") << QByteArray("{\"app\":{\"post_id\":\"1\"}}");
        QTest::newRow("items without post_id") << QByteArray("{\"app\":[{\"title\":\"x\"},{\"res\":\"y\"}]}");
        QTest::newRow("not JSON") << QByteArray("<html>maintenance</html>");
    }
    void badListAnswers_endLikeAnEmptyPage()
    {
        QFETCH(QByteArray, body);
        answerList(body);
        SharedValues::instance().setCreativeReloadPending(true);
        CreativeViewController gallery;
        // Starting from page 2 shows that an ended list resets pageIndex to 0.
        gallery.setPageIndex(2);
        gallery.show();
        QTRY_COMPARE(m_alerts.pairs().size(), 1);
        QCOMPARE(m_alerts.pairs().first(), (QPair<QString, QString>{"TipsTitle", "nomore"}));
        QCOMPARE(namedChild<QListWidget>(&gallery, "myCatColletionView")->count(), 0);
        QVERIFY(namedChild<QListWidget>(&gallery, "myCatColletionView")->isVisible() &&
                namedChild<QProgressBar>(&gallery, "progressView")->isHidden());
        QCOMPARE(gallery.pageIndex(), 0);
        QVERIFY(!SharedValues::instance().creativeReloadPending());

        answerList(page(0, 2));
        // After that, loadTable still loads normally, and the alert count stays at 1.
        EventCenter::instance().post(AppEvents::loadTable);
        QTRY_COMPARE(namedChild<QListWidget>(&gallery, "myCatColletionView")->count(), 2);
        QCOMPARE(m_alerts.pairs().size(), 1);
    }

    void loadTable_emptiesAndKeepsThePage()
    {
        answerList(page(0, 2));
        CreativeViewController gallery;
        gallery.show();
        QTRY_COMPARE(namedChild<QListWidget>(&gallery, "myCatColletionView")->count(), 2);
        // The grid below empties synchronously (checked without waiting), then reloads page 3
        // rather than page 0.
        gallery.setPageIndex(3);
        answerList(page(30, 1));
        EventCenter::instance().post(AppEvents::loadTable);
        QCOMPARE(namedChild<QListWidget>(&gallery, "myCatColletionView")->count(), 0);
        QVERIFY(gallery.templates().isEmpty());
        QTRY_COMPARE(namedChild<QListWidget>(&gallery, "myCatColletionView")->count(), 1);
        QCOMPARE(requestedPages(), (QList<int>{0, 3}));
        QCOMPARE(gallery.pageIndex(), 3);

        // A failed page keeps the grid and says nothing.
        m_server.setResponse(0, "/my-api/marketingapi/maclist.php", FakeHttpServer::Response::dropped());
        gallery.loadMoreData();
        QTRY_VERIFY(namedChild<QProgressBar>(&gallery, "progressView")->isHidden());
        QCOMPARE(namedChild<QListWidget>(&gallery, "myCatColletionView")->count(), 1);
        QVERIFY(namedChild<QListWidget>(&gallery, "myCatColletionView")->isVisible());
        // A failed request raises no alert, unlike an empty page.
        QVERIFY(m_alerts.pairs().isEmpty());
    }

    void tiles_showTheirPictureOrTheFallbacks()
    {
        // Three tiles: a good picture, no picture address, and one that does not decode.
        answerList(list({QJsonObject{{"post_id", "1"}, {"imageUrl", site() + "/pictures/good.png"}},
                         QJsonObject{{"post_id", "2"}},
                         QJsonObject{{"post_id", "3"}, {"imageUrl", site() + "/pictures/bad.png"}}}));
        CreativeViewController gallery;
        gallery.resize(760, 260);
        gallery.show();
        QTRY_COMPARE(namedChild<QListWidget>(&gallery, "myCatColletionView")->count(), 3);
        // Both helpers read the item roles the tile delegate paints from.
        const auto loading = [&](int row) {
            return namedChild<QListWidget>(&gallery, "myCatColletionView")
                ->item(row)
                ->data(TemplateTileDelegate::loadingRole)
                .toBool();
        };
        const auto picture = [&](int row) {
            return namedChild<QListWidget>(&gallery, "myCatColletionView")
                ->item(row)
                ->data(TemplateTileDelegate::pictureRole)
                .value<QPixmap>();
        };
        // All three must stop loading, whether the picture came, fell back or failed.
        QTRY_VERIFY(!loading(0) && !loading(1) && !loading(2));
        QCOMPARE(picture(0).size(), QSize(40, 30));
        // Without "imageUrl": the site's default picture.
        QCOMPARE(picturesAsked("/wp-content/uploads/2019/03/201903192.001.jpeg"), 1);
        QCOMPARE(picture(1).size(), QSize(40, 30));
        // Not a picture: the placeholder stays.
        QVERIFY(picture(2).isNull());
        QDir().mkpath(QStringLiteral(QUORVANE_SCREENSHOT_DIR));
        QVERIFY(gallery.grab().save(QStringLiteral(QUORVANE_SCREENSHOT_DIR "/library-gallery-tiles.png")));

        // The pictures are kept in the cache folder, which is bounded.
        const QString cacheRoot = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        QVERIFY2(PictureLoader::shared().cacheFolder().startsWith(m_cacheHome.path()),
                 qPrintable(PictureLoader::shared().cacheFolder()));
        QVERIFY(PictureLoader::shared().cacheFolder().startsWith(cacheRoot));
        // QTRY because writing to the cache may lag behind the pictures showing.
        QTRY_VERIFY(PictureLoader::shared().diskCacheSize() > 0);
        QVERIFY(PictureLoader::shared().diskCacheSize() <= PictureLoader::maxDiskCacheBytes);
    }

    void choosingATile_handsTheTemplateToTheDetailPage()
    {
        QWidget window;
        // The detail page lives inside a window that stays hidden until a tile is chosen.
        auto *detail = new CreativeDetailViewController(&window);
        window.setLayout(new QVBoxLayout);
        window.layout()->addWidget(detail);
        answerList(list(
            {QJsonObject{{"post_id", "1"}, {"title", "No file"}, {"postUrl", site() + "/template?slug=x"}},
             QJsonObject{{"post_id", "2"}, {"res", "a/b/c.pptx"}}}));
        CreativeViewController gallery;
        // Choosing a tile shows this window.
        gallery.setCreativeWindow(&window);
        // qOverload picks the showTemplate that takes two strings, matching templateChosen's
        // arguments.
        connect(&gallery, &CreativeViewController::templateChosen, detail,
                qOverload<const QString &, const QString &>(&CreativeDetailViewController::showTemplate));
        gallery.show();
        QTRY_COMPARE(namedChild<QListWidget>(&gallery, "myCatColletionView")->count(), 2);
        namedChild<QListWidget>(&gallery, "myCatColletionView")->setCurrentRow(0);
        QTRY_VERIFY(window.isVisible());
        // An item without "res" falls back to a fixed name, used as both the resource and the file
        // name.
        QCOMPARE(detail->resourceName(), QStringLiteral("20190317.ppt"));
        QCOMPARE(detail->fileName(), QStringLiteral("20190317.ppt"));
        QCOMPARE(detail->pageAddress(), QStringLiteral("http://127.0.0.1:%1/template?slug=x").arg(m_port));
        // The selection is cleared after each choice.
        QVERIFY(namedChild<QListWidget>(&gallery, "myCatColletionView")->selectedItems().isEmpty());
        namedChild<QListWidget>(&gallery, "myCatColletionView")->setCurrentRow(1);
        // The resource keeps its folders, while the file name is only the last piece. With no
        // postUrl, the page address is empty.
        QTRY_COMPARE(detail->resourceName(), QStringLiteral("a/b/c.pptx"));
        QCOMPARE(detail->fileName(), QStringLiteral("c.pptx"));
        QCOMPARE(detail->pageAddress(), QString());
    }
};

// Needs a full application, since the slots create widgets.
QTEST_MAIN(TemplateGalleryTest)
#include "TemplateGalleryTest.moc"

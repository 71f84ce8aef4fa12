/*
 * Hands out pictures from a memory cache, a disk cache or the network, in that order. One shared
 * instance is parented to the application. Each request's finished handler decodes the body,
 * stores a good picture in memory and calls the caller back only if the caller's context still
 * exists. Failures arrive as a null pixmap.
 */
#include "library/PictureLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QPointer>
#include <QStandardPaths>

PictureLoader &PictureLoader::shared()
{
    // Built on first use, so an application object must already exist to be its parent. The
    // application's destruction frees it.
    static PictureLoader *loader = new PictureLoader;
    return *loader;
}

PictureLoader::PictureLoader()
    : QObject(QCoreApplication::instance()), m_network(new QNetworkAccessManager(this)),
      m_diskCache(new QNetworkDiskCache(this)), m_memory(32 * 1024) // KiB of decoded pixels
{
    const QString folder = QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
                               .filePath(QStringLiteral("pictures"));
    m_diskCache->setCacheDirectory(folder);
    // 64 MiB on disk, under the per-user cache folder.
    m_diskCache->setMaximumCacheSize(maxDiskCacheBytes);
    m_network->setCache(m_diskCache);
    // Redirects are followed, but never from https down to http.
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

QString PictureLoader::cacheFolder() const
{
    return m_diskCache->cacheDirectory();
}

qint64 PictureLoader::diskCacheSize() const
{
    return m_diskCache->cacheSize();
}

void PictureLoader::load(const QUrl &url, QObject *context, Completion completion)
{
    if (const QPixmap *cached = m_memory.object(url)) {
        completion(*cached);
        return;
    }
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        // A URL that is invalid or not web gets its null pixmap synchronously, before load
        // returns.
        completion({});
        return;
    }
    QNetworkRequest request(url);
    // A picture already on disk is shown without asking the site again.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    // Aborts after 60 seconds without any data arriving.
    request.setTransferTimeout(60'000);
    QNetworkReply *reply = m_network->get(request);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        // A server that sends no length reports total as -1, so only the received count can trip
        // the 8 MiB limit. The abort ends in an error, which gives a null pixmap.
        if (received > maxPictureBytes || total > maxPictureBytes)
            reply->abort();
    });
    QPointer<QObject> guard(context);
    // The connection is bound to the loader, not to the caller. The reply is therefore deleted,
    // and a good picture cached, even when the caller is already gone.
    connect(reply, &QNetworkReply::finished, this, [this, reply, url, guard, completion]() {
        reply->deleteLater();
        QPixmap pixmap;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300) {
            QImage image;
            if (image.loadFromData(reply->readAll()))
                pixmap = QPixmap::fromImage(std::move(image));
        }
        if (!pixmap.isNull())
            m_memory.insert(url, new QPixmap(pixmap),
                            qMax<qsizetype>(1, qsizetype(pixmap.width()) * pixmap.height() * 4 / 1024));
        if (guard)
            completion(pixmap);
    });
}

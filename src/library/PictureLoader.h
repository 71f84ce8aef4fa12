#pragma once

#include <QCache>
#include <QObject>
#include <QPixmap>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkDiskCache;

// Loads tile pictures over HTTP through a disk cache in the user's cache folder
// (bounded), with a small in-memory cache in front. A body that is not an image, or
// larger than maxPictureBytes, gives a null pixmap.
class PictureLoader final : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(const QPixmap &)>;

    static constexpr qint64 maxDiskCacheBytes = 64 * 1024 * 1024;
    static constexpr qint64 maxPictureBytes = 8 * 1024 * 1024;

    static PictureLoader &shared();

    // Calls `completion` once on the main thread, unless `context` is gone by then.
    // A picture in the memory cache is handed over at once.
    void load(const QUrl &url, QObject *context, Completion completion);

    QString cacheFolder() const;
    qint64 diskCacheSize() const;

private:
    PictureLoader();

    QNetworkAccessManager *m_network;
    QNetworkDiskCache *m_diskCache;
    QCache<QUrl, QPixmap> m_memory;
};

#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// The name under which a downloaded file is saved in its folder.
class DownloadFileName final {
public:
    DownloadFileName() = delete;

    // The name a response suggests: the Content-Disposition "filename*" (UTF-8) or
    // "filename" parameter, else the last path component of the address, decoded.
    // Unchecked: pass it through safe() before using it.
    static QString suggested(const QByteArray &contentDisposition, const QUrl &url);

    // True for a plain name that stays inside its folder: not empty and not ".", at most
    // 255 bytes of UTF-8, no "/" or "\", no "..", no control characters.
    static bool isSafe(const QString &name);
};

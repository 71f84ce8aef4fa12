#pragma once

#include "service/RequestTarget.h"

#include <QString>

class FileDownload;
class QNetworkAccessManager;

// The one client of every template download, made on first use and kept for the life
// of the process. It writes each request and response to the diagnostic log.
class DownloadClient final {
public:
    static DownloadClient &shared();

    // Starts a GET of `target` into `folder`; nullptr (and nothing sent) when the
    // target has no usable address. The download reports on the main thread.
    FileDownload *download(const RequestTarget &target, const QString &folder);

    // The user's first Documents folder (XDG user directories).
    static QString documentsFolder();

private:
    DownloadClient();
    Q_DISABLE_COPY(DownloadClient)

    QNetworkAccessManager *m_network;
};

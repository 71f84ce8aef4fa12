/*
 * Sends template downloads through one network manager. shared() builds the client once, and
 * download() turns a RequestTarget into a GET whose reply it hands to a FileDownload that writes
 * it into the folder. documentsFolder() supplies the usual destination.
 */
#include "service/DownloadClient.h"

#include "service/FileDownload.h"

#include <QCoreApplication>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStandardPaths>

#include <cstdio>

DownloadClient &DownloadClient::shared()
{
    static DownloadClient client;
    return client;
}

// The manager is a child of the application object, so Qt deletes it with the application;
// redirects are followed unless they lead from HTTPS to HTTP.
DownloadClient::DownloadClient() : m_network(new QNetworkAccessManager(QCoreApplication::instance()))
{
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

FileDownload *DownloadClient::download(const RequestTarget &target, const QString &folder)
{
    const QUrl url = target.url();
    if (!url.isValid() || url.isEmpty()) {
        std::printf("download request: %s not sent, no address\n", qPrintable(target.name));
        std::fflush(stdout);
        return nullptr;
    }
    QNetworkRequest request(url);
    for (const auto &[name, value] : target.headers)
        request.setRawHeader(name, value);
    // A timeout of zero or less leaves the transfer timeout unset.
    if (target.timeoutMs > 0)
        request.setTransferTimeout(target.timeoutMs);
    std::printf("download request: GET %s\n", qPrintable(url.toString()));
    std::fflush(stdout);
    return new FileDownload(m_network->get(request), folder, m_network);
}

QString DownloadClient::documentsFolder()
{
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
    if (!folders.isEmpty())
        return folders.first();
    return QDir::home().filePath(QStringLiteral("Documents"));
}

/*
 * Streams one network reply into a QSaveFile inside the target folder. Each readyRead runs
 * writeAvailable(), which opens the file lazily through openTarget() once status and headers are
 * known. Any failure goes through fail(), which keeps the first reason and aborts the reply later.
 * The reply's finished signal runs complete(), which decides the single outcome, commits or
 * discards the file, logs it and emits finished().
 */
#include "service/FileDownload.h"

#include "service/DownloadFileName.h"

#include <QDir>
#include <QNetworkReply>
#include <QSaveFile>

#include <cstdio>

FileDownload::FileDownload(QNetworkReply *reply, const QString &folder, QObject *parent)
    : QObject(parent), m_reply(reply), m_folder(folder)
{
    // Reparenting makes the reply a child, so it is deleted together with this object after
    // deleteLater().
    reply->setParent(this);
    connect(reply, &QNetworkReply::readyRead, this, &FileDownload::writeAvailable);
    connect(reply, &QNetworkReply::finished, this, &FileDownload::complete);
}

FileDownload::~FileDownload() = default;

void FileDownload::cancel()
{
    if (m_done || !m_reply)
        return;
    // abort() makes the reply emit finished, so complete() reports this flag as a cancellation.
    m_cancelled = true;
    m_reply->abort();
}

bool FileDownload::openTarget()
{
    if (m_file)
        return true;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Status 0, as for a reply without an HTTP status, passes; a 404 fails here as "HTTP status
    // 404".
    if (status != 0 && (status < 200 || status > 299)) {
        fail(DownloadOutcome::Result::httpError, QStringLiteral("HTTP status %1").arg(status));
        return false;
    }
    const QString name = DownloadFileName::suggested(
        m_reply->rawHeader(QByteArrayLiteral("Content-Disposition")), m_reply->url());
    if (!DownloadFileName::isSafe(name)) {
        fail(DownloadOutcome::Result::refusedName, QStringLiteral("refused file name \"%1\"").arg(name));
        return false;
    }
    if (!QDir().mkpath(m_folder)) {
        fail(DownloadOutcome::Result::writeFailed, QStringLiteral("cannot create %1").arg(m_folder));
        return false;
    }
    auto file = std::make_unique<QSaveFile>(QDir(m_folder).filePath(name));
    if (!file->open(QIODevice::WriteOnly)) {
        fail(DownloadOutcome::Result::writeFailed, file->errorString());
        return false;
    }
    m_file = std::move(file);
    return true;
}

void FileDownload::writeAvailable()
{
    // After a failure, later chunks are neither read nor written until the queued abort ends the
    // reply.
    if (m_failure || !openTarget())
        return;
    const QByteArray chunk = m_reply->readAll();
    // Counted before writing, so the final Content-Length check compares bytes received, not bytes
    // stored.
    m_received += chunk.size();
    if (m_file->write(chunk) != chunk.size()) {
        fail(DownloadOutcome::Result::writeFailed, m_file->errorString());
        return;
    }
    // Reported for every chunk: the transport's own progress signal skips early ones.
    if (!chunk.isEmpty()) {
        const QVariant announced = m_reply->header(QNetworkRequest::ContentLengthHeader);
        emit progress(m_received, announced.isValid() ? announced.toLongLong() : -1);
    }
}

// Remembers the first failure and stops the transfer; complete() reports it.
void FileDownload::fail(DownloadOutcome::Result result, const QString &detail)
{
    if (m_failure)
        return;
    // cancelWriting() discards the temporary copy at once.
    m_failure = DownloadOutcome{result, {}, detail};
    if (m_file)
        m_file->cancelWriting();
    // Stopped from the event loop: the reply may be inside one of its own signals.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_reply && m_reply->isRunning())
                m_reply->abort();
        },
        Qt::QueuedConnection);
}

void FileDownload::complete()
{
    // Runs once; m_done also turns cancel() into a no-op from here on.
    if (m_done)
        return;
    m_done = true;
    DownloadOutcome outcome;
    // Precedence is an earlier failure, then a cancellation, then a transport error. An empty body
    // never raised readyRead, so openTarget() may run for the first time below.
    if (m_failure) {
        outcome = *m_failure;
    } else if (m_cancelled) {
        outcome = {DownloadOutcome::Result::cancelled, {}, QStringLiteral("cancelled")};
    } else if (m_reply->error() != QNetworkReply::NoError) {
        outcome = {DownloadOutcome::Result::transportFailure, {}, m_reply->errorString()};
    } else if (!openTarget()) {
        outcome = *m_failure;
    } else {
        // Reads whatever is still buffered in the reply before the size check.
        writeAvailable();
        const QVariant announced = m_reply->header(QNetworkRequest::ContentLengthHeader);
        // Content-Length 1000 with 600 bytes received yields transportFailure "600 of 1000 bytes";
        // otherwise commit() renames the temporary file onto the final name.
        if (m_failure)
            outcome = *m_failure;
        else if (announced.isValid() && announced.toLongLong() != m_received)
            // The connection closed early: the transport may still call that a success.
            outcome = {DownloadOutcome::Result::transportFailure,
                       {},
                       QStringLiteral("%1 of %2 bytes").arg(m_received).arg(announced.toLongLong())};
        else if (!m_file->commit())
            outcome = {DownloadOutcome::Result::writeFailed, {}, m_file->errorString()};
        else
            outcome = {DownloadOutcome::Result::saved, m_file->fileName(), {}};
    }
    if (!outcome.success() && m_file)
        m_file->cancelWriting(); // the temporary file goes; the final name is untouched
    m_file.reset();
    std::printf("download response: %s %d %s%s\n", qPrintable(m_reply->url().toString()),
                m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                outcome.success() ? "saved " : "failed: ",
                qPrintable(outcome.success() ? outcome.filePath : outcome.detail));
    std::fflush(stdout);
    emit finished(outcome);
    // Deferred deletion lets receivers of finished() still use the sender inside their slot.
    deleteLater();
}

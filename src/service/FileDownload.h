#pragma once

#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class QNetworkReply;
class QSaveFile;

// How a file download ended.
struct DownloadOutcome {
    enum class Result {
        saved,
        transportFailure, // no connection, dropped or timed out
        cancelled,
        httpError,   // the server answered with a status other than 2xx
        refusedName, // the suggested name would leave the folder or is not a plain name
        writeFailed, // the folder or the file could not be written (a full disk)
    };
    Result result = Result::transportFailure;
    QString filePath; // the saved file
    QString detail;   // why it failed, for the log

    bool success() const { return result == Result::saved; }
};
Q_DECLARE_METATYPE(DownloadOutcome)

// One running download into a folder. The body goes into a temporary file beside the
// final one, which replaces any file of that name only once everything has arrived,
// so a broken download never leaves a half file under the final name. Emits
// finished() exactly once, then deletes itself.
class FileDownload final : public QObject {
    Q_OBJECT
public:
    FileDownload(QNetworkReply *reply, const QString &folder, QObject *parent = nullptr);
    ~FileDownload() override;

    // Stops the download; it then finishes as cancelled. Does nothing once finished.
    void cancel();

signals:
    // `total` is -1 while the size is unknown (no Content-Length).
    void progress(qint64 received, qint64 total);
    void finished(const DownloadOutcome &outcome);

private:
    bool openTarget();
    void writeAvailable();
    void fail(DownloadOutcome::Result result, const QString &detail);
    void complete();

    QPointer<QNetworkReply> m_reply;
    QString m_folder;
    std::unique_ptr<QSaveFile> m_file;
    qint64 m_received = 0;
    bool m_cancelled = false;
    bool m_done = false;
    std::optional<DownloadOutcome> m_failure; // decided before the reply ended
};

#pragma once

#include "service/FileDownload.h"

#include <QList>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>

class OutlineButton;
class PageWebView;
class QLabel;
class QProgressBar;

// The template window's page: the template's web page and one button that downloads
// the template file into Documents (with its progress in percent) or opens it once
// it is there.
class CreativeDetailViewController final : public QWidget {
    Q_OBJECT
public:
    explicit CreativeDetailViewController(QWidget *parent = nullptr);

    // Shows the template named by ppturlName and postUrl, set just before.
    void showTemplate();
    // Sets both, then shows the template.
    void showTemplate(const QString &resource, const QString &pageAddress);

    // The template shown: its resource name, the file name it saves under, its page address.
    const QString &resourceName() const { return m_ppturlName; }
    const QString &fileName() const { return m_pptName; }
    const QString &pageAddress() const { return m_postUrl; }
    // Whether a download runs, and whether its request is still held.
    bool isDownloading() const { return m_isDownloading; }
    bool holdsDownloadRequest() const { return !m_requests.isEmpty(); }

    // Opens a saved file with the desktop's default application (replaced by tests).
    std::function<bool(const QUrl &)> openFile;

public slots:
    void downloadCreative();
    void cancelDownlaodWithNofi();
    void getAppearance();

private:
    void loadPage();
    void startDownload();
    void downloadProgress(qint64 received, qint64 total);
    void downloadFinished(FileDownload *download, const DownloadOutcome &outcome);
    void notify(const QString &informativeKey);
    QString savedPath() const;

    OutlineButton *m_downloadButton = nullptr;
    PageWebView *m_webView = nullptr;
    QProgressBar *m_progressView = nullptr;
    // Where a notification shows when no notification service runs.
    QLabel *m_statusLine = nullptr;
    QString m_ppturlName;
    QString m_pptName;
    QString m_postUrl;
    QString m_myurl;
    bool m_isDownloading = false;
    QList<QPointer<FileDownload>> m_requests;
};

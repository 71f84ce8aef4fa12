#include "library/CreativeDetailViewController.h"

#include "charts/PageWebView.h"
#include "core/AppEvents.h"
#include "core/Appearance.h"
#include "core/EventCenter.h"
#include "core/Identification.h"
#include "core/Localisation.h"
#include "core/OutlineButton.h"
#include "library/ArticlePageStyle.h"
#include "library/LibraryRules.h"
#include "library/UserNotifications.h"
#include "service/CreativeDownloadApi.h"
#include "service/DownloadClient.h"
#include "service/DownloadFileName.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

CreativeDetailViewController::CreativeDetailViewController(QWidget *parent)
    : QWidget(parent), openFile([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
    identify(this, QStringLiteral("CreativeDetailViewController"));

    downloadButton = new OutlineButton(this);
    // Named by its title, which says what a press does: download, the percent done, open.
    identify(downloadButton, QStringLiteral("downloadButton"));
    downloadButton->setText(L("download"));
    downloadButton->setMinimumSize(120, 32);
    const QColor blue = AppColors::calibrated(0.328, 0.614, 0.876);
    downloadButton->setLayerBackgroundColor(blue);
    downloadButton->outlineWithColor(blue);
    downloadButton->setTitleColor(Qt::white);
    connect(downloadButton, &QPushButton::clicked, this, &CreativeDetailViewController::downloadCreative);

    statusLine = new QLabel(this);
    identify(statusLine, QStringLiteral("statusLine"));
    statusLine->hide();

    webView = new PageWebView(this);
    identify(webView, QStringLiteral("webView"), L("templatePage"));
    progressView = ArticlePageStyle::makeProgress(this, L("templatePageLoading"));

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(12, 8, 12, 8);
    bar->addWidget(statusLine, 1);
    // Keeps the button at its own size while the status line is hidden.
    bar->addStretch();
    bar->addWidget(downloadButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(progressView);
    layout->addWidget(webView, 1);
    layout->addLayout(bar);

    EventCenter::instance().observe(AppEvents::cancelDownload, this,
                                    [this](const AppEvent &) { cancelDownlaodWithNofi(); });
    connect(&Appearance::instance(), &Appearance::themeChanged, this,
            &CreativeDetailViewController::getAppearance);
    getAppearance();
    connect(webView, &PageWebView::pageLoaded, this, [this] {
        webView->show();
        progressView->hide();
    });
    connect(webView, &PageWebView::pageFailed, progressView, &QWidget::hide);
}

QString CreativeDetailViewController::savedPath() const
{
    return QDir(DownloadClient::documentsFolder()).filePath(pptName);
}

void CreativeDetailViewController::showTemplate()
{
    myurl = postUrl;
    loadPage();
    const QString name = LibraryRules::fileNameOf(ppturlName);
    if (!name.isEmpty())
        pptName = name;
    const bool present = DownloadFileName::isSafe(pptName) && QFileInfo(savedPath()).isFile();
    if (!isDownloading)
        downloadButton->setText(present ? L("open") : L("download"));
    statusLine->hide();
}

void CreativeDetailViewController::showTemplate(const QString &resource, const QString &pageAddress)
{
    ppturlName = resource;
    postUrl = pageAddress;
    showTemplate();
}

void CreativeDetailViewController::loadPage()
{
    progressView->show();
    myurl = LibraryRules::templatePageAddress(postUrl);
    const QUrl url(myurl);
    // Not an address: the page stays as it was.
    if (!ArticlePageStyle::isWebAddress(url)) {
        progressView->hide();
        return;
    }
    webView->load(url);
}

void CreativeDetailViewController::downloadCreative()
{
    pptName = LibraryRules::fileNameOf(ppturlName);
    if (pptName.isEmpty())
        pptName = QString::fromLatin1(LibraryRules::defaultTemplateFile);
    // A name that would leave Documents (or is not a plain name) is neither opened nor fetched.
    if (!DownloadFileName::isSafe(pptName)) {
        std::printf("download refused: unsafe file name \"%s\"\n", qPrintable(pptName));
        std::fflush(stdout);
        notify(QStringLiteral("downloadError"));
        return;
    }
    const QFileInfo saved(savedPath());
    if (saved.isFile()) {
        openFile(QUrl::fromLocalFile(saved.absoluteFilePath()));
        return;
    }
    if (isDownloading)
        return;
    startDownload();
}

void CreativeDetailViewController::startDownload()
{
    // Set at once, so a second press before the first progress report starts nothing.
    isDownloading = true;
    QTimer::singleShot(0, this, [this] {
        if (isDownloading)
            downloadButton->setText(QStringLiteral("0.00%"));
    });
    FileDownload *download = DownloadClient::shared().download(
        CreativeDownloadApi::downloadWebContent(pptName), DownloadClient::documentsFolder());
    if (!download) {
        downloadFinished(nullptr,
                         {DownloadOutcome::Result::transportFailure, {}, QStringLiteral("no address")});
        return;
    }
    requests.append(download);
    connect(download, &FileDownload::progress, this, &CreativeDetailViewController::downloadProgress);
    connect(download, &FileDownload::finished, this,
            [this, download](const DownloadOutcome &outcome) { downloadFinished(download, outcome); });
}

void CreativeDetailViewController::downloadProgress(qint64 received, qint64 total)
{
    isDownloading = true;
    if (total > 0)
        downloadButton->setText(LibraryRules::percentTitle(double(received) / double(total)));
}

void CreativeDetailViewController::downloadFinished(FileDownload *download, const DownloadOutcome &outcome)
{
    requests.removeAll(download);
    if (outcome.success()) {
        // The name the server chose is the one to open next time.
        pptName = QFileInfo(outcome.filePath).fileName();
    }
    notify(outcome.success() ? QStringLiteral("downloadFinish") : QStringLiteral("downloadError"));
    downloadButton->setEnabled(true);
    downloadButton->setText(outcome.success() ? L("open") : L("download"));
    isDownloading = false;
    downloadButton->update();
}

void CreativeDetailViewController::cancelDownlaodWithNofi()
{
    if (!isDownloading)
        return;
    const QList<QPointer<FileDownload>> running = std::exchange(requests, {});
    for (const QPointer<FileDownload> &download : running) {
        if (download)
            download->cancel();
    }
}

void CreativeDetailViewController::notify(const QString &informativeKey)
{
    const QString title = L(QStringLiteral("TipsTitle"));
    const QString body = L(informativeKey);
    statusLine->hide();
    QPointer<QLabel> line = statusLine;
    UserNotifications::current().deliver(title, body, [line, body] {
        if (!line)
            return;
        line->setText(body);
        line->show();
    });
}

void CreativeDetailViewController::getAppearance()
{
    const bool dark = Appearance::instance().settingsCheckIsDark();
    ArticlePageStyle::applyBackground(this, dark);
    ArticlePageStyle::applyBackground(webView, dark);
    QPalette palette = statusLine->palette();
    palette.setColor(QPalette::WindowText, dark ? QColor(Qt::white) : QColor(Qt::black));
    statusLine->setPalette(palette);
}

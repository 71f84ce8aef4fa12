/*
 * Shows one template's web page together with a download/open button. `showTemplate` loads the
 * page and sets the button's title from whether the file already exists in Documents.
 * `downloadCreative` either opens that file or starts a `DownloadClient` download. The download's
 * progress signals rewrite the button title, and its finished signal resets the state and notifies
 * the user. Running downloads are tracked as guarded pointers in `m_requests`, so the cancel event
 * can stop them. Notifications show in the status line only through the delivery callback.
 */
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

    m_downloadButton = new OutlineButton(this);
    // Named by its title, which says what a press does: download, the percent done, open.
    identify(m_downloadButton, QStringLiteral("downloadButton"));
    m_downloadButton->setText(L("download"));
    m_downloadButton->setMinimumSize(120, 32);
    const QColor blue = AppColors::calibrated(0.328, 0.614, 0.876);
    m_downloadButton->setLayerBackgroundColor(blue);
    m_downloadButton->outlineWithColor(blue);
    m_downloadButton->setTitleColor(Qt::white);
    connect(m_downloadButton, &QPushButton::clicked, this, &CreativeDetailViewController::downloadCreative);

    m_statusLine = new QLabel(this);
    identify(m_statusLine, QStringLiteral("statusLine"));
    m_statusLine->hide();

    m_webView = new PageWebView(this);
    identify(m_webView, QStringLiteral("webView"), L("templatePage"));
    m_progressView = ArticlePageStyle::makeProgress(this, L("templatePageLoading"));

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(12, 8, 12, 8);
    bar->addWidget(m_statusLine, 1);
    // Keeps the button at its own size while the status line is hidden.
    bar->addStretch();
    bar->addWidget(m_downloadButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_progressView);
    layout->addWidget(m_webView, 1);
    layout->addLayout(bar);

    // Any cancel-download event posted in the app reaches this page.
    EventCenter::instance().observe(AppEvents::cancelDownload, this,
                                    [this](const AppEvent &) { cancelDownlaodWithNofi(); });
    connect(&Appearance::instance(), &Appearance::themeChanged, this,
            &CreativeDetailViewController::getAppearance);
    getAppearance();
    // Only a successful load hides the bar and shows the view. A failure just hides the bar, so
    // the view keeps whatever it showed before.
    connect(m_webView, &PageWebView::pageLoaded, this, [this] {
        m_webView->show();
        m_progressView->hide();
    });
    connect(m_webView, &PageWebView::pageFailed, m_progressView, &QWidget::hide);
}

QString CreativeDetailViewController::savedPath() const
{
    // The file name is joined to the Documents folder; callers check `DownloadFileName::isSafe`
    // before using the path.
    return QDir(DownloadClient::documentsFolder()).filePath(m_pptName);
}

void CreativeDetailViewController::showTemplate()
{
    m_myurl = m_postUrl;
    loadPage();
    // An empty derived name leaves the previous file name in place.
    const QString name = LibraryRules::fileNameOf(m_ppturlName);
    if (!name.isEmpty())
        m_pptName = name;
    // The file system is checked only for a safe name, and "open" is offered only when a regular
    // file is already there.
    const bool present = DownloadFileName::isSafe(m_pptName) && QFileInfo(savedPath()).isFile();
    // While a download runs, the button shows its percentage, so that title is left alone.
    if (!m_isDownloading)
        m_downloadButton->setText(present ? L("open") : L("download"));
    m_statusLine->hide();
}

void CreativeDetailViewController::showTemplate(const QString &resource, const QString &pageAddress)
{
    m_ppturlName = resource;
    m_postUrl = pageAddress;
    showTemplate();
}

void CreativeDetailViewController::loadPage()
{
    m_progressView->show();
    // The page address is derived by `LibraryRules` from `m_postUrl` on every load.
    m_myurl = LibraryRules::templatePageAddress(m_postUrl);
    const QUrl url(m_myurl);
    // Not an address: the page stays as it was.
    if (!ArticlePageStyle::isWebAddress(url)) {
        m_progressView->hide();
        return;
    }
    m_webView->load(url);
}

void CreativeDetailViewController::downloadCreative()
{
    m_pptName = LibraryRules::fileNameOf(m_ppturlName);
    if (m_pptName.isEmpty())
        m_pptName = QString::fromLatin1(LibraryRules::defaultTemplateFile);
    // A name that would leave Documents (or is not a plain name) is neither opened nor fetched.
    if (!DownloadFileName::isSafe(m_pptName)) {
        std::printf("download refused: unsafe file name \"%s\"\n", qPrintable(m_pptName));
        std::fflush(stdout);
        notify(QStringLiteral("downloadError"));
        return;
    }
    const QFileInfo saved(savedPath());
    // A file already saved is opened even while a download runs, because this check comes before
    // the download flag.
    if (saved.isFile()) {
        openFile(QUrl::fromLocalFile(saved.absoluteFilePath()));
        return;
    }
    if (m_isDownloading)
        return;
    startDownload();
}

void CreativeDetailViewController::startDownload()
{
    // Set at once, so a second press before the first progress report starts nothing.
    m_isDownloading = true;
    // The title changes on the next event-loop turn, and only if the download is still running. If
    // `download` returned null, `downloadFinished` has already cleared the flag, so the button
    // keeps "download".
    QTimer::singleShot(0, this, [this] {
        if (m_isDownloading)
            m_downloadButton->setText(QStringLiteral("0.00%"));
    });
    FileDownload *download = DownloadClient::shared().download(
        CreativeDownloadApi::downloadWebContent(m_pptName), DownloadClient::documentsFolder());
    // A request that could not be created goes through the same finish path, as a transport
    // failure.
    if (!download) {
        downloadFinished(nullptr,
                         {DownloadOutcome::Result::transportFailure, {}, QStringLiteral("no address")});
        return;
    }
    m_requests.append(download);
    connect(download, &FileDownload::progress, this, &CreativeDetailViewController::downloadProgress);
    // The download's own pointer is captured, so that this exact request is removed from
    // `m_requests` when it finishes.
    connect(download, &FileDownload::finished, this,
            [this, download](const DownloadOutcome &outcome) { downloadFinished(download, outcome); });
}

void CreativeDetailViewController::downloadProgress(qint64 received, qint64 total)
{
    m_isDownloading = true;
    // An unknown total (zero or negative) leaves the title unchanged. Example: 512 of 2048 bytes
    // passes 0.25 to `percentTitle`.
    if (total > 0)
        m_downloadButton->setText(LibraryRules::percentTitle(double(received) / double(total)));
}

void CreativeDetailViewController::downloadFinished(FileDownload *download, const DownloadOutcome &outcome)
{
    m_requests.removeAll(download);
    if (outcome.success()) {
        // The name the server chose is the one to open next time.
        m_pptName = QFileInfo(outcome.filePath).fileName();
    }
    notify(outcome.success() ? QStringLiteral("downloadFinish") : QStringLiteral("downloadError"));
    // Success and failure both leave the button enabled, with a title of "open" or "download".
    m_downloadButton->setEnabled(true);
    m_downloadButton->setText(outcome.success() ? L("open") : L("download"));
    m_isDownloading = false;
    m_downloadButton->update();
}

void CreativeDetailViewController::cancelDownlaodWithNofi()
{
    if (!m_isDownloading)
        return;
    // Takes the list out before cancelling: `holdsDownloadRequest` is false at once, and the loop
    // runs on a copy that `downloadFinished` cannot change. The download flag is cleared only in
    // `downloadFinished`.
    const QList<QPointer<FileDownload>> running = std::exchange(m_requests, {});
    for (const QPointer<FileDownload> &download : running) {
        if (download)
            download->cancel();
    }
}

void CreativeDetailViewController::notify(const QString &informativeKey)
{
    const QString title = L(QStringLiteral("TipsTitle"));
    const QString body = L(informativeKey);
    // Hidden first, so an older message does not stay on screen while a new one is being
    // delivered.
    m_statusLine->hide();
    // The delivery callback may run after this page is destroyed. The guarded pointer is then null
    // and nothing happens.
    QPointer<QLabel> line = m_statusLine;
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
    ArticlePageStyle::applyBackground(m_webView, dark);
    QPalette palette = m_statusLine->palette();
    // The status line's text colour follows the settings check: white when dark, black when light.
    palette.setColor(QPalette::WindowText, dark ? QColor(Qt::white) : QColor(Qt::black));
    m_statusLine->setPalette(palette);
}

/*
 * Shows a bundled web page of synonyms, chosen by interface language, beneath a bar with a paste
 * button. While the page loads, a busy progress bar is shown; on success the web view replaces it,
 * and on failure an alert appears instead. Paste asks the page to run its pasteContent script,
 * then shows the copy alert at once. The background follows the theme.
 */
#include "synonyms/SynonymsVC.h"

#include "charts/PageWebView.h"
#include "charts/ScriptEvaluation.h"
#include "core/Alerts.h"
#include "core/Appearance.h"
#include "core/Identification.h"
#include "core/InterfaceLanguage.h"
#include "core/Localisation.h"
#include "core/OutlineButton.h"
#include "service/ServiceConfig.h"

#include <QFile>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWebEngineSettings>

#include <cstdio>

SynonymsVC::SynonymsVC(QWidget *parent) : QWidget(parent)
{
    identify(this, QStringLiteral("SynonymsVC"));

    m_webView = new PageWebView(this);
    identify(m_webView, QStringLiteral("webView"), L("synonymsPage"));
    QWebEngineSettings *settings = m_webView->settings();
    // The local page calls the rewrite service over HTTP and reads the clipboard.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, true);
    settings->setAttribute(QWebEngineSettings::JavascriptCanPaste, true);
    // Hidden until pageLoaded, so a half-loaded page is never shown.
    m_webView->hide();

    m_progressView = new QProgressBar(this);
    identify(m_progressView, QStringLiteral("progressView"), L("synonymsLoading"));
    // A range of 0 to 0 makes the bar show as busy, with no percentage.
    m_progressView->setRange(0, 0);
    m_progressView->setTextVisible(false);
    m_progressView->setMaximumHeight(4);
    m_progressView->setStyleSheet(QStringLiteral("QProgressBar { background: gray; border: 0; }"));

    m_pasteButton = new OutlineButton(this);
    identify(m_pasteButton, QStringLiteral("pasteButton"), L("synonymsPaste"));
    m_pasteButton->setText(L("synonymsPaste"));
    m_pasteButton->setMinimumSize(96, 30);
    const QColor blue = AppColors::calibrated(0.261, 0.317, 0.961);
    m_pasteButton->setLayerBackgroundColor(blue);
    m_pasteButton->outlineWithColor(blue);
    m_pasteButton->setTitleColor(Qt::white);
    connect(m_pasteButton, &QPushButton::clicked, this, &SynonymsVC::pasteAction);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(12, 8, 12, 8);
    bar->addStretch();
    bar->addWidget(m_pasteButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(m_progressView);
    layout->addWidget(m_webView, 1);

    connect(m_webView, &PageWebView::pageLoaded, this, [this] {
        m_progressView->hide();
        m_webView->show();
    });
    connect(m_webView, &PageWebView::pageFailed, this, [this] {
        m_progressView->hide();
        // The progress bar goes, but the web view stays hidden, leaving only the button bar behind
        // the alert.
        showAlert(QStringLiteral("Requestexception"), QStringLiteral("NetworkerrorString"));
    });

    loadPage();
    connect(&Appearance::instance(), &Appearance::themeChanged, this,
            &SynonymsVC::appleInterfaceThemeChanged);
    // The appearance is read from settingsCheckIsDark, both here and on every theme change.
    applyAppearance(Appearance::instance().settingsCheckIsDark());
}

QString SynonymsVC::pageName(const QString &interfaceLanguage)
{
    // Example: "cn" gives synonyms, "hant" gives synonymscht, and anything else, including an
    // empty string, gives synonymsen.
    if (interfaceLanguage == QLatin1String("cn"))
        return QStringLiteral("synonyms");
    if (interfaceLanguage == QLatin1String("hant"))
        return QStringLiteral("synonymscht");
    return QStringLiteral("synonymsen");
}

QUrl SynonymsVC::pageAddress(const QString &interfaceLanguage)
{
    const QString path = QStringLiteral("/pages/") + pageName(interfaceLanguage) + QStringLiteral(".html");
    // The page must exist under /pages in the Qt resources; otherwise an empty URL is returned.
    if (!QFile::exists(QLatin1Char(':') + path))
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("qrc"));
    url.setPath(path);
    const QUrl service = ServiceConfig::baseUrl(ServiceConfig::Endpoint::Rewrite);
    // Example: for "hant" this yields qrc:/pages/synonymscht.html, with the rewrite service's base
    // address, trailing slash stripped and percent-encoded, as the service parameter.
    url.setQuery(QStringLiteral("service=") +
                     QString::fromLatin1(QUrl::toPercentEncoding(service.toString(QUrl::StripTrailingSlash))),
                 QUrl::StrictMode);
    return url;
}

void SynonymsVC::loadPage()
{
    // Shown before the lookup, so when no page is found the bar stays busy.
    m_progressView->show();
    const QUrl address = pageAddress(interfaceLanguage());
    // A page missing from the resources leaves the frame as it is.
    if (address.isEmpty())
        return;
    m_webView->load(address);
}

void SynonymsVC::pasteAction()
{
    // Runs asynchronously; its result is only printed to standard output and flushed at once.
    ScriptEvaluation::run(
        m_webView->page(), QStringLiteral("pasteContent()"), [](const ScriptResult &result) {
            std::printf("pasteContent(): %s\n", result.ok ? "done" : qPrintable(result.error));
            std::fflush(stdout);
        });
    // Shown right after the script is started rather than after its result, so it appears even
    // when pasteContent fails.
    showAlert(QStringLiteral("Copysuccessfully"), QStringLiteral("CopysuccessfullyString"));
}

void SynonymsVC::appleInterfaceThemeChanged()
{
    applyAppearance(Appearance::instance().settingsCheckIsDark());
}

void SynonymsVC::applyAppearance(bool dark)
{
    const QColor colour =
        dark ? AppColors::calibrated(0.21, 0.22, 0.245) : AppColors::calibrated(0.964, 0.969, 0.973);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour);
    setPalette(palette);
}

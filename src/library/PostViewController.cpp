/*
 * Shows the current article from SharedValues in a full-page web view with a progress bar above
 * it. The address is read and loaded once, when the page is built. Later changes to SharedValues
 * do not reload it. The theme is applied at construction and on each themeChanged.
 */
#include "library/PostViewController.h"

#include "charts/PageWebView.h"
#include "core/Appearance.h"
#include "core/Identification.h"
#include "core/Localisation.h"
#include "core/SharedValues.h"
#include "library/ArticlePageStyle.h"

#include <QProgressBar>
#include <QVBoxLayout>

PostViewController::PostViewController(QWidget *parent) : QWidget(parent)
{
    identify(this, QStringLiteral("PostViewController"));
    m_webView = new PageWebView(this);
    identify(m_webView, QStringLiteral("webView"), L("articlePage"));
    m_progressView = ArticlePageStyle::makeProgress(this, L("articleLoading"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_progressView);
    layout->addWidget(m_webView, 1);

    applyAppearance(Appearance::instance().settingsCheckIsDark());
    connect(&Appearance::instance(), &Appearance::themeChanged, this,
            &PostViewController::appleInterfaceThemeChanged);
    // The progress bar hides only when a load ends, and the web view is shown on success.
    connect(m_webView, &PageWebView::pageLoaded, this, [this] {
        m_progressView->hide();
        m_webView->show();
    });
    // On failure the progress bar goes, but the web view keeps its previous content.
    connect(m_webView, &PageWebView::pageFailed, m_progressView, &QWidget::hide);
    loadArticle();
}

void PostViewController::loadArticle()
{
    const QString address = SharedValues::instance().currentArticleUrl();
    // With no article chosen, the page stays empty and no progress is shown.
    if (address.isEmpty())
        return;
    const QUrl url(address);
    // An address that cannot be formed leaves the page as it was.
    if (!ArticlePageStyle::isWebAddress(url))
        return;
    // The progress bar is shown only when a load actually starts.
    m_progressView->show();
    m_webView->load(url);
}

void PostViewController::appleInterfaceThemeChanged()
{
    applyAppearance(Appearance::instance().settingsCheckIsDark());
}

void PostViewController::applyAppearance(bool dark)
{
    // The page and the web view get the same background, so no strip of another colour shows
    // around or behind the article while it loads.
    ArticlePageStyle::applyBackground(this, dark);
    ArticlePageStyle::applyBackground(m_webView, dark);
}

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
    webView = new PageWebView(this);
    identify(webView, QStringLiteral("webView"), L("articlePage"));
    progressView = ArticlePageStyle::makeProgress(this, L("articleLoading"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(progressView);
    layout->addWidget(webView, 1);

    applyAppearance(Appearance::instance().settingsCheckIsDark());
    connect(&Appearance::instance(), &Appearance::themeChanged, this,
            &PostViewController::appleInterfaceThemeChanged);
    connect(webView, &PageWebView::pageLoaded, this, [this] {
        progressView->hide();
        webView->show();
    });
    connect(webView, &PageWebView::pageFailed, progressView, &QWidget::hide);
    loadArticle();
}

void PostViewController::loadArticle()
{
    const QString address = SharedValues::instance().currentArticleUrl;
    if (address.isEmpty())
        return;
    const QUrl url(address);
    // An address that cannot be formed leaves the page as it was.
    if (!ArticlePageStyle::isWebAddress(url))
        return;
    progressView->show();
    webView->load(url);
}

void PostViewController::appleInterfaceThemeChanged()
{
    applyAppearance(Appearance::instance().settingsCheckIsDark());
}

void PostViewController::applyAppearance(bool dark)
{
    ArticlePageStyle::applyBackground(this, dark);
    ArticlePageStyle::applyBackground(webView, dark);
}

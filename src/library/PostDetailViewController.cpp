#include "library/PostDetailViewController.h"

#include "charts/PageWebView.h"
#include "core/AppEvents.h"
#include "core/AppImages.h"
#include "core/Appearance.h"
#include "core/EventCenter.h"
#include "core/Identification.h"
#include "core/Localisation.h"
#include "core/SharedValues.h"
#include "library/ArticlePageStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

PostDetailViewController::PostDetailViewController(QWidget *parent) : QWidget(parent)
{
    identify(this, QStringLiteral("PostDetailViewController"));
    backButton = new QToolButton(this);
    identify(backButton, QStringLiteral("backButton"), L("articleBack"));
    backButton->setAutoRaise(true);
    backButton->setIconSize(QSize(20, 20));
    connect(backButton, &QToolButton::clicked, this, &PostDetailViewController::closeSeque);
    titleTextField = new QLabel(SharedValues::instance().currentArticleTitle, this);
    identify(titleTextField, QStringLiteral("titleTextField"));
    titleTextField->setStyleSheet(QStringLiteral("font-weight: 600;"));
    titleTextField->setWordWrap(true);
    webView = new PageWebView(this);
    identify(webView, QStringLiteral("webView"), L("articlePage"));
    progressView = ArticlePageStyle::makeProgress(this, L("articleLoading"));

    auto *top = new QHBoxLayout;
    top->setContentsMargins(8, 8, 8, 8);
    top->addWidget(backButton);
    top->addWidget(titleTextField, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(top);
    layout->addWidget(progressView);
    layout->addWidget(webView, 1);

    applyAppearance(Appearance::instance().settingsCheckIsDark());
    connect(&Appearance::instance(), &Appearance::themeChanged, this,
            &PostDetailViewController::appleInterfaceThemeChanged);
    EventCenter::instance().observe(AppEvents::dissVC, this, [this](const AppEvent &) { dissVC(); });
    connect(webView, &PageWebView::pageLoaded, this, [this] {
        progressView->hide();
        webView->show();
    });
    connect(webView, &PageWebView::pageFailed, progressView, &QWidget::hide);

    const QUrl url(SharedValues::instance().currentArticleUrl);
    if (ArticlePageStyle::isWebAddress(url)) {
        progressView->show();
        webView->load(url);
    }
}

void PostDetailViewController::closeSeque()
{
    EventCenter::instance().post(AppEvents::deselectTable);
    dismiss();
}

void PostDetailViewController::dissVC()
{
    dismiss();
}

void PostDetailViewController::dismiss()
{
    hide();
    emit dismissed();
    deleteLater();
}

void PostDetailViewController::appleInterfaceThemeChanged()
{
    applyAppearance(Appearance::instance().settingsCheckIsDark());
}

void PostDetailViewController::applyAppearance(bool dark)
{
    ArticlePageStyle::applyBackground(this, dark);
    ArticlePageStyle::applyBackground(webView, dark);
    backButton->setIcon(AppImages::icon(dark ? QStringLiteral("back_white") : QStringLiteral("返回")));
    QPalette palette = titleTextField->palette();
    palette.setColor(QPalette::WindowText, dark ? QColor(Qt::white) : QColor(Qt::black));
    titleTextField->setPalette(palette);
}

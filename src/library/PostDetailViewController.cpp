/*
 * Presents one article over another page: a title, a back button and a web view. It reads the
 * title and address from SharedValues once, in its constructor, so they must be set before it is
 * built. Later changes do not reach an open page. Both ways out, the back button and the dissVC
 * event, end in dismiss, which hides the page, announces it and deletes it later.
 */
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
    m_backButton = new QToolButton(this);
    identify(m_backButton, QStringLiteral("backButton"), L("articleBack"));
    m_backButton->setAutoRaise(true);
    m_backButton->setIconSize(QSize(20, 20));
    connect(m_backButton, &QToolButton::clicked, this, &PostDetailViewController::closeSeque);
    // The title is taken at construction; the label is never updated afterwards.
    m_titleTextField = new QLabel(SharedValues::instance().currentArticleTitle(), this);
    identify(m_titleTextField, QStringLiteral("titleTextField"));
    m_titleTextField->setStyleSheet(QStringLiteral("font-weight: 600;"));
    m_titleTextField->setWordWrap(true);
    m_webView = new PageWebView(this);
    identify(m_webView, QStringLiteral("webView"), L("articlePage"));
    m_progressView = ArticlePageStyle::makeProgress(this, L("articleLoading"));

    auto *top = new QHBoxLayout;
    top->setContentsMargins(8, 8, 8, 8);
    top->addWidget(m_backButton);
    top->addWidget(m_titleTextField, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(top);
    layout->addWidget(m_progressView);
    layout->addWidget(m_webView, 1);

    // The theme is applied once before the first paint, and again on each themeChanged.
    applyAppearance(Appearance::instance().settingsCheckIsDark());
    connect(&Appearance::instance(), &Appearance::themeChanged, this,
            &PostDetailViewController::appleInterfaceThemeChanged);
    EventCenter::instance().observe(AppEvents::dissVC, this, [this](const AppEvent &) { dissVC(); });
    connect(m_webView, &PageWebView::pageLoaded, this, [this] {
        m_progressView->hide();
        m_webView->show();
    });
    // A failed load only stops the progress bar. The web view keeps whatever it showed.
    connect(m_webView, &PageWebView::pageFailed, m_progressView, &QWidget::hide);

    const QUrl url(SharedValues::instance().currentArticleUrl());
    // An address that is not a web address starts no load, and the progress bar is not shown for
    // it.
    if (ArticlePageStyle::isWebAddress(url)) {
        m_progressView->show();
        m_webView->load(url);
    }
}

void PostDetailViewController::closeSeque()
{
    // The list keeps this article's row selected while the page is open. The back button clears
    // it; the dissVC path does not.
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
    // dismissed is emitted while the object is still alive. Deletion waits for the event loop, so
    // a receiver, or the click handler still on the stack, never meets a freed object.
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
    ArticlePageStyle::applyBackground(m_webView, dark);
    // Each theme has its own back icon, so a dark background never carries a dark arrow.
    m_backButton->setIcon(AppImages::icon(dark ? QStringLiteral("back_white") : QStringLiteral("返回")));
    QPalette palette = m_titleTextField->palette();
    palette.setColor(QPalette::WindowText, dark ? QColor(Qt::white) : QColor(Qt::black));
    m_titleTextField->setPalette(palette);
}

/*
 * Small helpers shared by the library's web pages: a dark or white background that also reaches a
 * web view's page, a hidden busy bar, and a check that an address is an http or https URL with a
 * host.
 */
#include "library/ArticlePageStyle.h"

#include "core/Appearance.h"
#include "core/Identification.h"

#include <QProgressBar>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

void ArticlePageStyle::applyBackground(QWidget *widget, bool dark)
{
    const QColor colour = dark ? AppColors::calibrated(0.16, 0.165, 0.186) : QColor(Qt::white);
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // A web view paints its page over the widget, so the page's own background is set as well. For
    // any other widget the cast gives null and only the palette changes.
    if (auto *view = qobject_cast<QWebEngineView *>(widget))
        view->page()->setBackgroundColor(colour);
}

QProgressBar *ArticlePageStyle::makeProgress(QWidget *parent, const QString &label)
{
    auto *progress = new QProgressBar(parent);
    identify(progress, QStringLiteral("progressView"), label);
    // The 0 to 0 range makes the bar a busy indicator rather than a percentage.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setMaximumHeight(4);
    progress->hide();
    return progress;
}

bool ArticlePageStyle::isWebAddress(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

/*
 * Gives whole pages a view with a ChartWebPage and no context menu. After a good load it runs the
 * suppression script and then signals success; a failed load signals failure without running it.
 */
#include "charts/PageWebView.h"

#include "charts/ChartWebPage.h"
#include "charts/ScriptEvaluation.h"

PageWebView::PageWebView(QWidget *parent) : QWebEngineView(parent)
{
    setPage(new ChartWebPage(this));
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QWebEngineView::loadFinished, this, [this](bool ok) {
        if (!ok) {
            emit pageFailed();
            return;
        }
        ScriptEvaluation::run(page(), contextMenuScript());
        emit pageLoaded();
    });
}

QString PageWebView::contextMenuScript()
{
    return QStringLiteral("document.body.setAttribute('oncontextmenu', 'event.preventDefault();');");
}

#pragma once

#include <QWebEngineView>

// A web view for a whole page (an article, a template page, the synonyms page):
// script alerts show nothing, links open in the same view, and no context menu
// appears, neither the view's own nor the page's once it has loaded.
class PageWebView final : public QWebEngineView {
    Q_OBJECT
public:
    explicit PageWebView(QWidget *parent = nullptr);

    // The script that keeps a loaded page from opening its context menu.
    static QString contextMenuScript();

signals:
    // The load ended; on success the page's context menu is already suppressed.
    void pageLoaded();
    void pageFailed();
};

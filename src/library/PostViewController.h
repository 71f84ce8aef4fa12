#pragma once

#include <QWidget>

class PageWebView;
class QProgressBar;

// The article window's page: shows the article chosen in the article list
// (currentArticleUrl). Links open in the same view.
class PostViewController final : public QWidget {
    Q_OBJECT
public:
    explicit PostViewController(QWidget *parent = nullptr);

public slots:
    // Loads currentArticleUrl, replacing the page shown; nothing when it is empty.
    void loadArticle();
    void appleInterfaceThemeChanged();

private:
    void applyAppearance(bool dark);

    PageWebView *m_webView = nullptr;
    QProgressBar *m_progressView = nullptr;
};

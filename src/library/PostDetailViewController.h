#pragma once

#include <QWidget>

class PageWebView;
class QLabel;
class QProgressBar;
class QToolButton;

// An article page presented over another page: the title, a back button and the
// article. It goes away by its back button and on every tool switch ("dissVC").
class PostDetailViewController final : public QWidget {
    Q_OBJECT
public:
    explicit PostDetailViewController(QWidget *parent = nullptr);

public slots:
    void closeSeque();
    void dissVC();
    void appleInterfaceThemeChanged();

signals:
    void dismissed();

private:
    void applyAppearance(bool dark);
    void dismiss();

    PageWebView *m_webView = nullptr;
    QLabel *m_titleTextField = nullptr;
    QProgressBar *m_progressView = nullptr;
    QToolButton *m_backButton = nullptr;
};

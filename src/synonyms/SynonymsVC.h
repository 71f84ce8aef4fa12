#pragma once

#include <QUrl>
#include <QWidget>

class OutlineButton;
class PageWebView;
class QProgressBar;

// The synonyms window's page: a thin frame around the local synonyms page of the
// interface language, which looks words up in the rewrite service itself.
class SynonymsVC final : public QWidget {
    Q_OBJECT
public:
    explicit SynonymsVC(QWidget *parent = nullptr);

    // "synonyms" for "cn", "synonymscht" for "hant", "synonymsen" otherwise.
    static QString pageName(const QString &interfaceLanguage);
    // The page's resource address with the rewrite service's base address as "service";
    // empty when the page is not in the resources.
    static QUrl pageAddress(const QString &interfaceLanguage);

public slots:
    void pasteAction();
    void appleInterfaceThemeChanged();

private:
    void loadPage();
    void applyAppearance(bool dark);

    PageWebView *m_webView = nullptr;
    QProgressBar *m_progressView = nullptr;
    OutlineButton *m_pasteButton = nullptr;
};

#pragma once

#include <QRect>
#include <QWidget>

#include <memory>

class QWebEngineView;

// A plain view holding a web view made on first use. Made in code with a frame it
// loads the word cloud page into a web view it does not show; the form placed in a
// layout shows its web view and loads the root page of the maker's web site.
class EChartView final : public QWidget {
    Q_OBJECT
public:
    // The layout form.
    explicit EChartView(QWidget *parent = nullptr);
    // The code form.
    EChartView(const QRect &frame, QWidget *parent);
    ~EChartView() override;

    QWebEngineView *webView();
    // https://<site>/ ; empty when no site is configured.
    static QUrl siteRootUrl();

private:
    QWebEngineView *createWebView(QWidget *parent);

    bool m_shown = true;
    QWebEngineView *m_webView = nullptr;
    std::unique_ptr<QWebEngineView> m_hiddenWebView;
};

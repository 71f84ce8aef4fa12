/*
 * Owns one web view, made on the first call to webView(); m_shown decides where it lives. The
 * layout form puts that view in its layout and loads the site root if one is configured. The frame
 * form sets m_shown false first, so its view has no parent, is owned by m_hiddenWebView and is
 * only resized to this widget.
 */
#include "charts/EChartView.h"

#include "charts/ChartWebPage.h"
#include "service/ServiceConfig.h"

#include <QVBoxLayout>
#include <QWebEngineView>

EChartView::EChartView(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(webView());
    if (const QUrl root = siteRootUrl(); root.isValid())
        webView()->load(root);
}

EChartView::EChartView(const QRect &frame, QWidget *parent) : QWidget(parent), m_shown(false)
{
    setGeometry(frame);
    webView()->load(QUrl(QStringLiteral("qrc:/charts/wordcloud.html")));
}

EChartView::~EChartView() = default;

QUrl EChartView::siteRootUrl()
{
    QUrl url = ServiceConfig::baseUrl(ServiceConfig::Endpoint::Site);
    if (url.isEmpty())
        return {};
    // Scheme and path are overwritten; the host and port stay.
    url.setScheme(QStringLiteral("https"));
    url.setPath(QStringLiteral("/"));
    return url;
}

QWebEngineView *EChartView::webView()
{
    if (m_webView)
        return m_webView;
    if (m_shown) {
        m_webView = createWebView(this);
    } else {
        m_hiddenWebView.reset(createWebView(nullptr));
        m_webView = m_hiddenWebView.get();
        m_webView->resize(size());
    }
    return m_webView;
}

QWebEngineView *EChartView::createWebView(QWidget *parent)
{
    auto *view = new QWebEngineView(parent);
    view->setPage(new ChartWebPage(view));
    return view;
}

#include "charts/ChartWebView.h"

#include "charts/ChartWebPage.h"
#include "core/AfterFirstPaint.h"
#include "core/Appearance.h"
#include "core/Localisation.h"
#include "core/SharedValues.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QChildEvent>
#include <QFile>
#include <QLoggingCategory>
#include <QPointer>
#include <QWheelEvent>

Q_LOGGING_CATEGORY(chartViewLog, "quorvane.charts.view")

ChartWebView::ChartWebView(const QString &pageName, QWidget *parent)
    : QWebEngineView(parent), m_pageName(pageName)
{
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QWebEngineView::loadFinished, this, &ChartWebView::pageLoaded);
}

void ChartWebView::start()
{
    connect(&Appearance::instance(), &Appearance::themeChanged, this,
            &ChartWebView::appleInterfaceThemeChanged);
    m_isDarkMode = Appearance::instance().recordLaunchCheck();
    // Starting the web engine takes about a second: the window paints first. A shown web view
    // makes its page at once, so until then the view waits hidden, keeping its place.
    const bool waitsHidden = AfterFirstPaint::isHolding();
    const QSizePolicy policy = sizePolicy();
    if (waitsHidden) {
        QSizePolicy keepingPlace = policy;
        keepingPlace.setRetainSizeWhenHidden(true);
        setSizePolicy(keepingPlace);
        hide();
    }
    AfterFirstPaint::run(this, [this, waitsHidden, policy] {
        setPage(new ChartWebPage(this));
        m_pageMade = true;
        loadChartPage();
        applyAppearance(m_isDarkMode);
        if (waitsHidden) {
            setSizePolicy(policy);
            show();
        }
    });
}

QUrl ChartWebView::pageUrl(const QString &pageName, const QString &language, const Captions &captions)
{
    // Every value fully percent-encoded: the page's query parser would read a bare "+" as a
    // space and a bare "&" or "#" as the end of the value.
    const auto item = [](const char *key, const QString &value) {
        return QByteArray(key) + '=' + QUrl::toPercentEncoding(value);
    };
    const QByteArrayList items = {item("lang", language), item("title", captions.title),
                                  item("empty", captions.empty)};
    QUrl url(QStringLiteral("qrc:/charts/") + pageName + QStringLiteral(".html"));
    url.setQuery(QString::fromLatin1(items.join('&')), QUrl::StrictMode);
    return url;
}

void ChartWebView::loadChartPage()
{
    // A missing page loads nothing; the view stays blank and later calls fail quietly.
    if (!QFile::exists(QStringLiteral(":/charts/") + m_pageName + QStringLiteral(".html"))) {
        qCWarning(chartViewLog) << "chart page missing:" << m_pageName;
        return;
    }
    load(pageUrl(m_pageName, Localisation::currentTable(), captions()));
}

void ChartWebView::evaluate(const QString &call, ScriptEvaluation::Completion completion)
{
    if (!m_pageMade) {
        // The page is made after the first paint; its load replays the last data call.
        const ScriptResult notRun{false, {}, QStringLiteral("the chart page is not made yet")};
        if (completion)
            completion(notRun);
        emit scriptFinished(call, notRun);
        return;
    }
    // The engine may still answer while the view is being torn down.
    QPointer<ChartWebView> self(this);
    ScriptEvaluation::run(page(), call,
                          [self, call, completion = std::move(completion)](const ScriptResult &r) {
                              if (!self)
                                  return;
                              if (completion)
                                  completion(r);
                              emit self->scriptFinished(call, r);
                          });
}

void ChartWebView::evaluateLogged(const QString &call)
{
    evaluate(call, [](const ScriptResult &r) {
        const QString text = r.ok ? r.value.toString() : r.error;
        if (!text.isEmpty())
            qCInfo(chartViewLog).noquote() << text;
    });
}

void ChartWebView::pageLoaded(bool ok)
{
    if (!ok)
        return;
    evaluate(QStringLiteral("document.body.setAttribute('oncontextmenu', 'event.preventDefault();');"));
    if (m_htmlCall)
        evaluateLogged(*m_htmlCall);
    setAppearance(SharedValues::instance().isDarkAppearance());
}

void ChartWebView::appleInterfaceThemeChanged()
{
    setAppearance(Appearance::instance().recordSettingsCheck());
}

void ChartWebView::setAppearance(bool dark)
{
    m_isDarkMode = dark;
    applyAppearance(dark);
}

bool ChartWebView::event(QEvent *event)
{
    // The web engine draws and takes input in a child widget; its wheel events are
    // caught there before the page would scroll.
    if (event->type() == QEvent::ChildAdded) {
        auto *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType())
            child->installEventFilter(this);
    }
    return QWebEngineView::event(event);
}

bool ChartWebView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel && watched->isWidgetType()) {
        forwardWheel(static_cast<QWheelEvent *>(event));
        return true;
    }
    return QWebEngineView::eventFilter(watched, event);
}

void ChartWebView::wheelEvent(QWheelEvent *event)
{
    forwardWheel(event);
}

void ChartWebView::forwardWheel(QWheelEvent *event)
{
    event->accept();
    QWidget *ancestor = parentWidget();
    while (ancestor && !qobject_cast<QAbstractScrollArea *>(ancestor))
        ancestor = ancestor->parentWidget();
    auto *area = qobject_cast<QAbstractScrollArea *>(ancestor);
    if (!area)
        return; // nothing encloses the chart: the scroll is dropped
    QWidget *viewport = area->viewport();
    const QPointF position = viewport->mapFromGlobal(event->globalPosition());
    QWheelEvent forwarded(position, event->globalPosition(), event->pixelDelta(), event->angleDelta(),
                          event->buttons(), event->modifiers(), event->phase(), event->inverted(),
                          event->source());
    QApplication::sendEvent(viewport, &forwarded);
}

#pragma once

#include "charts/ChartWebView.h"

#include <QJsonObject>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QStringList>

// Reads a chart page's own state back in tests: script results, the page state
// (window.__chartState) and every piece of text the chart drew with its box
// (window.__chartLayout()).
namespace ChartPageProbe {
struct DrawnText {
    QString text;
    QRectF box;
};

// Evaluates a call and waits for its result (an error result after 10 s).
ScriptResult evaluateNow(ChartWebView *view, const QString &call);
QJsonObject chartState(ChartWebView *view);
// The drawn texts; `pageSize` receives the page's size in CSS pixels.
QList<DrawnText> drawnTexts(ChartWebView *view, QSize *pageSize = nullptr);
// Texts that leave the page, cover one another (a pixel of anti-aliasing aside) or
// were elided ("…").
QStringList layoutFaults(const QList<DrawnText> &texts, const QSize &page);
} // namespace ChartPageProbe

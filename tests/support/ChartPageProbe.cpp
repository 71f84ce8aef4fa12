/*
 * Runs scripts in a chart page and turns their results into data tests can compare. evaluateNow
 * waits on the event loop for one result. chartState and drawnTexts build on it by parsing the
 * JSON string the script returns. layoutFaults checks the boxes drawnTexts returns.
 */
#include "ChartPageProbe.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <optional>

namespace ChartPageProbe {
ScriptResult evaluateNow(ChartWebView *view, const QString &call)
{
    std::optional<ScriptResult> result;
    // The callback fills result; qWaitFor keeps the event loop running until it does or 10000 ms
    // pass.
    view->evaluate(call, [&result](const ScriptResult &r) { result = r; });
    (void)QTest::qWaitFor([&result] { return result.has_value(); }, 10000);
    // With no answer in time, the result is a failure carrying "no answer".
    return result.value_or(ScriptResult{false, {}, QStringLiteral("no answer")});
}

QJsonObject chartState(ChartWebView *view)
{
    const ScriptResult r = evaluateNow(view, QStringLiteral("JSON.stringify(window.__chartState)"));
    // A failed call or text that is not JSON parses to an empty object.
    return QJsonDocument::fromJson(r.value.toString().toUtf8()).object();
}

QList<DrawnText> drawnTexts(ChartWebView *view, QSize *pageSize)
{
    const ScriptResult r = evaluateNow(view, QStringLiteral("JSON.stringify(window.__chartLayout())"));
    const QJsonObject layout = QJsonDocument::fromJson(r.value.toString().toUtf8()).object();
    if (pageSize)
        *pageSize = QSize(layout["width"].toInt(), layout["height"].toInt());
    QList<DrawnText> texts;
    for (const QJsonValue &value : layout["texts"].toArray()) {
        const QJsonObject t = value.toObject();
        texts.append({t["text"].toString(), QRectF(t["x"].toDouble(), t["y"].toDouble(),
                                                   t["width"].toDouble(), t["height"].toDouble())});
    }
    return texts;
}

QStringList layoutFaults(const QList<DrawnText> &texts, const QSize &page)
{
    QStringList faults;
    // The page grown by one pixel on each side, so text touching an edge still counts as on the
    // page.
    const QRectF bounds = QRectF(QPointF(0, 0), QSizeF(page)).adjusted(-1, -1, 1, 1);
    for (int i = 0; i < texts.size(); ++i) {
        if (texts[i].text.contains(QChar(0x2026)))
            faults << QStringLiteral("'%1' is elided").arg(texts[i].text);
        if (!bounds.contains(texts[i].box))
            faults << QStringLiteral("'%1' leaves the page").arg(texts[i].text);
        for (int j = i + 1; j < texts.size(); ++j) {
            // Both boxes shrink by a pixel per side first, and each pair is tested once. For
            // example, x ranges 0–10 and 8–20 become 1–9 and 9–19, which do not intersect, so no
            // fault is reported.
            const QRectF overlap = texts[i].box.adjusted(1, 1, -1, -1) & texts[j].box.adjusted(1, 1, -1, -1);
            if (!overlap.isEmpty())
                faults << QStringLiteral("'%1' covers '%2'").arg(texts[i].text, texts[j].text);
        }
    }
    return faults;
}
} // namespace ChartPageProbe

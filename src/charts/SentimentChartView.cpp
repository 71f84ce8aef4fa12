/*
 * Draws the sentiment chart from the last kept analysis, or from empty data before any analysis;
 * each call is built for the current dark flag.
 */
#include "charts/SentimentChartView.h"

#include "core/Localisation.h"

SentimentChartView::SentimentChartView(QWidget *parent) : ChartWebView(QStringLiteral("sentiment"), parent)
{
    start();
}

ChartWebView::Captions SentimentChartView::captions() const
{
    return {L("chartSentimentTitle"), L("chartSentimentEmpty")};
}

QString SentimentChartView::callFor(bool dark) const
{
    return m_last ? ChartScripts::sentimentRedrawCall(m_last->chartData, m_last->domchartData, dark)
                  : ChartScripts::sentimentRedrawCall({}, {}, dark);
}

void SentimentChartView::showSentiment(const ChartScripts::Sentiment &sentiment)
{
    m_last = sentiment;
    const QString call = callFor(isDarkMode());
    setHtmlCall(call);
    evaluateLogged(call);
}

void SentimentChartView::applyAppearance(bool dark)
{
    const QString call = callFor(dark);
    // Before any analysis the empty redraw runs but is not stored, so htmlCall stays unset until
    // showSentiment; each appearance pass still draws the empty chart.
    if (m_last)
        setHtmlCall(call);
    evaluateLogged(call);
}

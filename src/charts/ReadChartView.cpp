/*
 * Draws the readability gauge from the kept result, or the placeholder gauge before any result.
 * showScore and each appearance change build the call for the current dark flag and store it for
 * replay after a page load.
 */
#include "charts/ReadChartView.h"

#include "charts/ChartScripts.h"
#include "core/Localisation.h"

ReadChartView::ReadChartView(QWidget *parent) : ChartWebView(QStringLiteral("gauge"), parent)
{
    start();
}

ChartWebView::Captions ReadChartView::captions() const
{
    return {L("chartReadabilityTitle"), {}};
}

QString ReadChartView::callFor(bool dark) const
{
    return m_result ? ChartScripts::readabilityGaugeCall(m_result->score, m_result->chineseForm, dark)
                    : ChartScripts::placeholderGaugeCall(dark);
}

void ReadChartView::showScore(std::optional<float> score, bool chineseForm)
{
    m_result = Result{score, chineseForm};
    const QString call = callFor(isDarkMode());
    setHtmlCall(call);
    evaluateLogged(call);
}

void ReadChartView::applyAppearance(bool dark)
{
    const QString call = callFor(dark);
    setHtmlCall(call);
    evaluateLogged(call);
}

/*
 * Sets up the word cloud view. An appearance change sends only the appearance call, with no stored
 * data call and no logging of its result.
 */
#include "charts/WordCloudChartView.h"

#include "charts/ChartScripts.h"
#include "core/Localisation.h"

WordCloudChartView::WordCloudChartView(QWidget *parent) : ChartWebView(QStringLiteral("wordcloud"), parent)
{
    start();
}

ChartWebView::Captions WordCloudChartView::captions() const
{
    return {L("chartWordCloudTitle"), L("chartWordCloudEmpty")};
}

void WordCloudChartView::applyAppearance(bool dark)
{
    evaluate(ChartScripts::wordCloudAppearanceCall(dark));
}

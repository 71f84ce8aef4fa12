#include "charts/WordCloudChartView.h"

#include "charts/ChartScripts.h"

WordCloudChartView::WordCloudChartView(QWidget *parent)
    : ChartWebView(
          {QStringLiteral("wordcloud"), QStringLiteral("wordcloudcht"), QStringLiteral("wordclouden")},
          parent)
{
    start();
}

void WordCloudChartView::applyAppearance(bool dark)
{
    evaluate(ChartScripts::wordCloudAppearanceCall(dark));
}

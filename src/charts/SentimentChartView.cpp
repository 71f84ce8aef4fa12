#include "charts/SentimentChartView.h"

#include "core/SharedValues.h"
#include "charts/ChartScripts.h"

SentimentChartView::SentimentChartView(QWidget *parent)
    : ChartWebView({QStringLiteral("sentment"), QStringLiteral("sentmentcht"), QStringLiteral("sentmenten")},
                   parent)
{
    start();
}

void SentimentChartView::applyAppearance(bool dark)
{
    const SharedValues &values = SharedValues::instance();
    evaluateLogged(ChartScripts::sentimentRedrawCall(values.lastSentimentChartData,
                                                     values.lastSentimentDomchartData, dark));
}

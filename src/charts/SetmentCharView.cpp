/*
 * On each appearance change, redraws the sentiment chart in the given appearance from the data
 * last kept in SharedValues; the view keeps no data of its own.
 */
#include "charts/SetmentCharView.h"

#include "app/SharedValues.h"
#include "charts/ChartScripts.h"

SetmentCharView::SetmentCharView(QWidget *parent)
    : ChartWebView({QStringLiteral("sentment"), QStringLiteral("sentmentcht"), QStringLiteral("sentmenten")},
                   parent)
{
    start();
}

void SetmentCharView::applyAppearance(bool dark)
{
    const SharedValues &values = SharedValues::instance();
    evaluateLogged(ChartScripts::sentimentRedrawCall(values.lastSentimentChartData,
                                                     values.lastSentimentDomchartData, dark));
}

#include "charts/ReadChartView.h"

#include "charts/ChartScripts.h"

ReadChartView::ReadChartView(QWidget *parent)
    : ChartWebView({QStringLiteral("read"), QStringLiteral("readcht"), QStringLiteral("readen")}, parent)
{
    start();
}

void ReadChartView::applyAppearance(bool dark)
{
    const QString call = ChartScripts::placeholderGaugeCall(dark);
    setHtmlCall(call);
    evaluateLogged(call);
}

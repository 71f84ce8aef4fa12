#pragma once

#include "charts/ChartWebView.h"

// The sentiment chart ("sentment", "sentmentcht", "sentmenten"). Every appearance
// change redraws the last analysis' data, or the empty chart before any.
class SentimentChartView final : public ChartWebView {
    Q_OBJECT
public:
    explicit SentimentChartView(QWidget *parent = nullptr);

protected:
    void applyAppearance(bool dark) override;
};

#pragma once

#include "charts/ChartWebView.h"

// The word cloud (page "wordcloud"). An appearance
// change only recolours the words already drawn.
class WordCloudChartView final : public ChartWebView {
    Q_OBJECT
public:
    explicit WordCloudChartView(QWidget *parent = nullptr);

protected:
    void applyAppearance(bool dark) override;
    Captions captions() const override;
};

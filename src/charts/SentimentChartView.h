#pragma once

#include "charts/ChartScripts.h"
#include "charts/ChartWebView.h"

#include <optional>

// The sentiment chart (page "sentiment"). It keeps the shares it last drew: every appearance change and
// every reload of the page redraws them in the current appearance, or the empty chart
// before any analysis.
class SentimentChartView final : public ChartWebView {
    Q_OBJECT
public:
    explicit SentimentChartView(QWidget *parent = nullptr);

    // Draws an analysis' shares and keeps them.
    void showSentiment(const ChartScripts::Sentiment &sentiment);
    // The shares last drawn, if any.
    const std::optional<ChartScripts::Sentiment> &lastSentiment() const { return m_last; }

protected:
    void applyAppearance(bool dark) override;
    Captions captions() const override;

private:
    QString callFor(bool dark) const;

    std::optional<ChartScripts::Sentiment> m_last;
};

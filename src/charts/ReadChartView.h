#pragma once

#include "charts/ChartWebView.h"

#include <optional>

// The readability gauge (page "gauge"). Before the first result it
// shows the placeholder gauge; after it, every appearance change and every reload of
// the page redraws the last result in the new appearance.
class ReadChartView final : public ChartWebView {
    Q_OBJECT
public:
    explicit ReadChartView(QWidget *parent = nullptr);

    // Draws a readability result (a missing score as the answer gave it) and keeps it.
    void showScore(std::optional<float> score, bool chineseForm);

protected:
    void applyAppearance(bool dark) override;
    Captions captions() const override;

private:
    struct Result {
        std::optional<float> score;
        bool chineseForm = false;
    };
    QString callFor(bool dark) const;

    std::optional<Result> m_result;
};

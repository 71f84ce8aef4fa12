#pragma once

#include "charts/ChartWebView.h"

// The readability gauge ("read", "readcht", "readen"). Every appearance change
// shows the placeholder gauge and keeps it as the call to replay.
class ReadChartView final : public ChartWebView {
    Q_OBJECT
public:
    explicit ReadChartView(QWidget *parent = nullptr);

protected:
    void applyAppearance(bool dark) override;
};

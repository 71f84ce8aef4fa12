#pragma once

#include <QObject>
#include <QTimer>

#include <array>

// The four progress values of a run (summary, sentiment, word cloud, readability),
// each with its own repeating 0.5 s timer. Every tick of any running timer
// advances all four values (countTime), so they wrap at 100 faster while more
// panes are waiting.
class AnalysisProgress final : public QObject {
    Q_OBJECT
public:
    enum Pane { summary = 0, sentiment = 1, wordCloud = 2, read = 3 };
    static constexpr int intervalMs = 500;

    explicit AnalysisProgress(QObject *parent = nullptr);

    // Value 0, timer started and fired once at once.
    void startPane(Pane pane);
    void stopPane(Pane pane);
    void stopAll();
    bool isRunning(Pane pane) const { return m_timers[pane]->isActive(); }
    double value(Pane pane) const { return m_values[pane]; }

    // The shared tick: +1 summary, +5 sentiment, +5 word cloud, +2 readability;
    // a value that reaches 100 becomes 0.
    void countTime();

signals:
    void valuesChanged();

private:
    std::array<double, 4> m_values{};
    std::array<QTimer *, 4> m_timers{};
};

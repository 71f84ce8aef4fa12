/*
 * Keeps four progress values moving on repeating timers. startPane resets one value and starts its
 * timer, and each tick of any running timer advances all four together.
 */
#include "analysis/AnalysisProgress.h"

AnalysisProgress::AnalysisProgress(QObject *parent) : QObject(parent)
{
    for (QTimer *&timer : m_timers) {
        // The timers are children of this object, so Qt deletes them with it.
        timer = new QTimer(this);
        timer->setInterval(intervalMs);
        connect(timer, &QTimer::timeout, this, &AnalysisProgress::countTime);
    }
}

void AnalysisProgress::startPane(Pane pane)
{
    m_values[pane] = 0;
    m_timers[pane]->start();
    countTime();
}

void AnalysisProgress::stopPane(Pane pane)
{
    m_timers[pane]->stop();
}

void AnalysisProgress::stopAll()
{
    for (QTimer *timer : m_timers)
        timer->stop();
}

void AnalysisProgress::countTime()
{
    static constexpr double steps[4] = {1, 5, 5, 2};
    for (int i = 0; i < 4; ++i) {
        m_values[i] += steps[i];
        // Example: sentiment at 95 plus 5 reaches 100 and restarts at 0.
        if (m_values[i] >= 100)
            m_values[i] = 0;
    }
    emit valuesChanged();
}

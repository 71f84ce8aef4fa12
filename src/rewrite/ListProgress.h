#pragma once

#include <QObject>

class QTimer;

// The two paced values of the list page: the run indicator and the readability
// indicator, each with its own repeating 0.5 s timer. Every tick of either timer
// advances both values (+1 run, +2 readability), so they move twice as fast while
// both wait.
class ListProgress final : public QObject {
    Q_OBJECT
public:
    static constexpr int intervalMs = 500;

    explicit ListProgress(QObject *parent = nullptr);

    // Restarts the run timer and ticks once at once.
    void startRun();
    void stopRun();
    // Value 0, restarts the readability timer and ticks once at once.
    void startRead();
    void stopRead();

    bool isRunPaced() const;
    bool isReadPaced() const;
    double rewriteValue() const { return m_rewriteValue; }
    double readValue() const { return m_readValue; }

    // The shared tick; a value that reaches exactly 100 becomes 0.
    void coutTime();

signals:
    void valuesChanged(double rewriteValue, double readValue);

private:
    double m_rewriteValue = 0;
    double m_readValue = 0;
    QTimer *m_rewriteTimer;
    QTimer *m_readTimer;
};

#pragma once

#include <QObject>

class QWidget;

// For start-up benchmarks: once the window has painted its first frame, prints the time since
// the process started and ends it at once (no teardown in the figure).
class FirstPaintProbe final : public QObject {
    Q_OBJECT
public:
    static void watch(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FirstPaintProbe(QObject *parent);
    bool m_painted = false;
};

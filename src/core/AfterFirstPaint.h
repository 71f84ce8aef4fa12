#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Work that must not delay the main window's first paint (web views and their pages, windows
// kept for later). The shell holds the work while it makes the window and until the window has
// painted once; with nothing held (tests, tools) the work runs at once, as if never deferred.
class AfterFirstPaint final : public QObject {
    Q_OBJECT
public:
    // Runs `work` after the first paint of the held window, or at once when none is held.
    // Nothing runs once `context` is gone.
    static void run(QObject *context, std::function<void()> work);
    // Holds every later `run` until released.
    static void hold();
    // Releases the held work once `window` has painted and that frame has been flushed.
    static void releaseWhenPainted(QWidget *window);
    static bool isHolding();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit AfterFirstPaint(QObject *parent);
    static void release();
};

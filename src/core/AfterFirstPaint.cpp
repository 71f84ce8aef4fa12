#include "core/AfterFirstPaint.h"

#include <QEvent>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace {
struct HeldWork {
    QPointer<QObject> context;
    std::function<void()> work;
};

bool holding = false;

QList<HeldWork> &heldWork()
{
    static QList<HeldWork> queue;
    return queue;
}
} // namespace

AfterFirstPaint::AfterFirstPaint(QObject *parent) : QObject(parent) {}

void AfterFirstPaint::run(QObject *context, std::function<void()> work)
{
    if (!holding) {
        work();
        return;
    }
    heldWork().append({context, std::move(work)});
}

void AfterFirstPaint::hold()
{
    holding = true;
}

void AfterFirstPaint::releaseWhenPainted(QWidget *window)
{
    if (holding)
        window->installEventFilter(new AfterFirstPaint(window));
}

bool AfterFirstPaint::isHolding()
{
    return holding;
}

bool AfterFirstPaint::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        // Queued: the painted frame reaches the screen before the held work starts.
        QTimer::singleShot(0, this, [this] {
            release();
            deleteLater();
        });
    }
    return QObject::eventFilter(watched, event);
}

void AfterFirstPaint::release()
{
    holding = false;
    // Work may hold more work (a page made late makes its views): it runs at once now.
    const QList<HeldWork> queue = std::exchange(heldWork(), {});
    for (const HeldWork &held : queue) {
        if (held.context)
            held.work();
    }
}

/*
 * Paces run and read progress values with one timer each; a tick from either timer advances both
 * values and emits them together.
 */
#include "rewrite/ListProgress.h"

#include <QTimer>

namespace {
// Wraps only on exactly 100: 99 + 1 gives 0, and steps of 2 from 0 reach 98 + 2 and wrap.
double advanced(double value, double step)
{
    const double next = value + step;
    return next == 100 ? 0 : next;
}
} // namespace

ListProgress::ListProgress(QObject *parent)
    : QObject(parent), m_rewriteTimer(new QTimer(this)), m_readTimer(new QTimer(this))
{
    for (QTimer *timer : {m_rewriteTimer, m_readTimer}) {
        timer->setInterval(intervalMs);
        connect(timer, &QTimer::timeout, this, &ListProgress::coutTime);
    }
}

void ListProgress::startRun()
{
    m_rewriteTimer->start();
    // Ticks at once rather than after the first interval.
    coutTime();
}

void ListProgress::stopRun()
{
    m_rewriteTimer->stop();
}

void ListProgress::startRead()
{
    // Restarts from 0 so the steps of 2 land on 100.
    m_readValue = 0;
    m_readTimer->start();
    coutTime();
}

void ListProgress::stopRead()
{
    m_readTimer->stop();
}

bool ListProgress::isRunPaced() const
{
    return m_rewriteTimer->isActive();
}

bool ListProgress::isReadPaced() const
{
    return m_readTimer->isActive();
}

void ListProgress::coutTime()
{
    m_rewriteValue = advanced(m_rewriteValue, 1);
    m_readValue = advanced(m_readValue, 2);
    emit valuesChanged(m_rewriteValue, m_readValue);
}

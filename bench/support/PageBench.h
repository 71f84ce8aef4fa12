#pragma once

#include "ProcessMemory.h"

#include "core/Alerts.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QtTest/QTest>

#include <cstdio>
#include <functional>
#include <optional>

// What the page benchmarks share: an alert recorder that tells a failed run from a
// finished one, the press-to-result timing, and the process's memory.
namespace PageBench {

class CountingAlerts final : public Alerts {
public:
    void showAlert(const QString &messageKey, const QString &informativeKey) override
    {
        ++shown;
        std::fprintf(stderr, "alert: %s / %s\n", qPrintable(messageKey), qPrintable(informativeKey));
    }
    int shown = 0;
};

// Seconds from `press` until `done` holds, with the event loop running; nothing when an
// alert showed first or `timeoutMs` passed.
inline std::optional<double> timeToResult(const CountingAlerts &alerts, const std::function<void()> &press,
                                          const std::function<bool()> &done, int timeoutMs = 60000)
{
    const int alertsBefore = alerts.shown;
    QElapsedTimer timer;
    timer.start();
    press();
    const bool finished = QTest::qWaitFor([&] { return done() || alerts.shown != alertsBefore; }, timeoutMs);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (!finished || alerts.shown != alertsBefore)
        return std::nullopt;
    return seconds;
}

// The memory counters after a page's runs: the whole process tree (web engine helpers
// included) and the app process alone.
inline void reportMemory(benchmark::State &state)
{
    QTest::qWait(1000);
    int processes = 0;
    state.counters["pss_total_MB"] = ProcessMemory::totalPssMegabytes(&processes);
    state.counters["processes"] = processes;
    state.counters["pss_app_MB"] = ProcessMemory::pssMegabytes(QCoreApplication::applicationPid());
}

} // namespace PageBench

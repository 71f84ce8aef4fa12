#pragma once

#include "NamedChild.h"
#include "ProcessMemory.h"

#include "charts/WebEngineStartup.h"
#include "core/Alerts.h"
#include "shell/EmbeddedEngine.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QtTest/QTest>

#include <cstdio>
#include <functional>
#include <optional>

// What the page benchmarks share: the app's start with its embedded engine, an alert
// recorder that tells a failed run from a finished one, the press-to-result timing, and
// the process's memory.
namespace PageBench {

// How often waitInEventLoop checks its condition: the resolution of the timings.
constexpr int checkIntervalMs = 2;

class CountingAlerts final : public Alerts {
public:
    void showAlert(const QString &messageKey, const QString &informativeKey) override
    {
        ++shown;
        std::fprintf(stderr, "alert: %s / %s\n", qPrintable(messageKey), qPrintable(informativeKey));
    }
    int shown = 0;
};

// The process as the app starts it: the web engine configured, `alerts` installed and
// the embedded engine serving. Lives for the whole of main().
class AppProcess {
public:
    AppProcess(int &argc, char **argv, Alerts &alerts) : m_app(argc, argv)
    {
        Alerts::install(&alerts);
        m_engineStarted = m_engine.startIfNeeded();
        if (!m_engineStarted)
            std::fprintf(stderr, "the embedded engine did not start\n");
    }

    bool engineStarted() const { return m_engineStarted; }

    // Runs the benchmarks named on the command line.
    static int runBenchmarks(int argc, char **argv)
    {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    }

private:
    // Before the application object, as the app does.
    static bool configureWebEngine()
    {
        WebEngineStartup::configure();
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        return true;
    }

    bool m_webEngineConfigured = configureWebEngine();
    QApplication m_app;
    EmbeddedEngine m_engine;
    bool m_engineStarted = false;
};

// Runs the event loop as the app does (blocked until something happens, not
// sleeping between passes) until `done` holds or `timeoutMs` passes; `done` is
// checked every few milliseconds. QTest::qWaitFor sleeps 10 ms between passes, which
// starves the web engine's message pump on the main thread: every hop between the
// app, the browser side and a page then waits, and a page round trip that takes
// 30 ms in the app measured close to a second.
inline bool waitInEventLoop(const std::function<bool()> &done, int timeoutMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer check;
    check.setTimerType(Qt::PreciseTimer);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    check.start(checkIntervalMs);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

// Widgets are found by their object names, as the tests find them.
using ::namedChild;

// Seconds from `press` until `done` holds, with the event loop running; nothing when an
// alert showed first or `timeoutMs` passed.
inline std::optional<double> timeToResult(const CountingAlerts &alerts, const std::function<void()> &press,
                                          const std::function<bool()> &done, int timeoutMs = 60000)
{
    const int alertsBefore = alerts.shown;
    QElapsedTimer timer;
    timer.start();
    press();
    const bool finished = waitInEventLoop([&] { return done() || alerts.shown != alertsBefore; }, timeoutMs);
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

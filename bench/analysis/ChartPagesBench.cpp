// Load time of the chart pages in their views (page loaded and its script ready),
// and the time of one data call. Needs a display: run under xvfb-run.
#include "core/InterfaceLanguage.h"
#include "charts/ChartScripts.h"
#include "charts/ReadChartView.h"
#include "charts/SentimentChartView.h"
#include "charts/WebEngineStartup.h"
#include "charts/WordCloudChartView.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <memory>

namespace {
// Runs one script call in the view and waits up to 10 s for its callback, which stores the answer
// in a local optional; returns true only when an answer arrived within that time and reports ok,
// so a timeout and a failed script both give false.
bool evaluate(ChartWebView *view, const QString &call)
{
    std::optional<ScriptResult> result;
    view->evaluate(call, [&result](const ScriptResult &r) { result = r; });
    (void)QTest::qWaitFor([&result] { return result.has_value(); }, 10000);
    return result && result->ok;
}

template <typename View> void BM_PageLoad(benchmark::State &state)
{
    // Argument 0 selects the zh-Hans interface and any other argument English; it is set before
    // the loop so that every view built in the runs loads in that language.
    InterfaceLanguage::setPreferredLocalisationOverride(state.range(0) == 0 ? "zh-Hans" : "en");
    for (auto _ : state) {
        // The clock starts before the view is made, so a run covers construction, showing, the
        // page load and the script's first answer.
        QElapsedTimer timer;
        timer.start();
        auto view = std::make_unique<View>();
        view->resize(400, 300);
        view->show();
        QSignalSpy loaded(view.get(), &QWebEngineView::loadFinished);
        // Waits up to 20 s for loadFinished; a view that never loads ends the whole benchmark, not
        // just this run.
        if (!loaded.wait(20000)) {
            state.SkipWithError("the page did not load");
            return;
        }
        // Ready means: the page's own script answers.
        if (!evaluate(view.get(), "window.__chartState.ready")) {
            state.SkipWithError("the page's script did not run");
            return;
        }
        // Manual time is in seconds: for example 350,000,000 ns becomes 0.35 s, shown as 350 ms
        // under the millisecond unit.
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}

void BM_WordCloudCall(benchmark::State &state)
{
    // The page is loaded once, outside the timed loop, so each run measures only the data call.
    WordCloudChartView view;
    view.resize(400, 300);
    view.show();
    QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
    if (!loaded.wait(20000)) {
        state.SkipWithError("the page did not load");
        return;
    }
    QList<QPair<QString, qint64>> words;
    // range(0) words whose counts cycle through 1 to 7: word 0 gets 1, word 6 gets 7, word 8 gets
    // 2.
    for (int i = 0; i < state.range(0); ++i)
        words.append({QStringLiteral("关键词%1").arg(i), 1 + i % 7});
    // The call text is built once, so string building is left out of the timing.
    const QString call = ChartScripts::wordCloudCall(words, false);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (!evaluate(&view, call)) {
            state.SkipWithError("the call failed");
            return;
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}
} // namespace

BENCHMARK_TEMPLATE(BM_PageLoad, ReadChartView)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_TEMPLATE(BM_PageLoad, SentimentChartView)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_TEMPLATE(BM_PageLoad, WordCloudChartView)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_WordCloudCall)
    ->Arg(20)
    ->Arg(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

int main(int argc, char **argv)
{
    // The engine setup and AA_ShareOpenGLContexts must both come before the QApplication is
    // constructed, as Qt WebEngine needs the attribute set first.
    WebEngineStartup::configure(); // as the app does
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

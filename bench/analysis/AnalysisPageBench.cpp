// The Analyze tool against the embedded engine: time from pressing the analysis
// button to the summary shown, on 10,000 characters of Chinese and of English, and
// the memory of the process with the analysis page shown, web engine processes
// included. Needs a display: run under xvfb-run.
#include "analysis/AnalysisVC.h"
#include "analysis/LastAnalysis.h"
#include "core/Alerts.h"
#include "core/SharedValues.h"

#include "PageBench.h"
#include "SampleTexts.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest/QTest>

#include <cstdio>

namespace {
using PageBench::CountingAlerts;

AnalysisVC *g_page = nullptr;
QTextEdit *g_content = nullptr;
QTextEdit *g_summary = nullptr;
QPushButton *g_analysisButton = nullptr;
CountingAlerts g_alerts;

void runToSummary(benchmark::State &state, const QString &text)
{
    if (text.size() < 10000) {
        state.SkipWithError("sample text not found");
        return;
    }
    g_content->setPlainText(text);
    for (auto _ : state) {
        SharedValues::instance().setAnalysisLanguage(QStringLiteral("en"));
        g_summary->clear();
        const auto seconds = PageBench::timeToResult(
            g_alerts, [] { g_page->analysis(); }, // the button's action
            [] { return !g_summary->toPlainText().isEmpty(); });
        if (!seconds) {
            state.SkipWithError("the run did not end with a summary");
            return;
        }
        state.SetIterationTime(*seconds);
        // The English path is idle at the readability answer; wait for the page to settle.
        (void)QTest::qWaitFor([] { return g_analysisButton->isEnabled(); }, 5000);
    }
    state.counters["characters"] = double(text.size());
    state.counters["language"] =
        SharedValues::instance().analysisLanguage() == QLatin1String("zh_chs") ? 1 : 2;
}

void BM_PressToSummary_Chinese(benchmark::State &state)
{
    static const QString text = SampleTexts::chinese(10000);
    runToSummary(state, text);
}

void BM_PressToSummary_English(benchmark::State &state)
{
    static const QString text = SampleTexts::english(10000);
    runToSummary(state, text);
}

// Not a timing: the memory after the runs, with the page and its three chart pages shown.
void BM_MemoryWithAnalysisPage(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(g_page);
    PageBench::reportMemory(state);
}
} // namespace

BENCHMARK(BM_PressToSummary_Chinese)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PressToSummary_English)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MemoryWithAnalysisPage)->Iterations(1);

int main(int argc, char **argv)
{
    PageBench::AppProcess process(argc, argv, g_alerts);
    if (!process.engineStarted())
        return 1;
    LastAnalysis last;
    AnalysisVC page(last);
    page.resize(1280, 900);
    page.show();
    g_page = &page;
    g_content = page.findChild<QTextEdit *>(QStringLiteral("contentTextView"));
    g_summary = page.findChild<QTextEdit *>(QStringLiteral("summaryTextView"));
    g_analysisButton = page.findChild<QPushButton *>(QStringLiteral("analysisButton"));
    if (!g_content || !g_summary || !g_analysisButton)
        return 1;
    QTest::qWait(2000); // chart pages loaded

    return PageBench::AppProcess::runBenchmarks(argc, argv);
}

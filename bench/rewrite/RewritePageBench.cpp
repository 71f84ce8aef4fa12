// The rewrite tool against the embedded engine: time from pressing the run button to
// the rewritten text shown by the editor page, on 2,000 characters of English and of
// Chinese, and the memory of the process with the rewrite tool shown, web engine
// processes included. Needs a display: run under xvfb-run.
#include "PageBench.h"
#include "SampleTexts.h"

#include "core/Alerts.h"
#include "core/OutlineButton.h"
#include "core/SharedValues.h"
#include "core/ShortcutTextEdit.h"
#include "core/StringExtension.h"
#include "rewrite/ItemListViewController.h"
#include "rewrite/RewriteEditorView.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QtTest/QTest>

#include <cstdio>

namespace {
using PageBench::CountingAlerts;

ItemListViewController *g_page = nullptr;
CountingAlerts g_alerts;

void pressToRewritten(benchmark::State &state, const QString &text)
{
    if (text.size() < 2000) {
        state.SkipWithError("sample text not found");
        return;
    }
    g_page->leftTextView->setPlainText(text);
    const QString source = cleanText(text);
    for (auto _ : state) {
        // The editor page marks the source while it waits and the result once shown.
        QString marked;
        const auto connection =
            QObject::connect(g_page->rwriteVueView, &RewriteEditorView::readabilityRequested, g_page,
                             [&marked](const QString &t) { marked = t; });
        const auto seconds = PageBench::timeToResult(
            g_alerts, [] { g_page->modifyButton->click(); },
            [&] { return !marked.isEmpty() && marked != source; });
        QObject::disconnect(connection);
        if (!seconds) {
            state.SkipWithError("the run did not end with a rewritten text");
            return;
        }
        state.SetIterationTime(*seconds);
        QTest::qWait(300); // the readability answer settles before the next press
    }
    state.counters["characters"] = double(text.size());
}

// The first press also loads the rewriter's data in the engine.
void BM_FirstPressToRewritten(benchmark::State &state)
{
    static const QString text =
        SampleTexts::english(2000).mid(0, 1000) + SampleTexts::chinese(2000).mid(0, 1000);
    pressToRewritten(state, text);
}

void BM_PressToRewritten_English(benchmark::State &state)
{
    static const QString text = SampleTexts::english(2000);
    pressToRewritten(state, text);
}

void BM_PressToRewritten_Chinese(benchmark::State &state)
{
    static const QString text = SampleTexts::chinese(2000);
    pressToRewritten(state, text);
}

// Not a timing: the memory after the runs, with the rewrite tool shown.
void BM_MemoryWithRewriteTool(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(g_page);
    PageBench::reportMemory(state);
}
} // namespace

BENCHMARK(BM_FirstPressToRewritten)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PressToRewritten_English)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PressToRewritten_Chinese)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MemoryWithRewriteTool)->Iterations(1);

int main(int argc, char **argv)
{
    PageBench::AppProcess process(argc, argv, g_alerts);
    if (!process.engineStarted())
        return 1;
    SharedValues::instance().selectedPage = 1; // the rewrite tool
    ItemListViewController page;
    page.resize(1280, 900);
    page.show();
    g_page = &page;
    if (!QTest::qWaitFor([&] { return page.rwriteVueView->isLoadFinished(); }, 20000)) {
        std::fprintf(stderr, "the editor page did not load\n");
        return 1;
    }

    return PageBench::AppProcess::runBenchmarks(argc, argv);
}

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
#include "rewrite/ListRun.h"
#include "rewrite/RewriteEditorView.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWebEnginePage>
#include <QtTest/QTest>

#include <cstdio>

namespace {
using PageBench::CountingAlerts;

ItemListViewController *g_page = nullptr;
CountingAlerts g_alerts;

// Where the time of one press goes, in milliseconds, summed over the iterations.
// A native stamp ends the detection; the editor page's performance marks and the
// resource timing of its `/rewrite` fetch split the page's part; what is left is
// messaging: the hand-off call reaching the page, and the app learning of the new
// marked text (title change, then one script read).
struct Stages {
    double detection = 0;   // press -> language detected
    double pageToFetch = 0; // the page got the text -> its fetch started
    double fetch = 0;       // fetch started -> answer read (preflight and engine included)
    double render = 0;      // answer read -> marked result drawn
    double messaging = 0;   // the rest

    void report(benchmark::State &state) const
    {
        const double n = double(state.iterations());
        state.counters["detection_ms"] = detection / n;
        state.counters["page_to_fetch_ms"] = pageToFetch / n;
        state.counters["fetch_ms"] = fetch / n;
        state.counters["render_ms"] = render / n;
        state.counters["messaging_ms"] = messaging / n;
    }
};

// The page's marks and the timing of its last `/rewrite` fetch, as one JSON object.
const QString kPageTimeline = QStringLiteral(
    "(function(){var m={};performance.getEntriesByType('mark').forEach(function(e){m[e.name]=e.startTime;});"
    "var r=performance.getEntriesByType('resource').filter(function(e){return /\\/rewrite$/.test(e.name);})"
    ".pop();if(r){m.fetchStart=r.startTime;m.responseEnd=r.responseEnd;}return JSON.stringify(m);})()");

// Adds the page's part of one press; returns its length.
double addPageStages(Stages &stages)
{
    QString json;
    PageBench::namedChild<RewriteEditorView>(g_page, "rwriteVueView")
        ->page()
        ->runJavaScript(kPageTimeline, [&json](const QVariant &v) { json = v.toString(); });
    PageBench::waitInEventLoop([&json] { return !json.isEmpty(); }, 5000);
    const QJsonObject m = QJsonDocument::fromJson(json.toUtf8()).object();
    const auto at = [&m](const char *key) {
        return m.value(QLatin1String(key)).toDouble();
    };
    const double toFetch = at("fetchStart") - at("content-received");
    const double fetch = at("responseEnd") - at("fetchStart");
    const double render = at("rewrite-shown") - at("responseEnd");
    stages.pageToFetch += toFetch;
    stages.fetch += fetch;
    stages.render += render;
    return toFetch + fetch + render;
}

void pressToRewritten(benchmark::State &state, const QString &text)
{
    if (text.size() < 2000) {
        state.SkipWithError("sample text not found");
        return;
    }
    PageBench::namedChild<ShortcutTextEdit>(g_page, "leftTextView")->setPlainText(text);
    const QString source = cleanText(text);
    Stages stages;
    for (auto _ : state) {
        // The editor page marks the source while it waits and the result once shown.
        QString marked;
        QElapsedTimer clock;
        double detectedAt = 0;
        QObject context;
        QObject::connect(PageBench::namedChild<RewriteEditorView>(g_page, "rwriteVueView"),
                         &RewriteEditorView::readabilityRequested, &context,
                         [&marked](const QString &t) { marked = t; });
        QObject::connect(g_page->run(), &ListRun::handOffRequested, &context,
                         [&] { detectedAt = double(clock.nsecsElapsed()) / 1e6; });
        const auto seconds = PageBench::timeToResult(
            g_alerts,
            [&] {
                clock.start();
                PageBench::namedChild<OutlineButton>(g_page, "modifyButton")->click();
            },
            [&] { return !marked.isEmpty() && marked != source; });
        if (!seconds) {
            state.SkipWithError("the run did not end with a rewritten text");
            return;
        }
        state.SetIterationTime(*seconds);
        stages.detection += detectedAt;
        stages.messaging += *seconds * 1000 - detectedAt - addPageStages(stages);
        // The readability answer settles before the next press.
        PageBench::waitInEventLoop([] { return false; }, 300);
    }
    state.counters["characters"] = double(text.size());
    stages.report(state);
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
    SharedValues::instance().setSelectedPage(1); // the rewrite tool
    ItemListViewController page;
    page.resize(1280, 900);
    page.show();
    g_page = &page;
    if (!QTest::qWaitFor(
            [&] {
                return PageBench::namedChild<RewriteEditorView>(&page, "rwriteVueView")->isLoadFinished();
            },
            20000)) {
        std::fprintf(stderr, "the editor page did not load\n");
        return 1;
    }

    return PageBench::AppProcess::runBenchmarks(argc, argv);
}

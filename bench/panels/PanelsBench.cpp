// The summary and duplicate tools against the embedded engine: time from pressing the
// list page's run button to the summary shown (10,000 characters of English and of
// Chinese), and to the duplicate rows shown for a passage copied from one of our
// library's articles. Needs a display: run under xvfb-run.
#include "PageBench.h"
#include "SampleTexts.h"

#include "core/Localisation.h"
#include "core/OutlineButton.h"
#include "core/SharedValues.h"
#include "core/ShortcutTextEdit.h"
#include "panels/DetailViewController.h"
#include "panels/DuplicateTableCellView.h"
#include "panels/DuplicateViewController.h"
#include "rewrite/ItemListViewController.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QtTest/QTest>

#include <cstdio>

namespace {
using PageBench::CountingAlerts;

// These are set by `main` before any benchmark runs and are null until then; every benchmark body
// reads them.
ItemListViewController *g_list = nullptr;
DetailViewController *g_summary = nullptr;
DuplicateViewController *g_duplicate = nullptr;
CountingAlerts g_alerts;

// The list page in the panel layout of `tool` (2 summary, 3 duplicate), as the main
// window leaves it.
void selectTool(int tool)
{
    // Only the panel of the chosen tool is left visible, so the other tool's panel cannot satisfy
    // a wait.
    SharedValues &values = SharedValues::instance();
    values.setSelectedPage(tool);
    values.setListPanelMode(true);
    g_list->applyPanelLayout(L(tool == 2 ? "Summary" : "Duplicate"));
    g_summary->setVisible(tool == 2);
    g_duplicate->setVisible(tool == 3);
}

void pressToSummary(benchmark::State &state, const QString &text)
{
    // A sample under 10,000 characters means the text source came back short, so the run is
    // skipped, not timed.
    if (text.size() < 10000) {
        state.SkipWithError("sample text not found");
        return;
    }
    selectTool(2);
    // The input is set once, outside the loop, so every press in this benchmark runs on the same
    // text.
    PageBench::namedChild<ShortcutTextEdit>(g_list, "oterTextView")->setPlainText(text);
    const QString waiting = L("Summarygenerating");
    for (auto _ : state) {
        // Clearing first keeps the previous iteration's summary from ending this wait at once.
        PageBench::namedChild<QPlainTextEdit>(g_summary, "summaryTextView")->clear();
        const auto seconds = PageBench::timeToResult(
            g_alerts, [] { PageBench::namedChild<OutlineButton>(g_list, "modifyButton")->click(); },
            [&] {
                const QString shown =
                    PageBench::namedChild<QPlainTextEdit>(g_summary, "summaryTextView")->toPlainText();
                // The waiting string is also non-empty, so it must be ruled out; the check also
                // waits for the summarizing flag to drop.
                return !SharedValues::instance().isSummarizing() && !shown.isEmpty() && shown != waiting;
            });
        if (!seconds) {
            state.SkipWithError("the run did not end with a summary");
            return;
        }
        state.SetIterationTime(*seconds);
    }
    state.counters["characters"] = double(text.size());
}

void BM_PressToSummary_English(benchmark::State &state)
{
    // The static local builds the sample once, on the first run of this benchmark.
    static const QString text = SampleTexts::english(10000);
    pressToSummary(state, text);
}

void BM_PressToSummary_Chinese(benchmark::State &state)
{
    static const QString text = SampleTexts::chinese(10000);
    pressToSummary(state, text);
}

// The first paragraph of an English library article, as a user would copy it.
QString articlePassage(const QString &slug)
{
    QFile file(QStringLiteral(QUORVANE_SOURCE_DIR "/engine/library/articles/en/%1.md").arg(slug));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString markdown = QString::fromUtf8(file.readAll());
    // The search for the closing front-matter line starts at index 4, past the opening one, and
    // `body + 5` steps past "\n---\n". When no match is found, indexOf gives -1, so the scan
    // starts at index 4.
    const qsizetype body = markdown.indexOf(QStringLiteral("\n---\n"), 4);
    for (const QString &paragraph : markdown.mid(body + 5).split(QStringLiteral("\n\n"))) {
        const QString text = paragraph.trimmed();
        // Headings and list items are passed over, so the passage is plain prose of at least 200
        // characters.
        if (text.size() >= 200 && !text.startsWith(QLatin1Char('#')) && !text.startsWith(QLatin1Char('-')))
            return text;
    }
    return {};
}

void BM_PressToDuplicateRows(benchmark::State &state)
{
    const QString slug = QStringLiteral("headlines");
    const QString passage = articlePassage(slug);
    if (passage.isEmpty()) {
        state.SkipWithError("library article not found");
        return;
    }
    selectTool(3);
    PageBench::namedChild<ShortcutTextEdit>(g_list, "oterTextView")->setPlainText(passage);
    for (auto _ : state) {
        // The table is filled again only by the new answer.
        PageBench::namedChild<QTableWidget>(g_duplicate, "tableView")->setRowCount(0);
        const auto seconds = PageBench::timeToResult(
            g_alerts, [] { PageBench::namedChild<OutlineButton>(g_list, "modifyButton")->click(); },
            [] {
                // Rows must equal the model's count, so the wait ends only once the table shows
                // every passage.
                return !SharedValues::instance().isDuplicateChecking() &&
                       !g_duplicate->similarPassages().isEmpty() &&
                       PageBench::namedChild<QTableWidget>(g_duplicate, "tableView")->rowCount() ==
                           g_duplicate->similarPassages().size();
            });
        if (!seconds) {
            state.SkipWithError("the check did not end with rows");
            return;
        }
        state.SetIterationTime(*seconds);
        const SimilarityDataModel &first = g_duplicate->similarPassages().first();
        // The copied passage must rank its own article first; a missing URL counts as a miss.
        if (!first.url || !first.url->contains(slug)) {
            state.SkipWithError("the article was not the first row");
            return;
        }
        state.counters["first_similarity"] = double(first.similarity.value_or(0));
    }
    // `rows` holds the last iteration's count; `first_similarity` is likewise overwritten on each
    // iteration.
    state.counters["rows"] = double(g_duplicate->similarPassages().size());
    state.counters["characters"] = double(passage.size());
}

void BM_MemoryWithPanels(benchmark::State &state)
{
    // The loop does no real work; the figure is the memory reported after it.
    for (auto _ : state)
        benchmark::DoNotOptimize(g_list);
    PageBench::reportMemory(state);
}
} // namespace

// A fixed 5 presses each; `SetIterationTime` supplies the time, since `UseManualTime` ignores the
// wall clock.
BENCHMARK(BM_PressToSummary_English)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PressToSummary_Chinese)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PressToDuplicateRows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MemoryWithPanels)->Iterations(1);

int main(int argc, char **argv)
{
    // Without a started engine no press can end, so the process exits with 1 before any benchmark.
    PageBench::AppProcess process(argc, argv, g_alerts);
    if (!process.engineStarted())
        return 1;
    // The list page beside its two panels, as the summary and duplicate tools show them.
    QWidget window;
    // The layout and the three controllers are parented to `window`, which deletes them when
    // `main` returns.
    auto *layout = new QHBoxLayout(&window);
    g_list = new ItemListViewController(&window);
    g_summary = new DetailViewController(&window);
    g_duplicate = new DuplicateViewController(&window);
    // The stretch of 1 gives the list any width the two panels leave.
    layout->addWidget(g_list, 1);
    layout->addWidget(g_summary);
    layout->addWidget(g_duplicate);
    window.resize(1280, 900);
    window.show();
    // The second's wait lets the shown window lay out and settle before the first timed press.
    QTest::qWait(1000);

    return PageBench::AppProcess::runBenchmarks(argc, argv);
}

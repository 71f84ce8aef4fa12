// The rewrite tool against the embedded engine: time from pressing the run button to
// the rewritten text shown by the editor page, on 2,000 characters of English and of
// Chinese, and the memory of the process with the rewrite tool shown, web engine
// processes included. Needs a display: run under xvfb-run.
#include "ProcessMemory.h"

#include "charts/WebEngineStartup.h"
#include "core/Alerts.h"
#include "core/OutlineButton.h"
#include "core/SharedValues.h"
#include "core/ShortcutTextEdit.h"
#include "core/StringExtension.h"
#include "rewrite/ItemListViewController.h"
#include "rewrite/RewriteEditorView.h"
#include "shell/EmbeddedEngine.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QtTest/QTest>

#include <cstdio>

namespace {
class CountingAlerts final : public Alerts {
public:
    void showAlert(const QString &messageKey, const QString &informativeKey) override
    {
        ++shown;
        std::fprintf(stderr, "alert: %s / %s\n", qPrintable(messageKey), qPrintable(informativeKey));
    }
    int shown = 0;
};

ItemListViewController *g_page = nullptr;
CountingAlerts g_alerts;

QString sample(const QString &path, const QRegularExpression &strip, qsizetype size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    text.replace(strip, QStringLiteral(" "));
    text = text.simplified();
    return text.mid(qMax<qsizetype>(0, text.size() / 2 - size / 2), size);
}

QString englishText()
{
    return sample(QStringLiteral("/usr/share/common-licenses/GPL-3"),
                  QRegularExpression(QStringLiteral("[<>]")), 2000);
}

QString chineseText()
{
    const QDir dir(QStringLiteral("/usr/share/debian-reference"));
    for (const QString &name : dir.entryList({QStringLiteral("ch0*.zh-cn.html")}, QDir::Files, QDir::Name)) {
        const QString text =
            sample(dir.filePath(name), QRegularExpression(QStringLiteral("<[^>]*>|[A-Za-z]+")), 2000);
        if (text.size() >= 2000)
            return text;
    }
    return {};
}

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
        const int alertsBefore = g_alerts.shown;
        QElapsedTimer timer;
        timer.start();
        g_page->modifyButton->click();
        const bool done = QTest::qWaitFor(
            [&] { return (!marked.isEmpty() && marked != source) || g_alerts.shown != alertsBefore; }, 60000);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        QObject::disconnect(connection);
        if (!done || g_alerts.shown != alertsBefore) {
            state.SkipWithError("the run did not end with a rewritten text");
            return;
        }
        QTest::qWait(300); // the readability answer settles before the next press
    }
    state.counters["characters"] = double(text.size());
}

// The first press also loads the rewriter's data in the engine.
void BM_FirstPressToRewritten(benchmark::State &state)
{
    static const QString text = englishText().mid(0, 1000) + chineseText().mid(0, 1000);
    pressToRewritten(state, text);
}

void BM_PressToRewritten_English(benchmark::State &state)
{
    static const QString text = englishText();
    pressToRewritten(state, text);
}

void BM_PressToRewritten_Chinese(benchmark::State &state)
{
    static const QString text = chineseText();
    pressToRewritten(state, text);
}

// Not a timing: the memory after the runs, with the rewrite tool shown.
void BM_MemoryWithRewriteTool(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(g_page);
    QTest::qWait(1000);
    int processes = 0;
    state.counters["pss_total_MB"] = ProcessMemory::totalPssMegabytes(&processes);
    state.counters["processes"] = processes;
    state.counters["pss_app_MB"] = ProcessMemory::pssMegabytes(QCoreApplication::applicationPid());
}
} // namespace

BENCHMARK(BM_FirstPressToRewritten)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PressToRewritten_English)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PressToRewritten_Chinese)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MemoryWithRewriteTool)->Iterations(1);

int main(int argc, char **argv)
{
    WebEngineStartup::configure(); // as the app does
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    Alerts::install(&g_alerts);
    EmbeddedEngine engine;
    if (!engine.startIfNeeded()) {
        std::fprintf(stderr, "the embedded engine did not start\n");
        return 1;
    }
    SharedValues::instance().selectedPage = 1; // the rewrite tool
    ItemListViewController page;
    page.resize(1280, 900);
    page.show();
    g_page = &page;
    if (!QTest::qWaitFor([&] { return page.rwriteVueView->isLoadFinished(); }, 20000)) {
        std::fprintf(stderr, "the editor page did not load\n");
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

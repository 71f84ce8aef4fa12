// The Analyze tool against the embedded engine: time from pressing the analysis
// button to the summary shown, on 10,000 characters of Chinese and of English, and
// the memory of the process with the analysis page shown, web engine processes
// included. Needs a display: run under xvfb-run.
#include "analysis/AnalysisVC.h"
#include "charts/WebEngineStartup.h"
#include "core/Alerts.h"
#include "core/OutlineButton.h"
#include "core/SharedValues.h"
#include "shell/EmbeddedEngine.h"

#include "ProcessMemory.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTextEdit>
#include <QtTest/QTest>

#include <cstdio>
#include <memory>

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

AnalysisVC *g_page = nullptr;
CountingAlerts g_alerts;

QString tenThousandCharacters(const QString &path, const QRegularExpression &strip)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    text.replace(strip, QStringLiteral(" "));
    text = text.simplified();
    return text.mid(qMax<qsizetype>(0, text.size() / 2 - 5000), 10000);
}

QString chineseText()
{
    QString text;
    const QDir dir(QStringLiteral("/usr/share/debian-reference"));
    for (const QString &name : dir.entryList({QStringLiteral("ch0*.zh-cn.html")}, QDir::Files, QDir::Name)) {
        text += tenThousandCharacters(dir.filePath(name),
                                      QRegularExpression(QStringLiteral("<[^>]*>|[A-Za-z]+")));
        if (text.size() >= 10000)
            break;
    }
    return text.left(10000);
}

QString englishText()
{
    QString text;
    while (text.size() < 10000)
        text += tenThousandCharacters(QStringLiteral("/usr/share/common-licenses/GPL-3"),
                                      QRegularExpression(QStringLiteral("[<>]")));
    return text.left(10000);
}

void runToSummary(benchmark::State &state, const QString &text)
{
    if (text.size() < 10000) {
        state.SkipWithError("sample text not found");
        return;
    }
    g_page->contentTextView->setPlainText(text);
    for (auto _ : state) {
        SharedValues::instance().analysisLanguage = QStringLiteral("en");
        g_page->summaryTextView->clear();
        const int alertsBefore = g_alerts.shown;
        QElapsedTimer timer;
        timer.start();
        g_page->analysis(); // the button's action
        const bool done = QTest::qWaitFor(
            [&] {
                return !g_page->summaryTextView->toPlainText().isEmpty() || g_alerts.shown != alertsBefore;
            },
            60000);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (!done || g_alerts.shown != alertsBefore) {
            state.SkipWithError("the run did not end with a summary");
            return;
        }
        // The English path is idle at the readability answer; wait for the page to settle.
        (void)QTest::qWaitFor([] { return g_page->analysisButton->isEnabled(); }, 5000);
    }
    state.counters["characters"] = double(text.size());
    state.counters["language"] = SharedValues::instance().analysisLanguage == QLatin1String("zh_chs") ? 1 : 2;
}

void BM_PressToSummary_Chinese(benchmark::State &state)
{
    static const QString text = chineseText();
    runToSummary(state, text);
}

void BM_PressToSummary_English(benchmark::State &state)
{
    static const QString text = englishText();
    runToSummary(state, text);
}

// Not a timing: the memory after the runs, with the page and its three chart pages shown.
void BM_MemoryWithAnalysisPage(benchmark::State &state)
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

BENCHMARK(BM_PressToSummary_Chinese)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PressToSummary_English)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MemoryWithAnalysisPage)->Iterations(1);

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
    AnalysisVC page;
    page.resize(1280, 900);
    page.show();
    g_page = &page;
    QTest::qWait(2000); // chart pages loaded

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

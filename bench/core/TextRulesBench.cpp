// Recounting and cleaning a 200,000-character mixed Chinese/English text, as the
// pages do on every keystroke (count) and before every service call (clean).
#include "core/StringExtension.h"

#include <benchmark/benchmark.h>

namespace {
// Repeats the paragraph until there are at least the asked number of UTF-16 units, then truncates
// to exactly that many; size counts UTF-16 units, so the emoji and its skin-tone modifier take two
// units each.
QString mixedText(qsizetype characters)
{
    const QString paragraph = QString::fromUtf8(
        "我们的营销平台帮助品牌在几分钟内写出更好的文案。Our platform helps brands write better copy "
        "in minutes — café-quality words, naïve no more! 数据驱动，效果可见。👍🏽\r\n");
    QString text;
    while (text.size() < characters)
        text += paragraph;
    text.truncate(characters);
    return text;
}

const QString &sample()
{
    // Built on first use and shared by all three benchmarks.
    static const QString text = mixedText(200000);
    return text;
}
} // namespace

static void BM_characterCount(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(characterCount(sample()));
    // Two bytes per UTF-16 unit: 200,000 units give 400,000 bytes per iteration.
    state.SetBytesProcessed(state.iterations() * sample().size() * 2);
}
BENCHMARK(BM_characterCount)->Unit(benchmark::kMillisecond);

static void BM_cleanText(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(cleanText(sample()));
    state.SetBytesProcessed(state.iterations() * sample().size() * 2);
}
BENCHMARK(BM_cleanText)->Unit(benchmark::kMillisecond);

static void BM_prefix2500(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(prefix(sample(), 2500));
}
BENCHMARK(BM_prefix2500)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

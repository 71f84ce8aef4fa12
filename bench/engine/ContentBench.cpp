// The content site's figures: the search index over 10,000 synthetic articles (built from the
// sentences of our own library, shuffled, a third in each language), a query at that size, and
// a list answer from the real library.
#include "ContentLibrary.h"
#include "ContentService.h"
#include "DataPaths.h"
#include "EngineResources.h"
#include "MarkdownRenderer.h"
#include "SearchIndex.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <stdexcept>

using namespace quorvane::engine;

namespace {
const EngineResources &resources()
{
    static const auto loaded = EngineResources::load(DataPaths::fromEnvironment());
    return *loaded;
}

// Throws when the library holds no articles, naming its directory, so the benchmarks stop instead
// of building from nothing.
const ContentLibrary &library()
{
    static const auto loaded = ContentLibrary::load(DataPaths::fromEnvironment().libraryDir);
    if (loaded->articles().empty())
        throw std::runtime_error("no articles in " + loaded->directory() +
                                 " (build quorvane_content_library)");
    return *loaded;
}

// Articles of about the library's own length, each made of random lines of the library's
// articles in one language.
std::vector<SearchIndex::Document> syntheticArticles(std::size_t count)
{
    std::vector<std::vector<std::string>> lines(3);
    for (const auto &a : library().articles()) {
        // Buckets by language: "en" goes to 0, "zh-Hans" to 1, and any other language to 2.
        const std::size_t language = a.language == "en" ? 0 : a.language == "zh-Hans" ? 1 : 2;
        const std::string text = MarkdownRenderer::plainText(a.markdown);
        std::size_t start = 0;
        // Keeps only lines longer than 20 bytes; a last line with no newline after it is never
        // taken.
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            if (end - start > 20)
                lines[language].push_back(text.substr(start, end - start));
    }
    // Fixed seed 17, so every run builds the same 10,000 articles.
    std::mt19937 random(17);
    std::vector<SearchIndex::Document> documents;
    documents.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // i % 3 rotates the language and its pool: article 0 is English, 1 simplified, 2
        // traditional, 3 English again; each gets the id "s" plus its number and, as title, the
        // first 60 bytes of a random line.
        const auto &pool = lines[i % 3];
        SearchIndex::Document d{i % 3 == 0   ? "en"
                                : i % 3 == 1 ? "zh-Hans"
                                             : "zh-Hant",
                                "s" + std::to_string(i),
                                pool[random() % pool.size()].substr(0, 60),
                                {}};
        // About 5,000 bytes: 800 English words, or 1,600 Chinese characters.
        while (d.text.size() < 5000)
            d.text += pool[random() % pool.size()] + "\n";
        documents.push_back(std::move(d));
    }
    return documents;
}

const std::vector<SearchIndex::Document> &tenThousand()
{
    // Built once and shared by both the build and the query benchmarks.
    static const auto documents = syntheticArticles(10000);
    return documents;
}

const SearchTokenizer &tokenizer()
{
    static const SearchTokenizer t(resources().jieba.get(), resources().converter.get());
    return t;
}

const SearchIndex &bigIndex()
{
    // Built once, so the query benchmark measures only searching and snippets.
    static const SearchIndex index(tokenizer(), tenThousand());
    return index;
}
} // namespace

static void BM_ContentIndexBuild10k(benchmark::State &state)
{
    const auto &documents = tenThousand();
    const SearchTokenizer &words = tokenizer(); // loads the dictionaries, outside the measure
    for (auto _ : state) {
        // The index takes its documents by move, so each run copies the set first with the clock
        // paused.
        state.PauseTiming();
        auto copy = documents;
        state.ResumeTiming();
        SearchIndex index(words, std::move(copy));
        benchmark::DoNotOptimize(index.size());
    }
    state.counters["documents"] = static_cast<double>(documents.size());
}
// Both indexing threads count in the CPU time.
BENCHMARK(BM_ContentIndexBuild10k)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

static void BM_ContentQuery10k(benchmark::State &state)
{
    const SearchIndex &index = bigIndex();
    const std::vector<std::string> queries = {
        "headline benefit reader", "call to action button",           "标题 读者",
        "電子郵件 主旨",           "A/B test subject line open rate", "产品描述"};
    std::size_t i = 0;
    for (auto _ : state) {
        // Cycles through six queries, English, simplified, traditional and one mixed, so runs are
        // not all the same query.
        const std::string &q = queries[i++ % queries.size()];
        const auto hits = index.search(q, 10);
        std::string snippets;
        for (const auto &hit : hits)
            snippets += index.snippet(hit, q, "em", 240);
        benchmark::DoNotOptimize(snippets);
    }
}
BENCHMARK(BM_ContentQuery10k)->Unit(benchmark::kMicrosecond);

static void BM_ContentList(benchmark::State &state)
{
    static const auto shared = ContentLibrary::load(DataPaths::fromEnvironment().libraryDir);
    // Each benchmark run builds a service over the one shared library, with an empty second
    // argument.
    const ContentService service(shared, {});
    ContentService::Request request;
    request.method = "GET";
    request.path = "/my-api/marketingapi/maclist.php";
    request.base = "http://127.0.0.1:8899";
    // The category comes from the benchmark argument, and page 0 is asked for.
    request.params = {{"category", std::to_string(state.range(0))}, {"pageIndex", "0"}};
    for (auto _ : state) {
        auto answer = service.handle(request);
        benchmark::DoNotOptimize(answer.body);
    }
}
BENCHMARK(BM_ContentList)->Arg(93594)->Arg(93593)->Arg(93216)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

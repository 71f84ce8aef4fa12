// Result pages of any bytes into the similarity extractor and scorer: no crash, caps kept.
#include "similarity/ResultPageExtractor.h"
#include "similarity/SimilarityScorer.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace quorvane::engine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view page(reinterpret_cast<const char *>(data), size);
    const auto entries = ResultPageExtractor::extract(page);
    if (entries.size() > ResultPageExtractor::kMaxEntries)
        __builtin_trap();
    std::vector<std::string> passages;
    for (const auto &e : entries) {
        if (e.title.size() > ResultPageExtractor::kMaxFieldBytes ||
            e.snippet.size() > ResultPageExtractor::kMaxFieldBytes)
            __builtin_trap();
        passages.push_back(e.snippet);
    }
    // The page's own bytes double as the user's text: any UTF-8, or none.
    for (const auto &s : SimilarityScorer().score(page, passages))
        if (s.similarity < 0 || s.similarity > 1 || s.distance < 0 || s.distance > 64)
            __builtin_trap();
    return 0;
}

#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::engine {

// Reads the result entries of a web search result page: the Bing-like layout (li.b_algo with
// an h2 link and a .b_caption paragraph) and the Baidu-like one (div.result / div.c-container
// with an h3 link and a .c-abstract snippet), with whatever markup surrounds them. The page is
// untrusted: libxml2's recovering HTML parser reads any bytes, and the caps below bound the work.
class ResultPageExtractor {
public:
    struct Entry {
        std::string title;
        std::string snippet;
        std::string url;
    };

    static constexpr std::size_t kMaxPageBytes = 4 * 1024 * 1024; // the rest of a larger page is ignored
    static constexpr std::size_t kMaxEntries = 50;
    static constexpr std::size_t kMaxDepth = 256;       // elements nested deeper are not visited
    static constexpr std::size_t kMaxFieldBytes = 4096; // per title, snippet and address
    static constexpr std::size_t kMaxVisitedNodes = 400000;

    static std::vector<Entry> extract(std::string_view html);
};

} // namespace quorvane::engine

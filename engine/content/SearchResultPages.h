#pragma once

#include "SearchIndex.h"

#include <string>
#include <string_view>

namespace quorvane::engine {

// The two result page layouts of the search paths, shaped like the public result pages the
// duplicate check also reads: "/search?q=" (English) and "/s?wd=" (Chinese). Ten results a page.
class SearchResultPages {
public:
    static constexpr std::size_t kResultsPerPage = 10;
    // Longer queries are cut to this many bytes (at a character boundary) before searching.
    static constexpr std::size_t kMaxQueryBytes = 256;

    static std::string english(const SearchIndex *index, std::string_view query, const std::string &base);
    static std::string chinese(const SearchIndex *index, std::string_view query, const std::string &base);
    static std::string cutQuery(std::string_view query);
};

} // namespace quorvane::engine

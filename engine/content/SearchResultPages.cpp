/*
 * Renders the two search result pages as complete HTML strings. Each renderer asks the index for
 * at most kResultsPerPage hits and writes a shared head with inline light and dark styles, a form
 * holding the query, and one entry per hit with a linked title and a snippet from
 * SearchIndex::snippet. The English layout marks terms with strong and prints a hit count; the
 * Chinese one marks them with em and repeats the address in a mu attribute. The query, titles and
 * addresses go through escapeHtml, while snippets are inserted as returned because the index
 * escapes them itself. cutQuery is separate from the renderers, which search whatever query they
 * are given.
 */
#include "SearchResultPages.h"

#include "ContentPages.h"
#include "HtmlText.h"

namespace quorvane::engine {

namespace {
// The language goes into the lang attribute unescaped and only the title is escaped; both callers
// pass fixed literals for the language.
std::string head(std::string_view language, std::string_view title)
{
    return "<!DOCTYPE html>\n<html lang=\"" + std::string(language) +
           "\"><head><meta charset=\"utf-8\"><meta name=\"color-scheme\" content=\"light dark\"><title>" +
           escapeHtml(title) +
           "</title><style>body{font:15px/1.5 \"Noto Sans\",\"Noto Sans CJK SC\",sans-serif;margin:1.5rem "
           "2rem;"
           "max-width:46rem}a{color:#1a0dab}h2,h3{font-size:1.15rem;font-weight:normal;margin:0 0 .2rem}"
           ".b_algo,.result{margin:0 0 1.3rem}ol{list-style:none;padding:0}.b_caption p,.c-abstract{margin:0;"
           "color:#4d5156}"
           "@media (prefers-color-scheme: dark){body{background:#292a2f;color:#e9e9ec}a{color:#8cbcff}"
           ".b_caption p,.c-abstract{color:#bdbec6}}</style></head><body>";
}

// A null index or an empty query gives no hits, so the page still renders with an empty list, and
// the English layout shows "0 results".
std::vector<SearchIndex::Hit> find(const SearchIndex *index, std::string_view query)
{
    if (!index || query.empty())
        return {};
    return index->search(query, SearchResultPages::kResultsPerPage);
}
} // namespace

std::string SearchResultPages::cutQuery(std::string_view query)
{
    if (query.size() <= kMaxQueryBytes)
        return std::string(query);
    // Steps back from the byte at kMaxQueryBytes while it is a UTF-8 continuation byte (10xxxxxx),
    // so the cut lands on a lead byte and drops that whole character; a three-byte character
    // starting at byte 255 of a longer query leaves 255 bytes.
    std::size_t end = kMaxQueryBytes;
    while (end > 0 && (static_cast<unsigned char>(query[end]) & 0xC0) == 0x80)
        --end;
    return std::string(query.substr(0, end));
}

std::string SearchResultPages::english(const SearchIndex *index, std::string_view query,
                                       const std::string &base)
{
    const auto hits = find(index, query);
    std::string out = head("en", std::string(query) + " - Search");
    out += "<form action=\"/search\"><input name=\"q\" value=\"" + escapeHtml(query) + "\"></form>";
    out += "<div id=\"b_content\"><span class=\"sb_count\">" + std::to_string(hits.size()) +
           " results</span><ol id=\"b_results\">";
    // The index is dereferenced only in this loop, which runs only when find returned hits, which
    // needs a non-null index.
    for (const auto &hit : hits) {
        const auto &doc = index->document(hit.document);
        // The address is escaped because it is placed inside an href attribute.
        const std::string url = escapeHtml(ContentPages::articleAddress(base, doc.language, doc.slug));
        out += "<li class=\"b_algo\"><h2><a href=\"" + url + "\">" + escapeHtml(doc.title) +
               "</a></h2><div class=\"b_caption\"><p>" + index->snippet(hit, query, "strong", 240) +
               "</p></div></li>";
    }
    out += "</ol></div></body></html>\n";
    return out;
}

std::string SearchResultPages::chinese(const SearchIndex *index, std::string_view query,
                                       const std::string &base)
{
    const auto hits = find(index, query);
    std::string out = head("zh-Hans", std::string(query) + "_搜索");
    out += "<form action=\"/s\"><input name=\"wd\" value=\"" + escapeHtml(query) + "\"></form>";
    out += "<div id=\"content_left\">";
    for (const auto &hit : hits) {
        const auto &doc = index->document(hit.document);
        const std::string url = escapeHtml(ContentPages::articleAddress(base, doc.language, doc.slug));
        out += "<div class=\"result c-container\" mu=\"" + url + "\"><h3 class=\"t\"><a href=\"" + url +
               "\">" + escapeHtml(doc.title) + "</a></h3><div class=\"c-abstract\">" +
               index->snippet(hit, query, "em", 240) + "</div></div>";
    }
    out += "</div></body></html>\n";
    return out;
}

} // namespace quorvane::engine

/*
 * Applies byte-range replacements to a source text in one pass. Edits are ordered by start, and
 * invalid or conflicting ones are dropped. The caller's vector is then replaced by the survivors,
 * so at[k] is the byte where edits[k]'s replacement begins in the result.
 */
#include "rewrite/TextEdit.h"

#include <algorithm>

namespace quorvane::engine {

std::string applyEdits(std::string_view source, std::vector<TextEdit> &edits, std::vector<std::size_t> &at)
{
    // The sort is stable, so among edits with equal from, the one earlier in the input is kept.
    std::stable_sort(edits.begin(), edits.end(),
                     [](const TextEdit &a, const TextEdit &b) { return a.from < b.from; });
    std::vector<TextEdit> kept;
    for (auto &e : edits) {
        if (e.from > e.to || e.to > source.size())
            continue;
        // Two edits meet at most at a boundary; two insertions at one point would be ambiguous.
        if (!kept.empty() && (e.from < kept.back().to || (e.from == e.to && e.from == kept.back().from)))
            continue;
        kept.push_back(std::move(e));
    }
    edits = std::move(kept);
    std::string out;
    out.reserve(source.size());
    at.clear();
    std::size_t pos = 0;
    for (const auto &e : edits) {
        out.append(source.substr(pos, e.from - pos));
        at.push_back(out.size());
        out += e.replacement;
        pos = e.to;
    }
    out.append(source.substr(pos));
    return out;
}

} // namespace quorvane::engine

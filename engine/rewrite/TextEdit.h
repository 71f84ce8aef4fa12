#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::engine {

// One change of a rewrite: bytes [from, to) of the source become replacement.
struct TextEdit {
    std::size_t from = 0;
    std::size_t to = 0;
    std::string replacement;
    std::string kind; // synonym, filler, reorder, llm
};

// Sorts the edits, drops any that overlap an earlier one, and applies them; each kept edit's
// position in the result goes to at (bytes).
std::string applyEdits(std::string_view source, std::vector<TextEdit> &edits, std::vector<std::size_t> &at);

} // namespace quorvane::engine

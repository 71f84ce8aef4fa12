#pragma once

#include <string_view>

namespace quorvane::engine {

// English syllables by the usual written-form heuristic: groups of vowels (y included), less a
// silent final "e" / "es" / "ed", at least one per word.
int countSyllables(std::string_view word);

} // namespace quorvane::engine

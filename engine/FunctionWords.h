#pragma once

#include <string_view>

namespace quorvane::engine {

// The closed classes of English function words, after the Penn Treebank tag set: prepositions
// (IN/TO) -> "p", coordinating and subordinating conjunctions (CC, IN) -> "c", determiners,
// pronouns, auxiliaries and particles (DT, PRP, PRP$, MD, RP, aux VB*) -> "u". Returns an empty
// view when the lower-case word is not a function word.
std::string_view functionWordTag(std::string_view lowerWord);

} // namespace quorvane::engine

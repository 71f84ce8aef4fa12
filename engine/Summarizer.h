#pragma once

#include "Token.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvane::engine {

// Extractive summaries by TextRank (Mihalcea & Tarau, 2004): sentences are nodes, edges weigh
// the content words two sentences share, normalised by their lengths; the best-ranked sentences
// are returned in text order within a length budget.
class Summarizer {
public:
    struct RankedSentence {
        std::size_t byteOffset = 0;
        std::size_t byteLength = 0;
        double rank = 0;
    };

    static constexpr std::size_t kMaxSentences = 400; // beyond this only the first ones are ranked
    static constexpr std::size_t kMaxSummarySentences = 3;
    static constexpr std::size_t kBudgetCharacters = 300;

    std::vector<RankedSentence> rank(std::string_view text, std::span<const Token> tokens) const;
    std::string summarize(std::string_view text, std::span<const Token> tokens) const;
    // The summary from sentences rank() gave for text.
    std::string summarize(std::string_view text, std::vector<RankedSentence> ranked) const;
};

} // namespace quorvane::engine

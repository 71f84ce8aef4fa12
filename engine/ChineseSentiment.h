#pragma once

#include "Token.h"

#include <optional>
#include <string_view>
#include <vector>

namespace quorvane::engine {

struct ChineseSentimentLexicon;
class EnglishSentiment;

// Lexicon scoring for Chinese copy: word valences, flipped by a negator and scaled by a degree
// adverb in the three words before them (within the clause); after a contrast word (但是, 不过,
// 可是, ...) what follows counts more than what went before; negative words weigh more, as in
// SO-CAL; the mean over the rated words (so long texts do not saturate) is squashed into
// probabilities.
class ChineseSentiment {
public:
    struct Scores {
        double positiveProb = 0.5;
        double negativeProb = 0.5;
        double confidence = 0;
        int sentiment = 1; // 0 negative, 1 neutral, 2 positive
    };

    ChineseSentiment(const ChineseSentimentLexicon &lexicon, const EnglishSentiment &english);

    Scores analyse(std::span<const Token> tokens) const;

    static bool isNegator(std::string_view word);
    static bool isContrast(std::string_view word);
    // Degree adverb factor, 0 when the word is none.
    static double degreeFactor(std::string_view word);

    static constexpr double kNegationScalar = -0.74; // VADER's
    // Taboada et al. (2011), SO-CAL: negative expressions weigh half again as much, against the
    // positive bias of evaluative language.
    static constexpr double kNegativeWeight = 1.5;
    // VADER's contrast weights for "but": before it half, after it half again as much.
    static constexpr double kBeforeContrast = 0.5;
    static constexpr double kAfterContrast = 1.5;

private:
    std::optional<double> valenceOf(std::string_view word) const;

    const ChineseSentimentLexicon &m_lex;
    const EnglishSentiment &m_english;
};

} // namespace quorvane::engine

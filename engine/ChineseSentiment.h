#pragma once

#include "Token.h"

#include <vector>

namespace quorvane::engine {

struct ChineseSentimentLexicon;
class EnglishSentiment;

// Lexicon scoring for Chinese copy: word valences, flipped by a negator and scaled by a degree
// adverb in the three words before them (within the clause), squashed into probabilities.
class ChineseSentiment {
public:
    struct Scores {
        double positiveProb = 0.5;
        double negativeProb = 0.5;
        double confidence = 0;
        int sentiment = 1; // 0 negative, 1 neutral, 2 positive
    };

    ChineseSentiment(const ChineseSentimentLexicon &lexicon, const EnglishSentiment &english);

    Scores analyse(const std::vector<Token> &tokens) const;

private:
    const ChineseSentimentLexicon &m_lex;
    const EnglishSentiment &m_english;
};

} // namespace quorvane::engine

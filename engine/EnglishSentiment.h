#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvane::engine {

struct VaderLexicon;

// VADER (Hutto & Gilbert, 2014): lexicon valences adjusted for boosters, negation, capitals,
// the contrast "but", idioms and exclamation/question marks. Scored per sentence; the shares
// are taken over the whole text.
class EnglishSentiment {
public:
    struct Scores {
        double positive = 0;
        double negative = 0;
        double neutral = 1;
        double compound = 0;
    };

    explicit EnglishSentiment(const VaderLexicon &lexicon);

    Scores analyse(std::string_view utf8Text) const;
    // One sentence's word valences (after every rule), exposed for the Chinese scorer's mixed copy.
    std::vector<double> sentenceValences(std::string_view sentence) const;

private:
    struct Sums {
        double pos = 0, neg = 0, neu = 0, sum = 0;
    };
    void scoreSentence(std::string_view sentence, Sums &sums) const;
    double valenceAt(const std::vector<std::string> &words, std::size_t i, bool capDiff) const;
    double boost(const std::string &word, double valence, bool capDiff) const;
    bool negated(const std::string &word) const;
    double lexicon(const std::string &lower) const;
    bool inLexicon(const std::string &lower) const;

    const VaderLexicon &m_lex;
};

} // namespace quorvane::engine

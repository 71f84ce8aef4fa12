#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "FlatStringMap.h"

namespace quorvane::engine {

// Part-of-speech tags for English words: function words from their closed classes, content
// words from WordNet's index files (the part of speech with the most tagged senses wins),
// with WordNet's detachment rules for inflected forms. Tags follow jieba's set: n, v, a, d,
// p, c, u, m (numbers), nz (unknown capitalised words), eng (other unknown words).
class EnglishTagger {
public:
    void loadWordNet(const std::string &wordnetDir);

    std::string tag(std::string_view word) const;
    // The WordNet base form of a word ("running" -> "run"), or the lower-case word.
    std::string lemma(std::string_view word) const;
    bool known(std::string_view lowerWord) const;

private:
    struct Senses {
        int noun = -1, verb = -1, adj = -1, adv = -1; // tagged sense counts; -1 when absent
    };
    const Senses *lookup(const std::string &lower, std::string *base) const;
    void loadIndex(const std::string &path, int Senses::*field);

    std::vector<std::string> m_files; // the index files; keys are views into them
    FlatStringMap<Senses> m_index;
};

} // namespace quorvane::engine

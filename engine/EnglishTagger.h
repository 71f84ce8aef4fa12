#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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

    std::size_t size() const { return m_index.size(); }

private:
    struct Senses {
        // Tagged sense counts, -1 when absent: WordNet's reach 36, so a byte each (larger ones
        // saturate at 127) keeps a slot of the index at 12 bytes.
        std::int8_t noun = -1, verb = -1, adj = -1, adv = -1;
    };
    const Senses *lookup(const std::string &lower, std::string *base) const;
    void loadIndex(std::string_view data, std::int8_t Senses::*field);

    FlatStringMap<Senses> m_index;
};

} // namespace quorvane::engine

#pragma once

#include "FlatStringMap.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvane::engine {

// English syllable counts from the CMU Pronouncing Dictionary (npm cmu-pronouncing-dictionary):
// a word's syllables are the vowels of its first pronunciation (the phonemes with a stress digit).
// Words it lacks fall back to the written-form rule (countSyllables).
class SyllableDictionary {
public:
    void loadPackage(const std::string &packageDir);
    // The package's module: lines of the form  "word": "PH ON EH1 M Z",
    void load(std::string_view moduleSource);

    // Syllables of the word, any case; the rule for words the dictionary lacks.
    int syllables(std::string_view word) const;
    // The dictionary's count, 0 when it lacks the word.
    int lookup(std::string_view word) const;
    std::size_t size() const { return m_counts.size(); }

private:
    FlatStringMap<std::uint8_t> m_counts;
};

} // namespace quorvane::engine

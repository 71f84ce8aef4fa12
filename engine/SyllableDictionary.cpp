/*
 * Maps words to syllable counts read from the pronouncing dictionary's module source, and falls
 * back to the spelling rule for words it lacks. load fills m_counts one line at a time. lookup
 * converts a word to the dictionary's lower-case ASCII form and returns 0 for absent words.
 * syllables joins the two.
 */
#include "SyllableDictionary.h"

#include "SyllableCounter.h"
#include "TextFile.h"

#include <cctype>

namespace quorvane::engine {

void SyllableDictionary::loadPackage(const std::string &dir)
{
    load(readTextFile(dir + "/index.js"));
}

void SyllableDictionary::load(std::string_view source)
{
    m_counts.reset(140000, 1600000);
    std::size_t pos = 0;
    while (pos < source.size()) {
        std::size_t end = source.find('\n', pos);
        if (end == std::string_view::npos)
            end = source.size();
        std::string_view line = source.substr(pos, end - pos);
        pos = end + 1;
        // "word": "PHONES",
        const std::size_t q1 = line.find('"');
        const std::size_t q2 = q1 == std::string_view::npos ? q1 : line.find('"', q1 + 1);
        const std::size_t q3 = q2 == std::string_view::npos ? q2 : line.find('"', q2 + 1);
        const std::size_t q4 = q3 == std::string_view::npos ? q3 : line.find('"', q3 + 1);
        // Lines without four quotes, such as braces and module boilerplate, are skipped. The word
        // sits between the first pair of quotes and the phonemes between the second.
        if (q4 == std::string_view::npos)
            continue;
        const std::string_view word = line.substr(q1 + 1, q2 - q1 - 1);
        // "word(2)" is a second pronunciation: the first one counts.
        if (word.empty() || word.find('(') != std::string_view::npos ||
            word.size() > FlatStringMap<std::uint8_t>::kMaxKeyLength)
            continue;
        int vowels = 0;
        // Each stress digit marks one vowel phoneme: "AH0 B AW1 T" gives 2.
        for (char c : line.substr(q3 + 1, q4 - q3 - 1))
            vowels += c >= '0' && c <= '2';
        // A count of 0 is never stored, so a 0 from lookup can only mean the word is absent.
        if (vowels > 0)
            m_counts.insert(word) = static_cast<std::uint8_t>(vowels > 255 ? 255 : vowels);
    }
}

int SyllableDictionary::lookup(std::string_view word) const
{
    std::string lower;
    lower.reserve(word.size());
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        if (word.substr(i).starts_with("\u2019")) {
            lower.push_back('\''); // the dictionary writes apostrophes straight ("don't")
            // The right quote is three bytes; adding 2 plus the loop's own increment steps past
            // all of them.
            i += 2;
        } else if (static_cast<unsigned char>(c) >= 0x80) {
            // Any other non-ASCII byte returns 0, so syllables falls back to the rule.
            return 0;
        } else {
            lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
        }
    }
    if (const auto *n = m_counts.find(lower))
        return *n;
    return 0;
}

int SyllableDictionary::syllables(std::string_view word) const
{
    const int n = lookup(word);
    return n > 0 ? n : countSyllables(word);
}

} // namespace quorvane::engine

#pragma once

#include "FlatStringMap.h"
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::engine {

// jieba's prefix dictionary: every word of dict.txt with its count and tag, and every prefix
// of a word with count 0, so that a failed look-up ends the scan of a DAG row.
class JiebaDictionary {
public:
    // 16 bytes: the dictionary keeps one per word, 349,000 of them.
    struct Entry {
        double logFreq = 0; // log(freq), 0 for prefixes
        std::uint32_t freq = 0;
        std::uint16_t tagIndex = 0; // see tag()
    };

    void loadFile(const std::string &path);
    void load(std::string_view contents);

    // nullptr when the text is neither a word nor a prefix of one.
    const Entry *find(std::string_view word) const;
    // The same for one character of the unified Han block, from a table of its own (the
    // segmenter asks for every character of a text); other characters go through find.
    const Entry *findHan(char32_t cp) const
    {
        return cp >= kFirstHan && cp <= kLastHan ? m_hanEntries[cp - kFirstHan] : nullptr;
    }
    // False when no word starts with these two or three characters (then neither they nor
    // anything longer is in the dictionary); true means find() must tell. Two bit sets that stay
    // in the processor's cache spare the segmenter most of its failed look-ups.
    bool mayStartWord(std::u32string_view characters) const
    {
        if (characters.size() != 2 && characters.size() != 3)
            return true;
        const std::size_t bit = filterBit(characters);
        const auto &filter = characters.size() == 2 ? m_pairs : m_triples;
        return filter.empty() || (filter[bit / 64] >> (bit % 64) & 1) != 0;
    }
    static constexpr char32_t kFirstHan = 0x4E00;
    static constexpr char32_t kLastHan = 0x9FFF;
    // The entry's part-of-speech tag as dict.txt writes it; empty for prefixes and untagged words.
    std::string_view tag(const Entry &entry) const { return m_tags[entry.tagIndex]; }
    // The distinct tags, by the tagIndex of entries.
    std::size_t tagCount() const { return m_tags.size(); }
    std::string_view tagAt(std::size_t tagIndex) const { return m_tags[tagIndex]; }
    double total() const { return m_total; }
    std::size_t wordCount() const { return m_words; }

private:
    static constexpr std::uint32_t kPrefixOnly = 0xFFFFFFFF;

    struct Pending {
        std::string_view word;
        std::size_t hash = 0;
        Entry entry;
    };

    std::uint16_t internTag(std::string_view tag);
    void addWord(const Pending &line);

    Entry &newEntry(const Entry &e);

    // Word or prefix -> index into the entries, or kPrefixOnly. Prefixes share their word's bytes.
    FlatStringMap<std::uint32_t> m_index;
    ZeroedPages m_entryPages; // room for an entry per line of the file, words only
    Entry *m_entries = nullptr;
    std::size_t m_entryCount = 0;
    std::vector<std::string> m_tags{std::string()}; // the distinct tags; 0 is the empty one
    std::vector<const Entry *> m_hanEntries;        // find() of each character kFirstHan..kLastHan

    static constexpr unsigned kFilterBits = 21;
    static std::size_t filterBit(std::u32string_view characters)
    {
        std::uint64_t h = 0;
        for (char32_t c : characters)
            h = (h + c) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(h >> (64 - kFilterBits));
    }
    void addToFilters(std::string_view word);
    std::vector<std::uint64_t> m_pairs;   // filterBit of the first two characters of every word
    std::vector<std::uint64_t> m_triples; // and of the first three
    double m_total = 0;
    std::size_t m_words = 0;
};

} // namespace quorvane::engine

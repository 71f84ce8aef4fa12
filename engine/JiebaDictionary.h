#pragma once

#include "FlatStringMap.h"
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace quorvane::engine {

// jieba's prefix dictionary: every word of dict.txt with its count and tag, and every prefix
// of a word with count 0, so that a failed look-up ends the scan of a DAG row.
class JiebaDictionary {
public:
    struct Entry {
        std::uint32_t freq = 0;
        double logFreq = 0;   // log(freq), 0 for prefixes
        std::string_view tag; // one of the dictionary's few distinct tags, kept by it
    };

    void loadFile(const std::string &path);
    void load(std::string_view contents);

    // nullptr when the text is neither a word nor a prefix of one.
    const Entry *find(std::string_view word) const;
    double total() const { return m_total; }
    std::size_t wordCount() const { return m_words; }

private:
    static constexpr std::uint32_t kPrefixOnly = 0xFFFFFFFF;

    struct Pending {
        std::string_view word;
        std::size_t hash = 0;
        Entry entry;
    };

    std::string_view internTag(std::string_view tag);
    void addWord(const Pending &line);

    Entry &newEntry(const Entry &e);

    // Word or prefix -> index into the entries, or kPrefixOnly. Prefixes share their word's bytes.
    FlatStringMap<std::uint32_t> m_index;
    ZeroedPages m_entryPages; // room for an entry per line of the file, words only
    Entry *m_entries = nullptr;
    std::size_t m_entryCount = 0;
    std::deque<std::string> m_tags; // a deque, so that views into its strings stay valid
    double m_total = 0;
    std::size_t m_words = 0;
};

} // namespace quorvane::engine

#pragma once

#include "FlatStringMap.h"
#include <cstdint>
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
        std::string_view tag; // points into the loaded file
    };

    void loadFile(const std::string &path);
    void load(std::string contents);

    // nullptr when the text is neither a word nor a prefix of one.
    const Entry *find(std::string_view word) const;
    double total() const { return m_total; }
    std::size_t wordCount() const { return m_words; }

private:
    // Keys and tags are views into m_contents.
    std::string m_contents;
    FlatStringMap<Entry> m_entries;
    double m_total = 0;
    std::size_t m_words = 0;
};

} // namespace quorvane::engine

#pragma once

#include "FlatStringMap.h"
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::engine {

// Inverse document frequencies, one word and its idf per line: "word idf" in jieba's
// analyse/idf.txt, "idf word" in the engine's English table (engine/data/en-idf.txt).
class IdfTable {
public:
    // What an unknown word is worth: the median, as jieba.analyse does; or the largest value, for
    // a table that lists every word seen more than once, so an unknown word is rarer than all.
    enum class UnknownWords { Median, Largest };
    // Which field of a line comes first.
    enum class Columns { WordThenIdf, IdfThenWord };

    void loadFile(const std::string &path, UnknownWords unknown = UnknownWords::Median,
                  Columns columns = Columns::WordThenIdf);
    void load(std::string_view contents, UnknownWords unknown = UnknownWords::Median,
              Columns columns = Columns::WordThenIdf);

    // The word's idf, or the unknown-word value.
    double idf(std::string_view word) const;
    double median() const { return m_median; }
    double unknownWordIdf() const { return m_unknown; }
    std::size_t size() const { return m_idf.size(); }

private:
    // The file has a few thousand distinct values for its words; each word keeps an index.
    FlatStringMap<std::uint32_t> m_idf;
    std::vector<double> m_values;
    double m_median = 0;
    double m_unknown = 0;
};

} // namespace quorvane::engine

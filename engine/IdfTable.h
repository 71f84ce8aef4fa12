#pragma once

#include "FlatStringMap.h"
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::engine {

// Inverse document frequencies from jieba's analyse/idf.txt ("word idf" per line).
class IdfTable {
public:
    void loadFile(const std::string &path);
    void load(std::string_view contents);

    // The word's idf, or the median idf for unknown words (as jieba.analyse does).
    double idf(std::string_view word) const;
    double median() const { return m_median; }
    std::size_t size() const { return m_idf.size(); }

private:
    // The file has a few thousand distinct values for its words; each word keeps an index.
    FlatStringMap<std::uint32_t> m_idf;
    std::vector<double> m_values;
    double m_median = 0;
};

} // namespace quorvane::engine

#pragma once

#include "FlatStringMap.h"
#include <string>
#include <string_view>

namespace quorvane::engine {

// Inverse document frequencies from jieba's analyse/idf.txt ("word idf" per line).
class IdfTable {
public:
    void loadFile(const std::string &path);
    void load(std::string contents);

    // The word's idf, or the median idf for unknown words (as jieba.analyse does).
    double idf(std::string_view word) const;
    double median() const { return m_median; }

private:
    std::string m_contents; // the keys are views into it
    FlatStringMap<double> m_idf;
    double m_median = 0;
};

} // namespace quorvane::engine

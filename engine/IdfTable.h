#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace quorvane::engine {

// Inverse document frequencies from jieba's analyse/idf.txt ("word idf" per line).
class IdfTable {
public:
    void loadFile(const std::string &path);
    void load(std::string_view contents);

    // The word's idf, or the median idf for unknown words (as jieba.analyse does).
    double idf(const std::string &word) const;
    double median() const { return m_median; }
    bool contains(const std::string &word) const { return m_idf.count(word) != 0; }

private:
    std::unordered_map<std::string, double> m_idf;
    double m_median = 0;
};

} // namespace quorvane::engine

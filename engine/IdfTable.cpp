#include "IdfTable.h"

#include "TextFile.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace quorvane::engine {

void IdfTable::loadFile(const std::string &path)
{
    load(readTextFile(path));
}

void IdfTable::load(std::string text)
{
    m_contents = std::move(text);
    const std::string_view contents(m_contents);
    m_idf.clear();
    m_idf.reserve(400000);
    std::vector<double> values;
    values.reserve(400000);
    std::size_t pos = 0;
    while (pos < contents.size()) {
        std::size_t end = contents.find('\n', pos);
        if (end == std::string_view::npos)
            end = contents.size();
        std::string_view line = contents.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const auto sp = line.find(' ');
        if (sp == std::string_view::npos || sp == 0)
            continue;
        double v = 0;
        const std::string_view number = line.substr(sp + 1);
        std::from_chars(number.data(), number.data() + number.size(), v);
        m_idf[line.substr(0, sp)] = v;
        values.push_back(v);
    }
    m_median = 0;
    if (!values.empty()) {
        // jieba takes sorted(values)[len // 2] over the distinct words' values.
        values.clear();
        for (const auto &[w, v] : m_idf)
            values.push_back(v);
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        m_median = values[values.size() / 2];
    }
}

double IdfTable::idf(std::string_view word) const
{
    const auto it = m_idf.find(word);
    return it == m_idf.end() ? m_median : it->second;
}

} // namespace quorvane::engine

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
    const auto lines = static_cast<std::size_t>(std::count(m_contents.begin(), m_contents.end(), '\n')) + 1;
    m_idf.reset(lines);
    std::vector<double> values;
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
        m_idf.insert(line.substr(0, sp)) = v;
    }
    // jieba takes sorted(values)[len // 2] over the distinct words' values.
    values.reserve(m_idf.size());
    m_idf.forEach([&values](std::string_view, double v) { values.push_back(v); });
    m_median = 0;
    if (!values.empty()) {
        std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                         values.end());
        m_median = values[values.size() / 2];
    }
}

double IdfTable::idf(std::string_view word) const
{
    const double *v = m_idf.find(word);
    return v ? *v : m_median;
}

} // namespace quorvane::engine

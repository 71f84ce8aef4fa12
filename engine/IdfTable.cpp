#include "IdfTable.h"

#include "Lines.h"
#include "MappedFile.h"
#include "PrefetchRing.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

namespace quorvane::engine {

void IdfTable::loadFile(const std::string &path)
{
    const MappedFile file(path);
    load(file.contents());
}

void IdfTable::load(std::string_view contents)
{
    const auto [lines, wordBytes] = countFirstFields(contents);
    m_idf.reset(lines, wordBytes);
    // Words go into the table a few behind their parsing, their slots fetched meanwhile.
    struct Pending {
        std::string_view word;
        std::size_t hash = 0;
        std::uint32_t value = 0;
    };
    PrefetchRing<Pending> ring;
    const auto add = [this](const Pending &p) {
        m_idf.insert(p.word, p.hash) = p.value;
    };
    m_values.clear();
    std::unordered_map<std::string_view, std::uint32_t> valueIndex; // by the number's text
    forEachLine(contents, [&](std::string_view line) {
        const auto sp = line.find(' ');
        if (sp == std::string_view::npos || sp == 0 || sp > FlatStringMap<std::uint32_t>::kMaxKeyLength)
            return;
        const std::string_view number = line.substr(sp + 1);
        const auto [it, fresh] = valueIndex.try_emplace(number, static_cast<std::uint32_t>(m_values.size()));
        if (fresh) {
            double v = 0;
            std::from_chars(number.data(), number.data() + number.size(), v);
            m_values.push_back(v);
        }
        const std::string_view word = line.substr(0, sp);
        const std::size_t hash = m_idf.hashOf(word);
        m_idf.prefetch(hash);
        ring.push(Pending{word, hash, it->second}, add);
    });
    ring.drain(add);
    m_values.shrink_to_fit();
    // jieba takes sorted(values)[len // 2] over the distinct words' values.
    std::vector<double> values;
    values.reserve(m_idf.size());
    m_idf.forEach([&](std::string_view, std::uint32_t i) { values.push_back(m_values[i]); });
    m_median = 0;
    if (!values.empty()) {
        std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                         values.end());
        m_median = values[values.size() / 2];
    }
}

double IdfTable::idf(std::string_view word) const
{
    const std::uint32_t *i = m_idf.find(word);
    return i ? m_values[*i] : m_median;
}

} // namespace quorvane::engine

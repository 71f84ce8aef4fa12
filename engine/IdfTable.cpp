#include "IdfTable.h"

#include "Lines.h"
#include "MappedFile.h"
#include "PrefetchRing.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

namespace quorvane::engine {

void IdfTable::loadFile(const std::string &path, UnknownWords unknown, Columns columns)
{
    const MappedFile file(path);
    load(file.contents(), unknown, columns);
}

void IdfTable::load(std::string_view contents, UnknownWords unknown, Columns columns)
{
    const bool wordFirst = columns == Columns::WordThenIdf;
    const auto [lines, firstFieldBytes] = countFirstFields(contents);
    // With the idf first the words are the second fields: the whole text bounds their bytes.
    m_idf.reset(lines, wordFirst ? firstFieldBytes : contents.size());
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
        if (line.starts_with("# ")) // our tables' provenance lines
            return;
        const auto sp = line.find(' ');
        if (sp == std::string_view::npos || sp == 0)
            return;
        const std::string_view word = wordFirst ? line.substr(0, sp) : line.substr(sp + 1);
        const std::string_view number = wordFirst ? line.substr(sp + 1) : line.substr(0, sp);
        if (word.size() > FlatStringMap<std::uint32_t>::kMaxKeyLength)
            return;
        const auto [it, fresh] = valueIndex.try_emplace(number, static_cast<std::uint32_t>(m_values.size()));
        if (fresh) {
            double v = 0;
            std::from_chars(number.data(), number.data() + number.size(), v);
            m_values.push_back(v);
        }
        const std::size_t hash = m_idf.hashOf(word);
        m_idf.prefetch(hash);
        ring.push(Pending{word, hash, it->second}, add);
    });
    ring.drain(add);
    m_values.shrink_to_fit();
    // jieba takes sorted(values)[len // 2] over the distinct words' values: walk the few
    // thousand distinct values in order, each counted as often as words have it.
    std::vector<std::size_t> uses(m_values.size(), 0);
    m_idf.forEach([&uses](std::string_view, std::uint32_t i) { ++uses[i]; });
    std::vector<std::uint32_t> order(m_values.size());
    for (std::uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(),
              [this](std::uint32_t a, std::uint32_t b) { return m_values[a] < m_values[b]; });
    m_median = 0;
    const std::size_t middle = m_idf.size() / 2;
    std::size_t seen = 0;
    for (const std::uint32_t i : order) {
        seen += uses[i];
        if (seen > middle) {
            m_median = m_values[i];
            break;
        }
    }
    m_unknown = unknown == UnknownWords::Median || order.empty() ? m_median : m_values[order.back()];
}

double IdfTable::idf(std::string_view word) const
{
    const std::uint32_t *i = m_idf.find(word);
    return i ? m_values[*i] : m_unknown;
}

} // namespace quorvane::engine

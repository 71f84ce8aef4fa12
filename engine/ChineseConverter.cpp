#include "ChineseConverter.h"

#include "Utf8.h"

#include <opencc/SimpleConverter.hpp>

namespace quorvane::engine {

ChineseConverter::ChineseConverter(const std::string &openccDir)
    : m_t2s(std::make_unique<opencc::SimpleConverter>(openccDir + "/t2s.json")),
      m_s2t(std::make_unique<opencc::SimpleConverter>(openccDir + "/s2t.json")),
      m_toSimplified(characterTable(*m_t2s)), m_toTraditional(characterTable(*m_s2t))
{
}

ChineseConverter::~ChineseConverter() = default;

ChineseConverter::CharMap ChineseConverter::characterTable(const opencc::SimpleConverter &conv)
{
    // One character per line, so that no phrase spans two of them.
    std::u32string all;
    for (const auto &[from, to] :
         {std::pair<char32_t, char32_t>{0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xF900, 0xFAFF}})
        for (char32_t cp = from; cp <= to; ++cp) {
            all.push_back(cp);
            all.push_back(U'\n');
        }
    const std::string in = utf8::encode(all);
    const std::u32string out = utf8::decode(conv.Convert(in.data(), in.size()));
    CharMap table;
    std::size_t line = 0, start = 0;
    for (std::size_t i = 0; i <= out.size(); ++i) {
        if (i < out.size() && out[i] != U'\n')
            continue;
        // A character that converts to several (rare) keeps its own form.
        if (i - start == 1 && out[start] != all[2 * line])
            table.emplace(all[2 * line], out[start]);
        ++line;
        start = i + 1;
        if (2 * line >= all.size())
            break;
    }
    return table;
}

std::u32string ChineseConverter::mapped(const CharMap &table, std::u32string_view text)
{
    std::u32string out(text);
    for (char32_t &cp : out)
        if (const auto it = table.find(cp); it != table.end())
            cp = it->second;
    return out;
}

std::string ChineseConverter::toSimplified(std::string_view text) const
{
    return m_t2s->Convert(text.data(), text.size());
}

std::u32string ChineseConverter::toSimplifiedAligned(std::u32string_view text) const
{
    return mapped(m_toSimplified, text);
}

ChineseConverter::ScriptCounts ChineseConverter::countScripts(std::u32string_view text) const
{
    ScriptCounts counts;
    for (char32_t cp : text) {
        counts.traditionalOnly += m_toSimplified.count(cp);
        counts.simplifiedOnly += m_toTraditional.count(cp);
    }
    return counts;
}

} // namespace quorvane::engine

#include "ChineseConverter.h"

#include "Utf8.h"

#include <opencc/SimpleConverter.hpp>

namespace quorvane::engine {

ChineseConverter::ChineseConverter(const std::string &openccDir)
    : m_t2s(std::make_unique<opencc::SimpleConverter>(openccDir + "/t2s.json")),
      m_s2t(std::make_unique<opencc::SimpleConverter>(openccDir + "/s2t.json"))
{
}

ChineseConverter::~ChineseConverter() = default;

std::string ChineseConverter::toSimplified(std::string_view text) const
{
    return m_t2s->Convert(text.data(), text.size());
}

std::u32string ChineseConverter::aligned(const opencc::SimpleConverter &conv, std::u32string_view text) const
{
    const std::string in = utf8::encode(text);
    std::u32string out = utf8::decode(conv.Convert(in.data(), in.size()));
    if (out.size() == text.size())
        return out;
    // A phrase mapping changed the length: fall back to converting one character at a time.
    out.clear();
    for (char32_t cp : text) {
        if (!utf8::isHan(cp)) {
            out.push_back(cp);
            continue;
        }
        std::string one;
        utf8::append(one, cp);
        const std::u32string conv1 = utf8::decode(conv.Convert(one.data(), one.size()));
        out.push_back(conv1.size() == 1 ? conv1[0] : cp);
    }
    return out;
}

std::u32string ChineseConverter::toSimplifiedAligned(std::u32string_view text) const
{
    return aligned(*m_t2s, text);
}

ChineseConverter::ScriptCounts ChineseConverter::countScripts(std::u32string_view text) const
{
    ScriptCounts counts;
    const std::u32string simp = aligned(*m_t2s, text);
    const std::u32string trad = aligned(*m_s2t, text);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!utf8::isHan(text[i]))
            continue;
        if (simp[i] != text[i])
            ++counts.traditionalOnly;
        if (trad[i] != text[i])
            ++counts.simplifiedOnly;
    }
    return counts;
}

} // namespace quorvane::engine

#include "SearchTokenizer.h"

#include "ChineseConverter.h"
#include "JiebaSegmenter.h"
#include "Utf8.h"

#include <unicode/uchar.h>

namespace quorvane::engine {

namespace {
bool isWordCharacter(char32_t cp)
{
    if (cp < 0x80)
        return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9');
    return !utf8::isHan(cp) && (u_isalnum(static_cast<UChar32>(cp)) ||
                                (U_GET_GC_MASK(static_cast<UChar32>(cp)) & U_GC_M_MASK) != 0);
}

void appendLower(std::string &out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp >= 'A' && cp <= 'Z' ? cp - 'A' + 'a' : cp);
        return;
    }
    utf8::append(out, static_cast<char32_t>(u_tolower(static_cast<UChar32>(cp))));
}
} // namespace

SearchTokenizer::SearchTokenizer(const JiebaSegmenter *jieba, const ChineseConverter *converter)
    : m_jieba(jieba), m_converter(converter)
{
}

std::vector<SearchTokenizer::Term> SearchTokenizer::terms(std::string_view text) const
{
    std::vector<Term> out;
    if (!utf8::isValid(text))
        return out;
    std::vector<std::size_t> offsets;
    const std::u32string cps = utf8::decode(text, &offsets);
    std::size_t i = 0;
    while (i < cps.size()) {
        const char32_t cp = cps[i];
        if (utf8::isHan(cp)) {
            std::size_t end = i;
            while (end < cps.size() && utf8::isHan(cps[end]))
                ++end;
            const std::u32string_view run(cps.data() + i, end - i);
            const std::u32string simplified =
                m_converter ? m_converter->toSimplifiedAligned(run) : std::u32string(run);
            if (m_jieba) {
                for (const auto &[begin, stop] : m_jieba->cut(simplified))
                    out.push_back({utf8::encode(std::u32string_view(simplified).substr(begin, stop - begin)),
                                   offsets[i + begin], offsets[i + stop] - offsets[i + begin]});
            } else {
                for (std::size_t k = 0; k < run.size(); ++k)
                    out.push_back({utf8::encode(std::u32string_view(simplified).substr(k, 1)), offsets[i + k],
                                   offsets[i + k + 1] - offsets[i + k]});
            }
            i = end;
        } else if (isWordCharacter(cp)) {
            std::size_t end = i;
            Term term;
            while (end < cps.size() && (isWordCharacter(cps[end]) ||
                                        // "don't": an apostrophe between letters stays in the word
                                        ((cps[end] == '\'' || cps[end] == 0x2019) && end + 1 < cps.size() &&
                                         isWordCharacter(cps[end + 1]) && end > i))) {
                appendLower(term.key, cps[end] == 0x2019 ? U'\'' : cps[end]);
                ++end;
            }
            term.byteOffset = offsets[i];
            term.byteLength = offsets[end] - offsets[i];
            out.push_back(std::move(term));
            i = end;
        } else {
            ++i;
        }
    }
    return out;
}

} // namespace quorvane::engine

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
    // Converted once for the whole text: each run of Han characters is cut from it.
    const std::u32string simplified = m_converter ? m_converter->toSimplifiedAligned(cps) : std::u32string();
    const std::u32string_view simp = m_converter ? std::u32string_view(simplified) : std::u32string_view(cps);
    thread_local std::vector<JiebaSegmenter::Word> words;
    out.reserve(text.size() / 4);
    std::size_t i = 0;
    while (i < cps.size()) {
        const char32_t cp = cps[i];
        if (utf8::isHan(cp)) {
            std::size_t end = i;
            while (end < cps.size() && utf8::isHan(cps[end]))
                ++end;
            const std::u32string_view run = simp.substr(i, end - i);
            const auto addTerm = [&](std::size_t begin, std::size_t stop) {
                Term &term = out.emplace_back();
                for (std::size_t k = begin; k < stop; ++k)
                    utf8::append(term.key, run[k]);
                term.byteOffset = offsets[i + begin];
                term.byteLength = offsets[i + stop] - offsets[i + begin];
            };
            if (m_jieba) {
                words.clear();
                m_jieba->cutWords(run, words);
                for (const auto &w : words)
                    addTerm(w.begin, w.end);
            } else {
                for (std::size_t k = 0; k < run.size(); ++k)
                    addTerm(k, k + 1);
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

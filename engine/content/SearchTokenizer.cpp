/*
 * Turns UTF-8 text into search terms, each with a key and its byte position in the input. collect
 * decodes the text once into thread-local code-point and offset buffers, then scans it. Runs of
 * Han characters are converted to simplified form and cut by the segmenter, or one character at a
 * time without one. Runs of word characters become lower-case keys, and everything else is
 * skipped. Keys go back to back into one buffer with spans pointing into it, and terms copies each
 * span out into a standalone Term.
 */
#include "SearchTokenizer.h"

#include "ChineseConverter.h"
#include "JiebaSegmenter.h"
#include "Utf8.h"

#include <unicode/uchar.h>

namespace quorvane::engine {

namespace {
// Inside ASCII only letters and digits count; beyond it any alphanumeric or combining mark that is
// not Han counts, so accented Latin and other scripts form words while Han is left to the Chinese
// path.
bool isWordCharacter(char32_t cp)
{
    if (cp < 0x80)
        return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9');
    return !utf8::isHan(cp) && (u_isalnum(static_cast<UChar32>(cp)) ||
                                (U_GET_GC_MASK(static_cast<UChar32>(cp)) & U_GC_M_MASK) != 0);
}

// ASCII is folded by hand; other code points go through ICU's single-code-point u_tolower, so a
// mapping that would expand into several characters is not applied.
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

void SearchTokenizer::collect(std::string_view text, TermList &out) const
{
    // Buffers kept per thread: an index build tokenizes thousands of documents on each.
    thread_local std::u32string cps;
    thread_local std::vector<std::size_t> offsets;
    thread_local std::u32string simplified;
    thread_local std::vector<JiebaSegmenter::Word> words;
    // Invalid UTF-8 returns before anything is appended, so out is left exactly as it came in.
    if (!utf8::decode(text, cps, &offsets))
        return;
    // Converts code-point indices to byte offsets. addTerm reads offsets[end] where end can equal
    // cps.size(), so it relies on offsets holding one entry past the last code point. The key
    // fields are left to the caller.
    const auto addTerm = [&](std::size_t begin, std::size_t end) -> TermList::Span & {
        TermList::Span &span = out.spans.emplace_back();
        span.keyOffset = out.keys.size();
        span.byteOffset = offsets[begin];
        span.byteLength = offsets[end] - offsets[begin];
        return span;
    };
    std::size_t i = 0;
    while (i < cps.size()) {
        const char32_t cp = cps[i];
        if (utf8::isHan(cp)) {
            std::size_t end = i;
            while (end < cps.size() && utf8::isHan(cps[end]))
                ++end;
            // Each run of Han characters is cut from its simplified form.
            std::u32string_view run = std::u32string_view(cps).substr(i, end - i);
            // Positions in run are mapped back to the text through i + begin, so the conversion
            // must keep one code point for each code point; otherwise the byte offsets would point
            // at the wrong characters.
            if (m_converter) {
                m_converter->toSimplifiedAligned(run, simplified);
                run = simplified;
            }
            const auto addHanTerm = [&](std::size_t begin, std::size_t stop) {
                TermList::Span &span = addTerm(i + begin, i + stop);
                for (std::size_t k = begin; k < stop; ++k)
                    utf8::append(out.keys, run[k]);
                span.keyLength = out.keys.size() - span.keyOffset;
            };
            // Each word's begin and end are positions within run, and the words are added in the
            // order the segmenter returns them.
            if (m_jieba) {
                words.clear();
                m_jieba->cutWords(run, words);
                for (const auto &w : words)
                    addHanTerm(w.begin, w.end);
            } else {
                for (std::size_t k = 0; k < run.size(); ++k)
                    addHanTerm(k, k + 1);
            }
            i = end;
        } else if (isWordCharacter(cp)) {
            std::size_t end = i;
            const std::size_t keyOffset = out.keys.size();
            // An apostrophe is kept only after the first character and before another word
            // character: "don't" stays one key, while the trailing quote in "dogs'" is skipped as
            // punctuation.
            while (end < cps.size() && (isWordCharacter(cps[end]) ||
                                        // "don't": an apostrophe between letters stays in the word
                                        ((cps[end] == '\'' || cps[end] == 0x2019) && end + 1 < cps.size() &&
                                         isWordCharacter(cps[end + 1]) && end > i))) {
                // The right single quote is stored as an ASCII apostrophe, so "don’t" and "don't"
                // give the same key.
                appendLower(out.keys, cps[end] == 0x2019 ? U'\'' : cps[end]);
                ++end;
            }
            // addTerm sets keyOffset to the current end of keys, which is already past this word's
            // key, so the offset saved before the loop replaces it.
            TermList::Span &span = addTerm(i, end);
            span.keyOffset = keyOffset;
            span.keyLength = out.keys.size() - keyOffset;
            i = end;
        } else {
            ++i;
        }
    }
}

// Builds a standalone key string for each span; collect is the version that avoids a string per
// term.
std::vector<SearchTokenizer::Term> SearchTokenizer::terms(std::string_view text) const
{
    TermList list;
    collect(text, list);
    std::vector<Term> out;
    out.reserve(list.spans.size());
    for (const auto &span : list.spans)
        out.push_back({std::string(list.key(span)), span.byteOffset, span.byteLength});
    return out;
}

} // namespace quorvane::engine

#include "SentenceSplitter.h"

#include "Utf8.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <memory>

namespace quorvane::engine {

namespace {
void addTrimmed(std::string_view text, std::size_t b, std::size_t e, std::vector<SentenceSplitter::Span> &out)
{
    std::vector<std::size_t> offsets;
    const std::u32string cps = utf8::decode(text.substr(b, e - b), &offsets);
    std::size_t first = 0, last = cps.size();
    while (first < last && utf8::isSpace(cps[first]))
        ++first;
    while (last > first && utf8::isSpace(cps[last - 1]))
        --last;
    if (first < last)
        out.push_back({b + offsets[first], offsets[last] - offsets[first]});
}
} // namespace

std::vector<SentenceSplitter::Span> SentenceSplitter::split(std::string_view text)
{
    std::vector<Span> out;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(
        icu::BreakIterator::createSentenceInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status))
        return out;
    const icu::UnicodeString us = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), text.size()));
    it->setText(us);
    std::size_t byte = 0;
    int32_t unit = 0;
    auto byteAt = [&](int32_t target) {
        while (unit < target) {
            const UChar32 cp = us.char32At(unit);
            byte += cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
            unit += U16_LENGTH(cp);
        }
        return byte;
    };
    int32_t start = it->first();
    for (int32_t end = it->next(); end != icu::BreakIterator::DONE; start = end, end = it->next()) {
        const std::size_t b = byteAt(start);
        const std::size_t e = byteAt(end);
        // A line break also ends a sentence: headings and list items carry no full stop.
        std::size_t from = b;
        for (std::size_t i = b; i < e; ++i) {
            if (text[i] == '\n') {
                addTrimmed(text, from, i, out);
                from = i + 1;
            }
        }
        addTrimmed(text, from, e, out);
    }
    return out;
}

} // namespace quorvane::engine

/*
 * Splits UTF-8 text into sentence byte spans. joinWrappedLines first turns line breaks inside a
 * paragraph into spaces, keeping every byte offset. ICU's sentence iterator then walks the joined
 * copy. Each sentence is cut again at the line breaks that survived and is trimmed against the
 * original text. A break survives when there is a blank line on either side, when either line
 * starts with a list or heading marker, or when the line before it is short and unpunctuated. Both
 * passes call RequestDeadline::check, so a long text can stop with Exceeded.
 */
#include "SentenceSplitter.h"

#include "RequestDeadline.h"
#include "Utf8.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <cctype>
#include <memory>

namespace quorvane::engine {

namespace {
// Trims Unicode whitespace by code point and converts the kept range back to byte offsets into the
// full text; a slice of only spaces adds nothing.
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

bool isBlank(std::string_view line)
{
    for (char c : line)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\f' && c != '\v')
            return false;
    return true;
}

std::string_view trimLeft(std::string_view line)
{
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    return line;
}

// "- item", "* item", "• item", "1. item", "2) item", "3、", "一、", "(1)", "（1）", "# Heading".
bool startsBlock(std::string_view line)
{
    line = trimLeft(line);
    if (line.empty())
        return false;
    const char c = line.front();
    if (c == '#' || c == '>')
        return true;
    if ((c == '-' || c == '*' || c == '+') && line.size() > 1 && (line[1] == ' ' || line[1] == '\t'))
        return true;
    for (std::string_view bullet : {"•", "·", "‧", "●", "○", "■", "□", "◆", "▪", "★", "✓", "✔"})
        if (line.starts_with(bullet))
            return true;
    for (std::string_view dash : {"– ", "— "})
        if (line.starts_with(dash))
            return true;
    std::size_t i = 0;
    // Digits are counted only when the line starts with one. In "12. item", i becomes 2 and the
    // '.' marks a list item; "v1." is not an item.
    while (i < line.size() && c >= '0' && c <= '9' && line[i] >= '0' && line[i] <= '9')
        ++i;
    if (i > 0 && i < line.size() && (line[i] == '.' || line[i] == ')' || line.substr(i).starts_with("、")))
        return true;
    // "(1) ", "(a) ", "（1）"
    for (std::string_view open : {"(", "（"}) {
        if (!line.starts_with(open))
            continue;
        std::size_t j = open.size();
        // At most two alphanumerics may sit between the brackets: "(12)" and "(a)" match, "(123)"
        // does not.
        while (j < line.size() && j < open.size() + 2 && std::isalnum(static_cast<unsigned char>(line[j])))
            ++j;
        if (j > open.size() && (line.substr(j).starts_with(")") || line.substr(j).starts_with("）")))
            return true;
    }
    // Chinese enumeration: 一、 二、 … 十、
    for (std::string_view numeral : {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"})
        if (line.starts_with(numeral) && line.substr(numeral.size()).starts_with("、"))
            return true;
    return false;
}

// A short line with no closing punctuation: a heading or a title, not part of a paragraph.
bool isHeading(std::string_view line)
{
    const std::u32string cps = utf8::decode(line);
    std::size_t last = cps.size();
    while (last > 0 && utf8::isSpace(cps[last - 1]))
        --last;
    if (last == 0)
        return false;
    static const std::u32string closing = U".!?:;,\"')]…。！？：；，、”’）」』";
    if (closing.find(cps[last - 1]) != std::u32string::npos)
        return false;
    std::size_t width = 0;
    for (std::size_t i = 0; i < last; ++i)
        width += utf8::isHan(cps[i]) || cps[i] >= 0x3000 ? 2 : 1;
    return width <= SentenceSplitter::kHeadingWidth;
}
} // namespace

std::string SentenceSplitter::joinWrappedLines(std::string_view text)
{
    std::string out(text);
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        RequestDeadline::check();
        const std::size_t nl = text.find('\n', lineStart);
        if (nl == std::string_view::npos)
            break;
        const std::string_view line = text.substr(lineStart, nl - lineStart);
        const std::size_t nextStart = nl + 1;
        std::size_t nextEnd = text.find('\n', nextStart);
        if (nextEnd == std::string_view::npos)
            nextEnd = text.size();
        const std::string_view next = text.substr(nextStart, nextEnd - nextStart);
        // Each break is judged on the original text, not on out, so earlier joins never change
        // later decisions.
        const bool endsBlock =
            isBlank(line) || isBlank(next) || startsBlock(line) || startsBlock(next) || isHeading(line);
        if (!endsBlock) {
            out[nl] = ' ';
            // A CRLF pair becomes two spaces rather than one, which keeps the length equal to the
            // input's.
            if (nl > lineStart && out[nl - 1] == '\r')
                out[nl - 1] = ' ';
        }
        lineStart = nextStart;
    }
    return out;
}

std::vector<SentenceSplitter::Span> SentenceSplitter::split(std::string_view text)
{
    std::vector<Span> out;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(
        icu::BreakIterator::createSentenceInstance(icu::Locale::getRoot(), status));
    // If ICU cannot build the iterator, the result is simply empty.
    if (U_FAILURE(status))
        return out;
    // ICU ends a sentence at every line break; it sees the wrapped lines joined instead.
    const std::string joined = joinWrappedLines(text);
    const icu::UnicodeString us =
        icu::UnicodeString::fromUTF8(icu::StringPiece(joined.data(), static_cast<int32_t>(joined.size())));
    it->setText(us);
    std::size_t byte = 0;
    int32_t unit = 0;
    // Turns a UTF-16 index from ICU into a byte offset by walking forward from the previous call.
    // The boundaries ascend, so the whole walk is linear. For example, "é" is one unit and two
    // bytes.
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
        RequestDeadline::check();
        const std::size_t b = byteAt(start);
        const std::size_t e = byteAt(end);
        // The line breaks left are block ends.
        std::size_t from = b;
        // joined shares text's byte offsets, so a newline left here marks a block end in text too,
        // and each piece is trimmed on its own.
        for (std::size_t i = b; i < e; ++i) {
            if (joined[i] == '\n') {
                addTrimmed(text, from, i, out);
                from = i + 1;
            }
        }
        addTrimmed(text, from, e, out);
    }
    return out;
}

} // namespace quorvane::engine

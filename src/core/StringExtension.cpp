#include "core/StringExtension.h"

#include "core/Localisation.h"

#include <unicode/brkiter.h>
#include <unicode/regex.h>
#include <unicode/utext.h>

#include <memory>

namespace {

// ICU's regex engine gives \w its Unicode meaning: letters, marks, digits and
// connector punctuation.
constexpr char16_t kWordFilter[] = u"[^\\s\\Wa-zA-Z0-9\u4e00-\u9fa5.!;?\u3002\uff1f\uff01\uff1b]";
// Spelled out rather than with \v, which ICU reads as every vertical space
// (carriage return included).
constexpr char16_t kControlFilter[] = u"[\\x{0C}\\x{0A}\\x{1B}\\x{09}\\x{07}\\x{0B}'\"]";

std::unique_ptr<icu::RegexPattern> compile(const char16_t *pattern)
{
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    std::unique_ptr<icu::RegexPattern> compiled(
        icu::RegexPattern::compile(icu::UnicodeString(pattern), UREGEX_CASE_INSENSITIVE, parseError, status));
    if (U_FAILURE(status))
        qFatal("text rule pattern does not compile: %s", u_errorName(status));
    return compiled;
}

QString removeAll(const icu::RegexPattern &pattern, const QString &text)
{
    if (text.isEmpty())
        return text;
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString input(false, reinterpret_cast<const char16_t *>(text.utf16()),
                                   static_cast<int32_t>(text.size()));
    std::unique_ptr<icu::RegexMatcher> matcher(pattern.matcher(input, status));
    if (U_FAILURE(status))
        return text;
    const icu::UnicodeString result = matcher->replaceAll(icu::UnicodeString(), status);
    if (U_FAILURE(status))
        return text;
    return QString(reinterpret_cast<const QChar *>(result.getBuffer()), result.length());
}

// Code units that always stand alone as one cluster and never join their
// neighbours: printable ASCII and the common CJK blocks. Between two of them there
// is always a boundary, so long runs need no trip through the break iterator.
inline bool isSimple(char16_t c)
{
    return (c >= 0x20 && c < 0x7F) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3001 && c <= 0x3029) ||
           (c >= 0xFF01 && c <= 0xFF5E);
}

// Calls visit(offset) for the start of each grapheme cluster, in order, until it
// returns false.
template <typename Visit>
void forEachCluster(const QString &text, Visit visit)
{
    const auto *units = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype size = text.size();
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> it(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status))
            qFatal("no grapheme break iterator: %s", u_errorName(status));
        return it;
    }();

    qsizetype i = 0;
    while (i < size) {
        // Fast path: a simple unit followed by a simple unit (or the end) is a cluster.
        if (isSimple(units[i]) && (i + 1 == size || isSimple(units[i + 1]))) {
            if (!visit(i))
                return;
            ++i;
            continue;
        }
        // Slow path: let ICU find the clusters up to the next simple/simple pair.
        qsizetype end = i + 1;
        while (end < size && !(isSimple(units[end - 1]) && isSimple(units[end])))
            ++end;
        // `end` now starts a simple unit whose predecessor is simple, or is the end.
        UErrorCode status = U_ZERO_ERROR;
        UText ut = UTEXT_INITIALIZER;
        utext_openUChars(&ut, units + i, static_cast<int64_t>(end - i), &status);
        iterator->setText(&ut, status);
        for (int32_t b = iterator->first(); b != icu::BreakIterator::DONE && b < end - i; b = iterator->next()) {
            if (!visit(i + b)) {
                utext_close(&ut);
                return;
            }
        }
        utext_close(&ut);
        i = end;
    }
}

} // namespace

QString cleanText(const QString &text)
{
    thread_local const std::unique_ptr<icu::RegexPattern> wordFilter = compile(kWordFilter);
    thread_local const std::unique_ptr<icu::RegexPattern> controlFilter = compile(kControlFilter);
    return removeAll(*controlFilter, removeAll(*wordFilter, text));
}

qsizetype characterCount(const QString &text)
{
    qsizetype count = 0;
    forEachCluster(text, [&count](qsizetype) {
        ++count;
        return true;
    });
    return count;
}

QString prefix(const QString &text, qsizetype n)
{
    if (n <= 0)
        return {};
    if (text.size() <= n)
        return text; // n code units hold at most n clusters
    qsizetype seen = 0;
    qsizetype cut = text.size();
    forEachCluster(text, [&](qsizetype offset) {
        if (seen == n) {
            cut = offset;
            return false;
        }
        ++seen;
        return true;
    });
    return text.left(cut);
}

QString characterCountLabel(const QString &text)
{
    return QString::number(characterCount(text)) + QLatin1Char(' ') + L("wordcount");
}

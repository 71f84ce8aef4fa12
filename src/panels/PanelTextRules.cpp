/*
 * The panels' two-pass trim, built from one end-trimmer applied first with the space test and then
 * with the line-break test.
 */
#include "panels/PanelTextRules.h"

namespace {
bool isSpace(QChar c)
{
    // Line breaks are not spaces here, so the first pass stops at them.
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

bool isLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

template <typename Predicate> QString trimEnds(const QString &text, Predicate drop)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && drop(text.at(begin)))
        ++begin;
    while (end > begin && drop(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}
} // namespace

QString trimSpacesThenLineBreaks(const QString &text)
{
    // Example: " \n a \n " loses its outer spaces to give "\n a \n", then its outer line breaks to
    // give " a ".
    return trimEnds(trimEnds(text, isSpace), isLineBreak);
}

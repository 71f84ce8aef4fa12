#include "charts/ScriptLiteral.h"

namespace {
// A surrogate without its partner would not survive the UTF-8 trip into the page.
bool isLoneSurrogate(const QString &text, qsizetype i)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate())
        return !(i + 1 < text.size() && text.at(i + 1).isLowSurrogate());
    if (c.isLowSurrogate())
        return !(i > 0 && text.at(i - 1).isHighSurrogate());
    return false;
}
} // namespace

QString ScriptLiteral::escaped(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        // Both kinds of quote are escaped, so the result fits inside single or double quotes.
        case '\'':
            out += QLatin1String("\\'");
            break;
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        // Only a slash right after "<" changes: "</b>" becomes "<\/b>", and a lone "/" stays.
        case '/':
            // "</script>" and "<!--" cannot end an enclosing script element this way.
            if (i > 0 && text.at(i - 1) == QLatin1Char('<'))
                out += QLatin1String("\\/");
            else
                out += c;
            break;
        case 0x2028:
            out += QLatin1String("\\u2028");
            break;
        case 0x2029:
            out += QLatin1String("\\u2029");
            break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7f || isLoneSurrogate(text, i))
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out;
}

/*
 * Derives and vets the file name a download is saved under. suggested() pulls a name from the
 * Content-Disposition header through parameterValue(), which finds one parameter and unquotes it,
 * and otherwise falls back to the address path. isSafe() then decides whether the name may be
 * used.
 */
#include "service/DownloadFileName.h"

#include <QRegularExpression>

namespace {

// Trims the value, then strips one pair of surrounding quotes and their escapes: `"a \"b\""`
// becomes `a "b"`. A lone quote is shorter than two characters and stays as it is.
QString unquoted(QString value)
{
    value = value.trimmed();
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"'))) {
        value = value.mid(1, value.size() - 2);
        value.replace(QLatin1String("\\\""), QLatin1String("\""));
        value.replace(QLatin1String("\\\\"), QLatin1String("\\"));
    }
    return value;
}

// The value of `parameter` in a header such as: attachment; filename="a b.ppt"
QString parameterValue(const QString &header, const QString &parameter)
{
    // The name must be followed by optional spaces and "=", so searching for "filename" never hits
    // "filename*="; the value is either a quoted string with backslash escapes or the text up to
    // the next ";".
    const QRegularExpression pattern(QStringLiteral("(?:^|;)\\s*%1\\s*=\\s*(\"(?:[^\"\\\\]|\\\\.)*\"|[^;]*)")
                                         .arg(QRegularExpression::escape(parameter)),
                                     QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(header);
    return match.hasMatch() ? unquoted(match.captured(1)) : QString();
}

} // namespace

QString DownloadFileName::suggested(const QByteArray &contentDisposition, const QUrl &url)
{
    const QString header = QString::fromLatin1(contentDisposition);
    // RFC 6266: filename*=UTF-8''<percent-encoded> wins over the plain parameter.
    const QString extended = parameterValue(header, QStringLiteral("filename*"));
    const qsizetype quote = extended.indexOf(QLatin1String("''"));
    // "UTF-8''a%20b.ppt" decodes to "a b.ppt"; another charset, or a language tag between the
    // quotes, fails this test and falls through.
    if (quote > 0 && extended.left(quote).compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0)
        return QString::fromUtf8(QByteArray::fromPercentEncoding(extended.mid(quote + 2).toLatin1()));
    const QString plain = parameterValue(header, QStringLiteral("filename"));
    // The header was widened byte for byte from Latin-1, so toLatin1 restores raw UTF-8 bytes
    // before they are decoded.
    if (!plain.isEmpty())
        return QString::fromUtf8(plain.toLatin1());
    // The last piece of the path as sent, decoded only then: "..%2F.profile" stays one piece.
    const QByteArray path = url.path(QUrl::FullyEncoded).toLatin1();
    // A path ending in "/" yields an empty name, which isSafe() refuses; a decoded "../.profile"
    // is refused there too.
    return QString::fromUtf8(QByteArray::fromPercentEncoding(path.mid(path.lastIndexOf('/') + 1)));
}

bool DownloadFileName::isSafe(const QString &name)
{
    // The 255 limit counts UTF-8 bytes, not characters.
    if (name.isEmpty() || name == QLatin1String(".") || name.toUtf8().size() > 255)
        return false;
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        // This refuses C0 controls, DEL and the C1 range, plus the Unicode line and paragraph
        // separators.
        if (u < 0x20 || (u >= 0x7f && u <= 0x9f) || u == 0x2028 || u == 0x2029)
            return false;
    }
    return true;
}

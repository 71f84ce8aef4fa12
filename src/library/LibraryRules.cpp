/*
 * Stateless string and address helpers; each result depends only on the arguments and the
 * constants in the header.
 */
#include "library/LibraryRules.h"

#include <QStringList>

int LibraryRules::articleCategory(const QString &interfaceLanguage)
{
    if (interfaceLanguage == QLatin1String("cn"))
        return 93593;
    if (interfaceLanguage == QLatin1String("hant"))
        return 93596;
    return 93594;
}

QString LibraryRules::articleAddress(const QString &postUrl)
{
    // The suffix starts with "&" and nothing is checked, so it forms a proper query only when
    // postUrl already carries one.
    return postUrl + QStringLiteral("&app=mac&sp=pro&version=1.0&cp=zh");
}

QString LibraryRules::templatePageAddress(const QString &postUrl)
{
    const QString parameters = QStringLiteral("app=mac&sp=pro&version=1&io=us");
    // For example "page" becomes "page?app=…", while "page?id=3" becomes "page?id=3&app=…".
    return postUrl + (postUrl.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) + parameters;
}

QString LibraryRules::fileNameOf(const QString &resource)
{
    // SkipEmptyParts drops the empty pieces left by doubled or trailing slashes: "a//b/" gives
    // "b", and "/" or an empty name gives an empty string.
    const QStringList pieces = resource.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return pieces.isEmpty() ? QString() : pieces.last();
}

QString LibraryRules::percentTitle(double fraction)
{
    return QString::asprintf("%.1f", fraction * 100.0) + QLatin1Char('%');
}

QUrl LibraryRules::pictureAddress(const std::optional<QString> &urlImage, const QUrl &contentBase)
{
    if (!urlImage || urlImage->isEmpty()) {
        QUrl fallback = contentBase;
        // At most one trailing slash is chopped before the default path, which starts with its own
        // slash, so a base path "/x/" gives "/x" followed by that path with no doubled slash.
        fallback.setPath(fallback.path().chopped(fallback.path().endsWith(QLatin1Char('/')) ? 1 : 0) +
                         QLatin1String(defaultPicturePath));
        return fallback;
    }
    // What a URL query may hold unescaped.
    static const QByteArray kept = QByteArrayLiteral("!$&'()*+,-./:;=?@_~");
    // Letters, digits, "-._~" and the kept set pass through unchanged. Anything else, "%"
    // included, is escaped, so an already escaped "%20" becomes "%2520". StrictMode gives an
    // invalid URL for input it cannot parse.
    return QUrl::fromEncoded(QUrl::toPercentEncoding(*urlImage, kept), QUrl::StrictMode);
}

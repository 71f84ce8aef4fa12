/*
 * Chooses the localisation and the interface language. preferredLocalisation takes the
 * programmatic override, then QUORVANE_LOCALISATION, then the first system UI language that maps
 * to a shipped localisation, computed once. interfaceLanguageFor maps that to "en", "cn" or
 * "hant", and interfaceLanguageIndexFor maps it to a number.
 */
#include "core/InterfaceLanguage.h"

#include <QLocale>
#include <QProcessEnvironment>

namespace {
QString &overrideValue()
{
    static QString value;
    return value;
}

// Maps one UI language tag to a shipped localisation, or an empty string.
QString shippedLocalisationFor(QString tag)
{
    // Normalises locale spellings before splitting: "zh_TW.UTF-8" becomes "zh-TW" and
    // "sr_RS@latin" becomes "sr-RS".
    tag.replace(QLatin1Char('_'), QLatin1Char('-'));
    const int dot = tag.indexOf(QLatin1Char('.')); // "zh_CN.UTF-8"
    if (dot >= 0)
        tag.truncate(dot);
    const int at = tag.indexOf(QLatin1Char('@'));
    if (at >= 0)
        tag.truncate(at);
    const QStringList parts = tag.split(QLatin1Char('-'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {};
    const QString language = parts.first().toLower();
    if (language == QLatin1String("en"))
        return QStringLiteral("en");
    // Every other language yields empty, so the caller tries the next tag.
    if (language != QLatin1String("zh"))
        return {};
    for (const QString &part : parts.mid(1)) {
        const QString p = part.toLower();
        if (p == QLatin1String("hant") || p == QLatin1String("tw") || p == QLatin1String("hk") ||
            p == QLatin1String("mo"))
            return QStringLiteral("zh-Hant");
        if (p == QLatin1String("hans") || p == QLatin1String("cn") || p == QLatin1String("sg"))
            return QStringLiteral("zh-Hans");
    }
    // A bare "zh", or one with no recognised script or region, falls back to simplified.
    return QStringLiteral("zh-Hans");
}
} // namespace

namespace InterfaceLanguage {

QString bestLocalisation(const QStringList &uiLanguages)
{
    // First match wins: ["fr-FR", "zh-TW"] gives "zh-Hant", and no match at all gives "en".
    for (const QString &tag : uiLanguages) {
        const QString shipped = shippedLocalisationFor(tag);
        if (!shipped.isEmpty())
            return shipped;
    }
    return QStringLiteral("en");
}

QStringList systemUiLanguages()
{
    QStringList languages;
    const QString languageList = qEnvironmentVariable("LANGUAGE");
    if (!languageList.isEmpty())
        languages += languageList.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    languages += QLocale::system().uiLanguages();
    return languages;
}

QString preferredLocalisation()
{
    if (!overrideValue().isEmpty())
        return overrideValue();
    const QString fromEnvironment = qEnvironmentVariable("QUORVANE_LOCALISATION");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    // The static is filled on the first call that gets here, so later system language changes are
    // not seen; the override and the environment variable are still read on every call.
    static const QString matched = bestLocalisation(systemUiLanguages());
    return matched;
}

void setPreferredLocalisationOverride(const QString &localisation)
{
    overrideValue() = localisation;
}

QString interfaceLanguageFor(const QString &localisation)
{
    static const QStringList simplified = {
        QStringLiteral("zh-Hans-US"), QStringLiteral("zh-Hans-CN"), QStringLiteral("zh-Hant-CN"),
        QStringLiteral("zh-TW"),      QStringLiteral("zh-HK"),      QStringLiteral("zh-Hans")};
    // The plain "en" from bestLocalisation is not listed here but reaches the same result through
    // the final fallback.
    if (localisation == QLatin1String("en-US") || localisation == QLatin1String("en-CN"))
        return QStringLiteral("en");
    if (simplified.contains(localisation))
        return QStringLiteral("cn");
    if (localisation == QLatin1String("zh-Hant"))
        return QStringLiteral("hant");
    return QStringLiteral("en");
}

int interfaceLanguageIndexFor(const QString &localisation)
{
    const QString language = interfaceLanguageFor(localisation);
    if (language == QLatin1String("cn"))
        return 1;
    if (language == QLatin1String("hant"))
        return 3;
    // English and any unknown localisation map to 2; 1 and 3 are the Chinese variants.
    return 2;
}

} // namespace InterfaceLanguage

QString interfaceLanguage()
{
    return InterfaceLanguage::interfaceLanguageFor(InterfaceLanguage::preferredLocalisation());
}

int interfaceLanguageIndex()
{
    return InterfaceLanguage::interfaceLanguageIndexFor(InterfaceLanguage::preferredLocalisation());
}

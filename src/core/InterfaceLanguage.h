#pragma once

#include <QString>
#include <QStringList>

// The interface language of the running application, from its first preferred
// localisation among the shipped ones ("en", "zh-Hans", "zh-Hant").
namespace InterfaceLanguage {
// The shipped localisation that best matches the user's UI languages, in order of
// preference ("zh_TW", "zh-HK" -> "zh-Hant"; "zh_CN", "zh" -> "zh-Hans"; "en_GB" -> "en").
// Falls back to "en".
QString bestLocalisation(const QStringList &uiLanguages);
// The user's UI languages: LANGUAGE (colon-separated), then Qt's system list.
QStringList systemUiLanguages();
// The localisation this run uses. QUORVANE_LOCALISATION overrides the match.
QString preferredLocalisation();
// Overrides the localisation for this process (tests); an empty value clears it.
void setPreferredLocalisationOverride(const QString &localisation);

// The interface language of a localisation name: "cn", "hant" or "en".
QString interfaceLanguageFor(const QString &localisation);
// Its index: 1 ("cn"), 3 ("hant") or 2 ("en").
int interfaceLanguageIndexFor(const QString &localisation);
} // namespace InterfaceLanguage

QString interfaceLanguage();
int interfaceLanguageIndex();

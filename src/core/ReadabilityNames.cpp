#include "core/ReadabilityNames.h"

#include "core/InterfaceLanguage.h"
#include "core/Localisation.h"

QString ReadabilityNames::lengthName(const std::optional<bool> &chineseForm)
{
    // Without an answer, any interface language other than "en" (such as "cn" or "hant") selects
    // characters.
    const bool characters = chineseForm.value_or(interfaceLanguage() != QLatin1String("en"));
    return characters ? L("readCharacters") : L("readWords");
}

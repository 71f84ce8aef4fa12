/*
 * Builds the script strings for the editor page from small numbers and text; every text passes
 * through ScriptLiteral::escaped before it is placed between single quotes.
 */
#include "rewrite/EditorScripts.h"

#include "charts/ScriptLiteral.h"

int EditorScripts::languageNumber(const QString &contentLanguage)
{
    if (contentLanguage == QLatin1String("zh_chs"))
        return 1;
    if (contentLanguage == QLatin1String("zh_cht"))
        return 3;
    // Any other value, such as "en", becomes 2.
    return 2;
}

int EditorScripts::appearanceNumber(bool dark)
{
    return dark ? 2 : 1;
}

QString EditorScripts::handOff(const QString &text, const QString &contentLanguage, int interfaceIndex,
                               bool dark)
{
    // Joined, not formatted with arg(): a "%1" inside the text must stay as it is.
    return QLatin1String("updateContent('") + ScriptLiteral::escaped(text) + QLatin1String("',") +
           QString::number(languageNumber(contentLanguage)) + QLatin1Char(',') +
           QString::number(interfaceIndex) + QLatin1Char(',') + QString::number(appearanceNumber(dark)) +
           QLatin1String(",2)");
}

QString EditorScripts::appearance(bool dark, const QString &handedOverText, int interfaceIndex)
{
    // Once a text was handed over, only the theme number is sent, so the page keeps its content.
    if (!handedOverText.isEmpty())
        return QStringLiteral("setTheme(%1)").arg(appearanceNumber(dark));
    // The spacing differs between the two forms; the page reads both.
    if (dark)
        return QLatin1String("updateContent('") + ScriptLiteral::escaped(handedOverText) +
               QStringLiteral("', %1, %1,2,1)").arg(interfaceIndex);
    return QStringLiteral("updateContent('Please reload content!', %1, %1, 1,1)").arg(interfaceIndex);
}

QString EditorScripts::markWordsRead()
{
    // An expression, evaluated for its value: the text of the markWords element.
    return QStringLiteral("document.getElementById('markWords').innerText");
}

QString EditorScripts::suppressContextMenu()
{
    return QStringLiteral("document.body.setAttribute('oncontextmenu', 'event.preventDefault();');");
}

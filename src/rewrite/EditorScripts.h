#pragma once

#include <QString>

// The script calls the editor page understands. Every text goes in as a proper
// script string literal, so no source text can end the call early.
class EditorScripts final {
public:
    EditorScripts() = delete;

    // 1 simplified Chinese, 3 traditional Chinese, 2 any other language.
    static int languageNumber(const QString &contentLanguage);
    // 1 light, 2 dark.
    static int appearanceNumber(bool dark);

    // updateContent('text',L,I,A,2): a text handed over by the list page.
    static QString handOff(const QString &text, const QString &contentLanguage, int interfaceIndex,
                           bool dark);
    // The call sent for an appearance change: setTheme(A) once a text was handed
    // over; before that updateContent with an empty text (dark) or with
    // 'Please reload content!' (light), the interface number in both number slots.
    static QString appearance(bool dark, const QString &handedOverText, int interfaceIndex);

    // The element that holds the text to rate.
    static QString markWordsRead();
    // Keeps the page's own context menu from showing.
    static QString suppressContextMenu();
};

#pragma once

#include <QChar>
#include <QString>

// Keyboard mnemonics (Alt+letter) for labels in every interface language. The key's letter is
// marked where the label has it; otherwise "(&K)" follows the label, as Linux desktops show
// mnemonics on Chinese labels.
class Mnemonic final {
public:
    // The label with its mnemonic marked ("&Synonyms", "同义词(&S)"); a literal "&" is doubled.
    static QString label(const QString &text, QChar key);
    // The text a marked label shows: marks removed, "&&" back to "&".
    static QString shown(const QString &markedLabel);
};

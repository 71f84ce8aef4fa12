/*
 * Builds and removes Qt mnemonic markup: label() marks the key's first unescaped occurrence, and
 * shown() strips the markup back to the drawn text.
 */
#include "core/Mnemonic.h"

QString Mnemonic::label(const QString &text, QChar key)
{
    if (text.isEmpty() || key.isNull())
        return text;
    QString marked = text;
    marked.replace(QLatin1Char('&'), QStringLiteral("&&"));
    for (qsizetype i = 0; i < marked.size(); ++i) {
        if (marked.at(i) == QLatin1Char('&')) {
            // Steps past the second '&' of an escaped pair, so neither half is taken as the key.
            ++i; // an escaped "&&"
            continue;
        }
        // Case-folded, so key 's' marks "Synonyms" as "&Synonyms".
        if (marked.at(i).toCaseFolded() == key.toCaseFolded()) {
            marked.insert(i, QLatin1Char('&'));
            return marked;
        }
    }
    // When no character matches, the label gets a suffix, e.g. "同义词" becomes "同义词(&S)".
    return marked + QStringLiteral("(&") + key.toUpper() + QLatin1Char(')');
}

QString Mnemonic::shown(const QString &markedLabel)
{
    QString text;
    text.reserve(markedLabel.size());
    for (qsizetype i = 0; i < markedLabel.size(); ++i) {
        if (markedLabel.at(i) == QLatin1Char('&')) {
            // A lone '&', including a trailing one, is dropped; "&&" keeps one '&'.
            if (i + 1 < markedLabel.size() && markedLabel.at(i + 1) == QLatin1Char('&'))
                ++i;
            else
                continue;
        }
        text += markedLabel.at(i);
    }
    return text;
}

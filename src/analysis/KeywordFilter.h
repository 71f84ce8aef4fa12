#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

struct AIWordModelCN;

// The keyword list of an analysis: the words of the keyword answer without
// punctuation, function words and fragments, and how often each one occurs.
class KeywordFilter final {
public:
    KeywordFilter() = delete;

    // Whether a word with this part-of-speech tag is kept.
    static bool keeps(const QString &item, const QString &pos);
    // The kept items in answer order, a word that comes several times each time.
    // A word record without an item is skipped like an empty one.
    static QStringList keptItems(const QList<AIWordModelCN> &words);
    // Each distinct word with its number of occurrences, in order of first occurrence.
    static QList<QPair<QString, qint64>> counts(const QStringList &items);
};

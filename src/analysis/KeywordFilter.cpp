/*
 * Turns the word records of a keyword answer into the keyword list and its counts: keptItems
 * passes each record's item and tag through keeps, and counts then tallies whatever list it is
 * given. The three functions share no state.
 */
#include "analysis/KeywordFilter.h"

#include "service/AIWordListCN.h"

#include <QHash>

bool KeywordFilter::keeps(const QString &item, const QString &pos)
{
    if (item.isEmpty())
        return false;
    // An item that holds any of these characters anywhere is dropped, so "a.b" goes as well as
    // ".".
    static const QString rejectedCharacters = QStringLiteral(",!.;<>?\n");
    for (const QChar c : item) {
        if (rejectedCharacters.contains(c))
            return false;
    }
    if (item == QLatin1String("(") || item == QLatin1String(")") || item == QLatin1String("-"))
        return false;
    static const QStringList rejectedTags = {QStringLiteral("w"), QStringLiteral("p"), QStringLiteral("c"),
                                             QStringLiteral("u")};
    // An empty tag is not in this list, so a word without a tag is kept.
    return !rejectedTags.contains(pos);
}

QStringList KeywordFilter::keptItems(const QList<AIWordModelCN> &words)
{
    QStringList items;
    for (const AIWordModelCN &word : words) {
        const QString item = word.item.value_or(QString());
        if (keeps(item, word.pos.value_or(QString())))
            items << item;
    }
    return items;
}

QList<QPair<QString, qint64>> KeywordFilter::counts(const QStringList &items)
{
    QList<QPair<QString, qint64>> result;
    QHash<QString, qsizetype> index;
    for (const QString &item : items) {
        // index maps each word to its row in result, so a repeat only raises that row's count: for
        // a, b, a the result is (a,2), (b,1).
        const auto found = index.constFind(item);
        if (found == index.cend()) {
            index.insert(item, result.size());
            result.append({item, 1});
        } else {
            ++result[*found].second;
        }
    }
    return result;
}

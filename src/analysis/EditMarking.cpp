/*
 * Turns the proposed edits in a Chinese or English readability answer into the text fragments they
 * name, and locates each fragment's first occurrence in the analysed text as a start and length.
 */
#include "analysis/EditMarking.h"

#include "service/AIReadCNList.h"
#include "service/AIReadListEN.h"

#include <QJsonArray>
#include <QJsonObject>

QStringList EditMarking::fragments(const AIReadCNList &record)
{
    QStringList result;
    for (const QJsonArray &passage : record.data.value_or(QList<QJsonArray>())) {
        // Passages that are empty or whose first element is not an object give no fragment.
        if (passage.isEmpty() || !passage.first().isObject())
            continue;
        const QJsonValue fragment = passage.first().toObject().value(QLatin1String("ori_frag"));
        if (fragment.isString())
            result << fragment.toString();
    }
    return result;
}

QStringList EditMarking::fragments(const AIReadListEN &record)
{
    QStringList result;
    for (const AIReadDataEn &part : record.data.value_or(QList<AIReadDataEn>())) {
        // Parts without a result, without edits, or with an empty edit list are skipped.
        if (!part.result || !part.result->edits || part.result->edits->isEmpty())
            continue;
        if (const auto &src = part.result->edits->first().src)
            result << *src;
    }
    return result;
}

QList<EditMarking::Range> EditMarking::ranges(const QString &text, const QStringList &fragments)
{
    QList<Range> result;
    for (const QString &fragment : fragments) {
        if (fragment.isEmpty())
            continue;
        // Only the first occurrence counts: in "abcab" the fragment "ab" gives start 0, length 2.
        const qsizetype start = text.indexOf(fragment);
        if (start >= 0)
            result.append({start, fragment.size()});
    }
    return result;
}

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct AIReadCNList;
struct AIReadListEN;

// The proposed edits of a readability answer, marked in red in the analysed text.
class EditMarking final {
public:
    EditMarking() = delete;

    struct Range {
        qsizetype start = 0;
        qsizetype length = 0;
        bool operator==(const Range &) const = default;
    };

    // "ori_frag" of the first element of each passage, in order.
    static QStringList fragments(const AIReadCNList &record);
    // `src` of the first edit of each checked part, in order.
    static QStringList fragments(const AIReadListEN &record);
    // The first occurrence of each fragment in `text`; fragments that do not occur
    // (the text changed meanwhile) or are empty are skipped.
    static QList<Range> ranges(const QString &text, const QStringList &fragments);
};

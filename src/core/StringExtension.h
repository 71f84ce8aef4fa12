#pragma once

#include <QString>

// The text rules applied before a text goes to the NLP service. Lengths are counted
// in user-perceived characters (extended grapheme clusters).
class StringExtension final {
public:
    StringExtension() = delete;
};

// Removes every word character outside ASCII letters, digits and the CJK ideographs
// U+4E00..U+9FA5, then form feed, line feed, escape, tab, bell, vertical tab and both
// quote marks. Carriage returns, spaces and punctuation stay.
QString cleanText(const QString &text);
// Number of extended grapheme clusters.
qsizetype characterCount(const QString &text);
// The first n extended grapheme clusters; the text itself when it has n or fewer.
QString prefix(const QString &text, qsizetype n);
// "<count> <wordcount>" as shown under the text views.
QString characterCountLabel(const QString &text);

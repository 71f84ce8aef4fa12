#pragma once

#include "importing/DocumentLimits.h"
#include "importing/TextResult.h"

#include <QByteArray>

// The main text of a Word 97-2004 document, read from its two streams: the File
// Information Block at the start of "WordDocument" locates the piece table (CLX) in
// the table stream, and each piece maps a run of characters to 8-bit (cp1252) or
// UTF-16 bytes in "WordDocument". Word's control characters become plain text:
// paragraph marks and breaks end lines, cell marks become tabs and row ends line
// feeds, field codes are dropped and field results kept.
class WordPieceTable final {
public:
    WordPieceTable() = delete;

    // "0Table" or "1Table", as the FIB says; empty when the stream is no Word 97+ document.
    static QByteArray tableStreamName(const QByteArray &wordDocument);
    static TextResult mainText(const QByteArray &wordDocument, const QByteArray &table,
                               const DocumentLimits &limits = {});
    // Word's control characters of raw document text turned into plain text.
    static QString plainText(const QString &raw);
};

#pragma once

#include "importing/DocumentLimits.h"
#include "importing/TextResult.h"

#include <QByteArray>

// The text of a Word 97-2004 document (.doc): the OLE2 compound file is opened with
// libgsf and its main text read through the piece table (WordPieceTable).
class DocReader final {
public:
    DocReader() = delete;

    static TextResult read(const QByteArray &bytes, const DocumentLimits &limits = {});
};

#pragma once

#include "importing/DocumentLimits.h"
#include "importing/TextResult.h"

#include <QByteArray>

// The text of a Word XML document (.docx) in reading order: each paragraph ends with
// a line feed; tabs and line breaks are kept; a table row becomes its cells joined by
// tabs and ended by a line feed. Deleted revisions, field codes and the fallback copy
// of alternate content are left out.
class DocxReader final {
public:
    DocxReader() = delete;

    static TextResult read(const QByteArray &bytes, const DocumentLimits &limits = {});
};

#pragma once

#include "importing/DocumentLimits.h"
#include "importing/TextResult.h"

#include <QByteArray>
#include <QString>

// Reads an imported file into plain text. The lower-cased extension decides the
// type: "doc" and "docx" are Word documents, everything else (and no extension)
// plain text with its encoding detected.
class DocumentReader final {
public:
    enum class Type { PlainText, Doc, Docx };

    DocumentReader() = delete;

    static Type typeForPath(const QString &path);
    static TextResult readFile(const QString &path, const DocumentLimits &limits = {});
    static TextResult readData(const QByteArray &bytes, Type type, const DocumentLimits &limits = {});
};

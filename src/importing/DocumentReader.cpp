/*
 * Turns a file or an in-memory byte buffer into plain text. readFile checks the path and size and
 * reads the bytes. It passes them to readData with the type taken from the extension. readData
 * dispatches to the Word or plain-text reader and applies the text length limit to every result.
 */
#include "importing/DocumentReader.h"

#include "importing/DocReader.h"
#include "importing/DocxReader.h"
#include "importing/PlainTextDecoder.h"

#include <QFile>
#include <QFileInfo>

DocumentReader::Type DocumentReader::typeForPath(const QString &path)
{
    // Only the last suffix counts, in any case: "Report.DOCX" gives Docx, while "notes.doc.txt"
    // gives PlainText.
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == QLatin1String("docx"))
        return Type::Docx;
    if (extension == QLatin1String("doc"))
        return Type::Doc;
    return Type::PlainText;
}

TextResult DocumentReader::readFile(const QString &path, const DocumentLimits &limits)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return TextResult::failure(QStringLiteral("not a regular file"));
    if (info.size() > limits.maxFileSize)
        return TextResult::failure(QStringLiteral("file too large"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return TextResult::failure(file.errorString());
    // The size is checked again on the bytes read: the file may have grown meanwhile.
    const QByteArray bytes = file.read(limits.maxFileSize + 1);
    // Reading one byte past the limit makes a file that grew beyond it fail as too large instead
    // of being cut short.
    if (bytes.size() > limits.maxFileSize)
        return TextResult::failure(QStringLiteral("file too large"));
    if (file.error() != QFileDevice::NoError)
        return TextResult::failure(file.errorString());
    return readData(bytes, typeForPath(path), limits);
}

TextResult DocumentReader::readData(const QByteArray &bytes, Type type, const DocumentLimits &limits)
{
    TextResult result;
    switch (type) {
    case Type::Docx:
        result = DocxReader::read(bytes, limits);
        break;
    case Type::Doc:
        result = DocReader::read(bytes, limits);
        break;
    case Type::PlainText:
        result = PlainTextDecoder::decode(bytes);
        break;
    }
    // PlainTextDecoder receives no limits, so this is its only text bound; failed results pass
    // through with their own message.
    if (result.ok() && result.text.size() > limits.maxTextLength)
        return TextResult::failure(QStringLiteral("document text too long"));
    return result;
}

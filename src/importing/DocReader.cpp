/*
 * Extracts the main text of a Word 97-2004 binary document held in memory. The bytes are opened as
 * an OLE2 compound file with libgsf and the WordDocument stream is read. Its header names the
 * table stream, and both streams go with the limits to WordPieceTable::mainText. Each failed step
 * returns a failure with its own message.
 */
#include "importing/DocReader.h"

#include "importing/GsfSupport.h"
#include "importing/WordPieceTable.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>

TextResult DocReader::read(const QByteArray &bytes, const DocumentLimits &limits)
{
    const auto input = GsfSupport::memoryInput(bytes);
    if (!input)
        return TextResult::failure(QStringLiteral("cannot open document"));
    GError *error = nullptr;
    GsfSupport::Ptr<GsfInfile> ole(gsf_infile_msole_new(input.get(), &error));
    // The GError detail is dropped; only a null result counts as failure.
    if (error)
        g_error_free(error);
    if (!ole)
        return TextResult::failure(QStringLiteral("not an OLE2 compound file"));

    const auto wordStream = GsfSupport::child(ole.get(), QByteArrayLiteral("WordDocument"));
    if (!wordStream)
        return TextResult::failure(QStringLiteral("no WordDocument stream"));
    const auto wordDocument = GsfSupport::readAll(wordStream.get(), limits.maxUncompressedSize);
    if (!wordDocument)
        return TextResult::failure(QStringLiteral("cannot read the WordDocument stream"));

    // An empty name means the header does not describe a Word 97-2004 document.
    const QByteArray tableName = WordPieceTable::tableStreamName(*wordDocument);
    if (tableName.isEmpty())
        return TextResult::failure(QStringLiteral("not a Word 97-2004 document"));
    const auto tableStream = GsfSupport::child(ole.get(), tableName);
    if (!tableStream)
        return TextResult::failure(QStringLiteral("no table stream"));
    const auto table = GsfSupport::readAll(tableStream.get(), limits.maxUncompressedSize);
    if (!table)
        return TextResult::failure(QStringLiteral("cannot read the table stream"));

    return WordPieceTable::mainText(*wordDocument, *table, limits);
}

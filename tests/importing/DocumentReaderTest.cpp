/*
 * Exercises document import through four components: the top-level reader that picks a format by
 * extension, the DOCX reader and its size limits, the plain-text decoder's encoding detection, and
 * the binary Word piece-table reader. Real fixture files check reading order and encodings.
 * wordStreams builds tiny WordDocument and table streams in memory, so the piece-table code can be
 * fed exact layouts and then single broken fields. Every read returns a TextResult whose ok flag,
 * text and error are checked. The Qt test class pairs each data-driven slot with a _data slot that
 * supplies its rows.
 */
#include "importing/DocumentReader.h"
#include "importing/DocxReader.h"
#include "importing/PlainTextDecoder.h"
#include "importing/WordPieceTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {
QString fixture(const QString &name)
{
    // Adjacent string literals are joined at compile time, so the fixtures directory macro must
    // itself be a string literal.
    return QStringLiteral(QUORVANE_IMPORTING_FIXTURES "/") + name;
}

QString sourceText(const QString &name)
{
    QFile file(fixture(QStringLiteral("source/")) + name);
    // A missing source file gives an empty string, so the comparison it feeds fails instead of the
    // test aborting.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The text of the fixture documents as Word lays it out: heading, a tab, a line
// break, a two-by-two table and a paragraph with a hyperlink.
QString sampleText(const QStringList &parts)
{
    // The tenth part is appended outside the arg call. For the English parts this gives "Spring
    // launch", "Price" tab "€19 “early bird”", "Line one", "line two", "Plan" tab "Seats", "Team"
    // tab "10", then "Read more on our site.", each ending in a newline.
    return QStringLiteral("%1\n%2\t%3\n%4\n%5\n%6\t%7\n%8\t%9\n")
               .arg(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], parts[6], parts[7],
                    parts[8]) +
           parts[9] + QLatin1Char('\n');
}

// Little-endian writers for hand-made Word streams.
void put16(QByteArray &bytes, qsizetype offset, quint16 value)
{
    // Writes in place, so offset plus the value's size must already lie inside bytes. Each array
    // is sized before these calls.
    qToLittleEndian(value, bytes.data() + offset);
}
void put32(QByteArray &bytes, qsizetype offset, quint32 value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

// compressed selects how the piece's text is stored: one Latin-1 byte per character, or two-byte
// little-endian UTF-16 units.
struct Piece {
    QString text;
    bool compressed;
};

// A minimal WordDocument stream (FIB + text) and table stream (CLX) holding `pieces`.
std::pair<QByteArray, QByteArray> wordStreams(const QList<Piece> &pieces, qint32 ccpText = -1)
{
    // The header is zero-filled to 0x200 bytes so that every field written below fits; piece text
    // is appended after it.
    QByteArray document(0x200, '\0');
    put16(document, 0, 0xA5EC);
    put16(document, 0x0A, 0x0200); // table stream "1Table"
    put16(document, 0x20, 14);     // csw
    put16(document, 0x3E, 22);     // cslw
    put16(document, 0x98, 0x5D);   // cbRgFcLcb
    QByteArray table;
    // cps holds n+1 character positions for n pieces, starting at 0. fcs holds one file position
    // per piece.
    QList<quint32> cps{0};
    QList<quint32> fcs;
    for (const Piece &piece : pieces) {
        cps.append(cps.last() + quint32(piece.text.size()));
        if (piece.compressed) {
            // An 8-bit piece stores its byte offset doubled, with the 0x40000000 bit set. For
            // example, a first piece at 0x200 gives 0x40000400.
            fcs.append(quint32(document.size() * 2) | 0x40000000u);
            // Compressed pieces must use only characters Latin-1 can hold. U+0080 becomes the byte
            // 0x80.
            document += piece.text.toLatin1();
        } else {
            // A 16-bit piece stores its plain byte offset and writes each QChar as one
            // little-endian unit.
            fcs.append(quint32(document.size()));
            for (QChar c : piece.text) {
                QByteArray unit(2, '\0');
                put16(unit, 0, c.unicode());
                document += unit;
            }
        }
    }
    // ccpText defaults to the total character count. A smaller value marks the remaining
    // characters as lying outside the main text.
    put32(document, 0x4C, quint32(ccpText >= 0 ? ccpText : qint32(cps.last())));
    // A property run to skip, then the piece table.
    table += QByteArray("\x01\x02\x00\xAA\xBB", 5);
    // The PLC holds all positions first, then all eight-byte descriptors, with the file position
    // two bytes into each descriptor. For n pieces it takes 4(n+1) + 8n = 12n + 4 bytes.
    QByteArray plc;
    for (quint32 cp : cps) {
        QByteArray v(4, '\0');
        put32(v, 0, cp);
        plc += v;
    }
    for (quint32 fc : fcs) {
        QByteArray pcd(8, '\0');
        put32(pcd, 2, fc);
        plc += pcd;
    }
    // The piece-table header is a one-byte marker followed by the PLC's length in four bytes,
    // placed after the property run.
    QByteArray header(5, '\0');
    header[0] = 0x02;
    put32(header, 1, quint32(plc.size()));
    table += header + plc;
    // The CLX starts at offset 0 of the table stream, property run included, and covers the whole
    // stream.
    put32(document, 0x9A + 33 * 8, 0);                         // fcClx
    put32(document, 0x9A + 33 * 8 + 4, quint32(table.size())); // lcbClx
    return {document, table};
}
} // namespace

// Each slot ending in _data fills the rows for the slot of the same name without that suffix, and
// QTest runs that slot once per row.
class DocumentReaderTest : public QObject {
    Q_OBJECT
private slots:
    void wordDocuments_readInReadingOrder_data();
    void wordDocuments_readInReadingOrder();
    void plainText_encodingDetected_data();
    void plainText_encodingDetected();
    void extensionDecidesType_caseInsensitive();
    void foldersAndMissingFiles_fail();
    void damagedOrHostileFiles_failCleanly_data();
    void damagedOrHostileFiles_failCleanly();
    void limits_refuseLargeArchives();
    void pieceTable_mixesCompressedAndUnicodePieces();
    void pieceTable_controlCharactersBecomePlainText_data();
    void pieceTable_controlCharactersBecomePlainText();
    void pieceTable_hostileDescriptors_fail_data();
    void pieceTable_hostileDescriptors_fail();
};

// Each document comes as both a .docx and a .doc with the same expected text. Both readers must
// therefore agree on layout, table order and the hyperlink's visible text.
void DocumentReaderTest::wordDocuments_readInReadingOrder_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");
    const QString en =
        sampleText({QStringLiteral("Spring launch"), QStringLiteral("Price"),
                    QStringLiteral("€19 “early bird”"), QStringLiteral("Line one"),
                    QStringLiteral("line two"), QStringLiteral("Plan"), QStringLiteral("Seats"),
                    QStringLiteral("Team"), QStringLiteral("10"), QStringLiteral("Read more on our site.")});
    const QString hans = sampleText(
        {QStringLiteral("春季新品发布"), QStringLiteral("价格"), QStringLiteral("十九元起"),
         QStringLiteral("第一行"), QStringLiteral("第二行"), QStringLiteral("方案"), QStringLiteral("席位"),
         QStringLiteral("团队版"), QStringLiteral("十个"), QStringLiteral("详情请访问我们的网站。")});
    const QString hant = sampleText(
        {QStringLiteral("春季新品發佈"), QStringLiteral("價格"), QStringLiteral("十九元起"),
         QStringLiteral("第一行"), QStringLiteral("第二行"), QStringLiteral("方案"), QStringLiteral("席位"),
         QStringLiteral("團隊版"), QStringLiteral("十個"), QStringLiteral("詳情請瀏覽我們的網站。")});
    QTest::newRow("docx en") << "sample-en.docx" << en;
    QTest::newRow("doc en") << "sample-en.doc" << en;
    QTest::newRow("docx zh-Hans") << "sample-zh-Hans.docx" << hans;
    QTest::newRow("doc zh-Hans") << "sample-zh-Hans.doc" << hans;
    QTest::newRow("docx zh-Hant") << "sample-zh-Hant.docx" << hant;
    QTest::newRow("doc zh-Hant") << "sample-zh-Hant.doc" << hant;
}

void DocumentReaderTest::wordDocuments_readInReadingOrder()
{
    QFETCH(QString, file);
    QFETCH(QString, expected);
    const TextResult result = DocumentReader::readFile(fixture(file));
    QVERIFY2(result.ok(), qPrintable(result.error));
    QCOMPARE(result.text, expected);
}

// Each encoded fixture is compared with a UTF-8 source file holding the same text. The GBK fixture
// is expected to be reported under the GB18030 label.
void DocumentReaderTest::plainText_encodingDetected_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QByteArray>("encoding");
    QTest::newRow("UTF-8") << "plain-utf8.txt"
                           << "plain-en.txt" << QByteArray("UTF-8");
    QTest::newRow("UTF-8 with BOM") << "plain-utf8-bom.txt"
                                    << "plain-zh-Hans.txt" << QByteArray("UTF-8");
    QTest::newRow("UTF-16LE with BOM") << "plain-utf16le.txt"
                                       << "plain-zh-Hans.txt" << QByteArray("UTF-16LE");
    QTest::newRow("UTF-16BE with BOM") << "plain-utf16be.txt"
                                       << "plain-zh-Hant.txt" << QByteArray("UTF-16BE");
    QTest::newRow("GBK") << "plain-gbk.txt"
                         << "plain-zh-Hans.txt" << QByteArray("GB18030");
    QTest::newRow("Big5") << "plain-big5.txt"
                          << "plain-zh-Hant.txt" << QByteArray("BIG5");
}

void DocumentReaderTest::plainText_encodingDetected()
{
    QFETCH(QString, file);
    QFETCH(QString, source);
    QFETCH(QByteArray, encoding);
    // Detection is checked on the raw bytes separately from the full read, so a wrong label fails
    // even when decoding still gives the right text.
    QCOMPARE(PlainTextDecoder::detectEncoding(fileBytes(fixture(file))), encoding);
    const TextResult result = DocumentReader::readFile(fixture(file));
    QVERIFY2(result.ok(), qPrintable(result.error));
    QCOMPARE(result.text, sourceText(source));
}

void DocumentReaderTest::extensionDecidesType_caseInsensitive()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The copies give the fixtures upper-case, mixed-case, missing and unknown extensions without
    // touching the fixture directory.
    QVERIFY(
        QFile::copy(fixture(QStringLiteral("sample-en.docx")), dir.filePath(QStringLiteral("SAMPLE.DOCX"))));
    QVERIFY(
        QFile::copy(fixture(QStringLiteral("sample-en.doc")), dir.filePath(QStringLiteral("Sample.Doc"))));
    QVERIFY(QFile::copy(fixture(QStringLiteral("plain-gbk.txt")), dir.filePath(QStringLiteral("notes"))));
    QVERIFY(QFile::copy(fixture(QStringLiteral("plain-utf8.txt")), dir.filePath(QStringLiteral("copy.md"))));

    const TextResult docx = DocumentReader::readFile(dir.filePath(QStringLiteral("SAMPLE.DOCX")));
    QVERIFY2(docx.ok(), qPrintable(docx.error));
    QVERIFY(docx.text.startsWith(QStringLiteral("Spring launch\n")));
    const TextResult doc = DocumentReader::readFile(dir.filePath(QStringLiteral("Sample.Doc")));
    QVERIFY2(doc.ok(), qPrintable(doc.error));
    QCOMPARE(doc.text, docx.text);
    // No extension and unknown extensions are plain text.
    QCOMPARE(DocumentReader::readFile(dir.filePath(QStringLiteral("notes"))).text,
             sourceText(QStringLiteral("plain-zh-Hans.txt")));
    QCOMPARE(DocumentReader::readFile(dir.filePath(QStringLiteral("copy.md"))).text,
             sourceText(QStringLiteral("plain-en.txt")));
    // A Word document read as plain text is not silently taken for text.
    QVERIFY(DocumentReader::typeForPath(QStringLiteral("/a/b.tar.DocX")) == DocumentReader::Type::Docx);
    // Only the last suffix counts and case is ignored, so b.tar.DocX is Docx. A bare name such as
    // docx has no suffix and is read as plain text.
    QVERIFY(DocumentReader::typeForPath(QStringLiteral("/a/docx")) == DocumentReader::Type::PlainText);
}

void DocumentReaderTest::foldersAndMissingFiles_fail()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A folder named like a Word file must still be refused, so the check cannot rest on the
    // extension alone.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.docx")));
    QVERIFY(!DocumentReader::readFile(dir.path()).ok());
    QVERIFY(!DocumentReader::readFile(dir.filePath(QStringLiteral("folder.docx"))).ok());
    QVERIFY(!DocumentReader::readFile(dir.filePath(QStringLiteral("missing.txt"))).ok());
}

void DocumentReaderTest::damagedOrHostileFiles_failCleanly_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");
    QTest::newRow("truncated zip") << "truncated.docx"
                                   << "zip";
    QTest::newRow("random bytes as .doc") << "random.doc"
                                          << "OLE2";
    QTest::newRow("zip bomb") << "bomb.docx"
                              << "too large";
    // This row's reason is empty, and every error contains the empty string, so the row checks
    // only that the read fails.
    QTest::newRow("nested 5000 deep") << "deep.docx"
                                      << "";
    QTest::newRow("entity expansion") << "entities.docx"
                                      << "XML";
}

void DocumentReaderTest::damagedOrHostileFiles_failCleanly()
{
    QFETCH(QString, file);
    QFETCH(QString, reason);
    const TextResult result = DocumentReader::readFile(fixture(file));
    QVERIFY2(!result.ok(), qPrintable(result.text.left(80)));
    // A failed read must not hand back partial text.
    QVERIFY(result.text.isEmpty());
    QVERIFY2(result.error.contains(reason), qPrintable(result.error));

    // The same bytes under the other Word extension fail too.
    const DocumentReader::Type other = DocumentReader::typeForPath(file) == DocumentReader::Type::Doc
                                           ? DocumentReader::Type::Docx
                                           : DocumentReader::Type::Doc;
    // A .doc fixture is retried as Docx and anything else as Doc, so each damaged file also goes
    // through the other Word reader.
    QVERIFY(!DocumentReader::readData(fileBytes(fixture(file)), other).ok());
}

void DocumentReaderTest::limits_refuseLargeArchives()
{
    const QByteArray docx = fileBytes(fixture(QStringLiteral("sample-en.docx")));
    // The sample passes with default limits first, so each failure below comes from the one limit
    // that was lowered.
    QVERIFY(DocxReader::read(docx).ok());
    DocumentLimits fewEntries;
    fewEntries.maxZipEntries = 5;
    QVERIFY(DocxReader::read(docx, fewEntries).error.contains(QStringLiteral("entries")));
    DocumentLimits smallParts;
    smallParts.maxUncompressedSize = 1024;
    QVERIFY(DocxReader::read(docx, smallParts).error.contains(QStringLiteral("too large")));
    DocumentLimits smallFiles;
    // A 100-byte cap refuses the sample .doc through readFile, with the same "too large" wording
    // as the archive limit.
    smallFiles.maxFileSize = 100;
    QVERIFY(DocumentReader::readFile(fixture(QStringLiteral("sample-en.doc")), smallFiles)
                .error.contains(QStringLiteral("too large")));
}

void DocumentReaderTest::pieceTable_mixesCompressedAndUnicodePieces()
{
    // The three pieces hold 7 Latin-1 characters, 3 UTF-16 characters and then 4 Latin-1
    // characters, giving positions 0, 7, 10 and 14. The UTF-16 piece starts at the odd byte 0x207,
    // and the closing \r is expected back as \n.
    const auto [document, table] = wordStreams({{QStringLiteral("Caf\u00e9 \u0080 "), true},
                                                {QStringLiteral("\u6625\u5b63 "), false},
                                                {QStringLiteral("end\r"), true}});
    QCOMPARE(WordPieceTable::tableStreamName(document), QByteArray("1Table"));
    const TextResult result = WordPieceTable::mainText(document, table);
    QVERIFY2(result.ok(), qPrintable(result.error));
    // 0x80 in an 8-bit piece is the euro sign of Windows-1252.
    QCOMPARE(result.text, QStringLiteral("Caf\u00e9 \u20ac \u6625\u5b63 end\n"));

    // Only the main text counts: characters past ccpText (notes, headers) are left out.
    const auto [shortDocument, shortTable] = wordStreams({{QStringLiteral("main\rfootnote\r"), false}}, 5);
    // With ccpText set to 5, only "main\r" counts as main text, so the footnote paragraph never
    // appears.
    QCOMPARE(WordPieceTable::mainText(shortDocument, shortTable).text, QStringLiteral("main\n"));
}

void DocumentReaderTest::pieceTable_controlCharactersBecomePlainText_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("expected");
    // The literals are split after hex escapes so that a following letter such as c, d or e is not
    // read as another hex digit of the same escape.
    QTest::newRow("paragraphs, breaks, tab") << "a\rb\x0b"
                                                "c\x0c"
                                                "d\te"
                                             << "a\nb\nc\nd\te";
    QTest::newRow("hyphens") << "non\x1e"
                                "breaking opt\x1fional"
                             << "non-breaking optional";
    // The field code between \x13 and \x14 is dropped, and the result up to \x15 is kept.
    QTest::newRow("field result kept, code dropped") << "see \x13 HYPERLINK \"x\" \x14our site\x15."
                                                     << "see our site.";
    // Only the outermost result survives. The inner field, its code and result alike, sits inside
    // the outer code and is dropped with it.
    QTest::newRow("nested field") << "\x13 IF \x13 PAGE \x14"
                                     "1\x15 \x14outer\x15!"
                                  << "outer!";
    QTest::newRow("field without result") << "a\x13 TOC \x15"
                                             "b"
                                          << "ab";
    // \x07 ends a cell and becomes a tab. A second \x07 straight after it ends the row and becomes
    // a newline instead.
    QTest::newRow("table rows") << "A1\x07"
                                   "B1\x07\x07"
                                   "A2\x07"
                                   "B2\x07\x07"
                                   "after\r"
                                << "A1\tB1\nA2\tB2\nafter\n";
    QTest::newRow("cell with two paragraphs") << "one\rtwo\x07"
                                                 "x\x07\x07"
                                              << "one\ntwo\tx\n";
    QTest::newRow("object anchors dropped") << "a\x01"
                                               "b\x08"
                                               "c\x02"
                                            << "abc";
}

void DocumentReaderTest::pieceTable_controlCharactersBecomePlainText()
{
    QFETCH(QString, raw);
    QFETCH(QString, expected);
    QCOMPARE(WordPieceTable::plainText(raw), expected);
}

void DocumentReaderTest::pieceTable_hostileDescriptors_fail_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QByteArray>("table");
    const auto [document, table] =
        wordStreams({{QStringLiteral("hello"), true}, {QStringLiteral("world"), false}});
    // The PLC's offset inside the table stream is the 5-byte property run plus the 5-byte header.
    const qsizetype plc = 5 + 5; // property run, then the PlcPcd header

    QByteArray encrypted = document;
    // Overwrites the word at 0x0A that named the 1Table stream. The reader is expected to refuse
    // the result as encrypted.
    put16(encrypted, 0x0A, 0x0300);
    QTest::newRow("encrypted") << encrypted << table;

    QByteArray pastEnd = table;
    // With two pieces, the PLC holds three 4-byte positions and then the first 8-byte descriptor.
    // The second piece's file position lies 2 bytes into its own descriptor.
    put32(pastEnd, plc + 3 * 4 + 8 + 2, 0x7FFFFFF0u); // second piece far past the stream
    QTest::newRow("piece outside the stream") << document << pastEnd;

    QByteArray backwards = table;
    // The positions were 0, 5 and 10; writing 20 into cp[1] puts it after cp[2].
    put32(backwards, plc + 4, 20); // cp[1] after cp[2]
    QTest::newRow("positions going backwards") << document << backwards;

    QByteArray clxPastEnd = document;
    // An fcClx of 0x10000 points far past the small table stream built above.
    put32(clxPastEnd, 0x9A + 33 * 8, 0x10000);
    QTest::newRow("CLX outside the table stream") << clxPastEnd << table;

    QByteArray oddSize = table;
    // Offset 6 is the length field after the 5-byte run and the marker byte. It is set one short
    // of the real 28-byte PLC, and 27 fits no 12n + 4 layout.
    put32(oddSize, 6, quint32(table.size() - plc - 1));
    QTest::newRow("piece table of impossible size") << document << oddSize;

    QByteArray hugeText = document;
    // ccpText becomes the largest signed 32-bit value, far beyond the text length the reader
    // accepts.
    put32(hugeText, 0x4C, 0x7FFFFFFF);
    QTest::newRow("text length beyond the cap") << hugeText << table;

    // Cutting the stream to 0x60 bytes drops every field from 0x98 on, including the CLX location.
    QTest::newRow("truncated FIB") << document.left(0x60) << table;
}

void DocumentReaderTest::pieceTable_hostileDescriptors_fail()
{
    QFETCH(QByteArray, document);
    QFETCH(QByteArray, table);
    const TextResult result = WordPieceTable::mainText(document, table);
    // Any text a broken stream still yields is printed on failure, and the refusal must carry an
    // error message.
    QVERIFY2(!result.ok(), qPrintable(result.text));
    QVERIFY(!result.error.isEmpty());
}

// Runs the tests without creating a GUI application. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(DocumentReaderTest)
#include "DocumentReaderTest.moc"

/*
 * Pulls the main text out of a Word 97-2004 document's two streams. `readFib` parses the header of
 * the "WordDocument" stream through `ByteReader`, whose reads fail rather than overrun.
 * `tableStreamName` uses one header bit to name the table stream the caller should open.
 * `mainText` walks the CLX in that table stream to its piece table and copies each piece's
 * characters from "WordDocument", as cp1252 bytes or as UTF-16 units, stopping at the header's
 * text length. `plainText` then reduces Word's control characters to lines, tabs and field
 * results.
 */
#include "importing/WordPieceTable.h"

#include <QtEndian>

#include <optional>
#include <vector>

namespace {

// The first 16-bit word of "WordDocument" must equal this, or `readFib` rejects the stream.
constexpr quint16 wordMagic = 0xA5EC;
constexpr quint16 flagEncrypted = 0x0100;
constexpr quint16 flagWhichTableStream = 0x0200;
constexpr quint16 flagObfuscated = 0x8000;
constexpr int ccpTextIndex = 3;  // in FibRgLw97
constexpr int clxPairIndex = 33; // fcClx/lcbClx in FibRgFcLcb97

// Little-endian reads that fail instead of running past the end.
class ByteReader {
public:
    explicit ByteReader(const QByteArray &bytes) : m_bytes(bytes) {}
    template <typename T> std::optional<T> at(quint64 offset) const
    {
        // Written as a subtraction so that offset plus size can never wrap. Example: for a 10-byte
        // array, a quint32 at offset 8 leaves 10 - 8 = 2 < 4 bytes and gives nullopt.
        if (offset > quint64(m_bytes.size()) || quint64(m_bytes.size()) - offset < sizeof(T))
            return std::nullopt;
        return qFromLittleEndian<T>(m_bytes.constData() + offset);
    }

private:
    // Holds a reference, not a copy, so the array must outlive the reader; every reader here is a
    // local over a function argument.
    const QByteArray &m_bytes;
};

struct FibFields {
    quint16 flags = 0;
    qint32 ccpText = 0;
    quint32 fcClx = 0;
    quint32 lcbClx = 0;
};

std::optional<FibFields> readFib(const QByteArray &wordDocument)
{
    const ByteReader reader(wordDocument);
    if (reader.at<quint16>(0) != wordMagic)
        return std::nullopt;
    FibFields fib;
    // A flags word that cannot be read counts as no flags set.
    fib.flags = reader.at<quint16>(0x0A).value_or(0);
    // FibBase (32 bytes), then three counted arrays: 16-bit, 32-bit and fc/lcb pairs.
    quint64 offset = 32;
    const auto csw = reader.at<quint16>(offset);
    if (!csw)
        return std::nullopt;
    // Skips the count word and csw 16-bit entries. Example: with csw 14, the next count sits at 32
    // + 2 + 28 = 62.
    offset += 2 + quint64(*csw) * 2;
    const auto cslw = reader.at<quint16>(offset);
    // The 32-bit array must have more than three entries, so that entry 3 exists.
    if (!cslw || *cslw <= ccpTextIndex)
        return std::nullopt;
    // Continuing the example, ccpText is read at 62 + 2 + 3 * 4 = 76.
    const auto ccpText = reader.at<qint32>(offset + 2 + ccpTextIndex * 4);
    if (!ccpText)
        return std::nullopt;
    fib.ccpText = *ccpText;
    offset += 2 + quint64(*cslw) * 4;
    const auto pairs = reader.at<quint16>(offset);
    if (!pairs || *pairs <= clxPairIndex)
        return std::nullopt;
    // Each fc/lcb pair is 8 bytes: fc at the pair's start, lcb 4 bytes after it.
    const auto fcClx = reader.at<quint32>(offset + 2 + clxPairIndex * 8);
    const auto lcbClx = reader.at<quint32>(offset + 2 + clxPairIndex * 8 + 4);
    if (!fcClx || !lcbClx)
        return std::nullopt;
    fib.fcClx = *fcClx;
    fib.lcbClx = *lcbClx;
    return fib;
}

// The 8-bit pieces are Windows-1252; only 0x80..0x9F differ from Latin-1.
QChar cp1252(uchar byte)
{
    static const char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(high[byte - 0x80]);
    return QChar(byte);
}

} // namespace

QByteArray WordPieceTable::tableStreamName(const QByteArray &wordDocument)
{
    const auto fib = readFib(wordDocument);
    if (!fib)
        return {};
    // One header bit chooses between the two possible table stream names.
    return (fib->flags & flagWhichTableStream) ? QByteArrayLiteral("1Table") : QByteArrayLiteral("0Table");
}

TextResult WordPieceTable::mainText(const QByteArray &wordDocument, const QByteArray &table,
                                    const DocumentLimits &limits)
{
    const auto fib = readFib(wordDocument);
    if (!fib)
        return TextResult::failure(QStringLiteral("not a Word 97-2004 document"));
    // A document with either of the two checked flag bits set is refused before any text is read.
    if (fib->flags & (flagEncrypted | flagObfuscated))
        return TextResult::failure(QStringLiteral("document is encrypted"));
    // A negative count is rejected here, so the later `reserve` and `qMin` always work on a
    // non-negative target.
    if (fib->ccpText < 0 || fib->ccpText > limits.maxTextLength)
        return TextResult::failure(QStringLiteral("bad text length"));

    // The CLX: property runs (0x01, 16-bit size) to skip, then the piece table (0x02, 32-bit size).
    const ByteReader tableReader(table);
    quint64 pos = fib->fcClx;
    // Summed in 64 bits, so that two large 32-bit values cannot wrap past the table size check.
    const quint64 clxEnd = quint64(fib->fcClx) + fib->lcbClx;
    if (clxEnd > quint64(table.size()))
        return TextResult::failure(QStringLiteral("piece table outside the table stream"));
    std::optional<quint32> plcSize;
    // If a marker is missing or unknown, the loop stops with `plcSize` still empty, and the check
    // below reports a damaged piece table.
    while (pos < clxEnd) {
        const auto kind = tableReader.at<quint8>(pos);
        if (kind == 0x01) {
            const auto size = tableReader.at<quint16>(pos + 1);
            if (!size)
                break;
            pos += 3 + *size;
        } else if (kind == 0x02) {
            plcSize = tableReader.at<quint32>(pos + 1);
            pos += 5;
            break;
        } else {
            break;
        }
    }
    // The size must be 4 + 12n bytes: n + 1 four-byte positions plus n eight-byte descriptors.
    // Example: 28 gives 2 pieces, that is 3 * 4 + 2 * 8 = 28.
    if (!plcSize || *plcSize < 4 || (*plcSize - 4) % 12 != 0 || pos + *plcSize > clxEnd)
        return TextResult::failure(QStringLiteral("damaged piece table"));

    // PlcPcd: n + 1 character positions, then n 8-byte piece descriptors.
    const quint64 pieces = (*plcSize - 4) / 12;
    // The descriptors start right after the n + 1 character positions.
    const quint64 descriptors = pos + (pieces + 1) * 4;
    // Character positions only grow; anything else is a damaged table.
    for (quint64 i = 0; i < pieces; ++i) {
        // Compares optionals, and an unread value counts as smaller than any read one. A failed
        // read of the later position after a good one is therefore also treated as damage.
        if (tableReader.at<quint32>(pos + (i + 1) * 4) < tableReader.at<quint32>(pos + i * 4))
            return TextResult::failure(QStringLiteral("damaged piece table"));
    }
    const ByteReader textReader(wordDocument);
    const qint64 wanted = fib->ccpText;
    QString raw;
    raw.reserve(qsizetype(wanted));
    // Pieces are read in order until ccpText characters are collected; text past that count is
    // never read.
    for (quint64 i = 0; i < pieces && raw.size() < wanted; ++i) {
        const auto start = tableReader.at<quint32>(pos + i * 4);
        const auto end = tableReader.at<quint32>(pos + (i + 1) * 4);
        const auto fcField = tableReader.at<quint32>(descriptors + i * 8 + 2);
        if (!start || !end || !fcField)
            return TextResult::failure(QStringLiteral("damaged piece table"));
        // The ordering check above keeps end >= start, so the difference cannot wrap. Example:
        // with 100 wanted, 90 already read and a 50-character piece, only 10 are taken.
        const qint64 count = qMin<qint64>(*end - *start, wanted - raw.size());
        const bool compressed = *fcField & 0x40000000u;
        const quint64 fc = *fcField & 0x3FFFFFFFu;
        if (compressed) {
            // In a compressed piece the stored value is twice the byte offset. Example: field
            // 0x40000800 gives fc 0x800 = 2048, so reading starts at byte 1024.
            const quint64 offset = fc / 2;
            if (offset + quint64(count) > quint64(wordDocument.size()))
                return TextResult::failure(QStringLiteral("piece outside the document stream"));
            for (qint64 k = 0; k < count; ++k)
                raw += cp1252(uchar(wordDocument[qsizetype(offset + k)]));
        } else {
            if (fc + quint64(count) * 2 > quint64(wordDocument.size()))
                return TextResult::failure(QStringLiteral("piece outside the document stream"));
            for (qint64 k = 0; k < count; ++k)
                raw += QChar(*textReader.at<quint16>(fc + quint64(k) * 2));
        }
    }
    return TextResult::success(plainText(raw));
}

QString WordPieceTable::plainText(const QString &raw)
{
    QString out;
    out.reserve(raw.size());
    // Fields nest: begin (0x13), separator (0x14), end (0x15). Text between begin and
    // separator is the field code; only the result after the separator is shown.
    std::vector<bool> inResult;
    // Counts the stack entries still false; while it is above zero, every other character is
    // dropped.
    qsizetype openCodes = 0; // fields still in their code part, at any level
    bool afterCellMark = false;
    for (const QChar c : raw) {
        const char16_t u = c.unicode();
        if (u == 0x13) {
            // Each field begin opens a new level in its code part. A field nested inside another
            // field's result also hides text until its own separator.
            inResult.push_back(false);
            ++openCodes;
            continue;
        }
        if (u == 0x14) {
            // Only the innermost field switches to its result, and only once; a second or
            // unmatched separator is ignored.
            if (!inResult.empty() && !inResult.back()) {
                inResult.back() = true;
                --openCodes;
            }
            continue;
        }
        if (u == 0x15) {
            // An end with no open field is ignored. Example: "A", begin, "CODE", separator, "RES",
            // end, "B" yields "ARESB".
            if (!inResult.empty()) {
                if (!inResult.back())
                    --openCodes;
                inResult.pop_back();
            }
            continue;
        }
        if (openCodes > 0)
            continue;
        if (u == 0x07) {
            // Each cell ends with a mark and the row with one more; without the
            // paragraph properties an empty last cell looks like a row end.
            if (afterCellMark) {
                // Example: "a", mark, "b", mark, mark gives "a\tb\t" after the second mark, and
                // the third replaces the trailing tab, giving "a\tb\n".
                if (out.endsWith(QLatin1Char('\t')))
                    out.chop(1);
                out += QLatin1Char('\n');
                afterCellMark = false;
            } else {
                out += QLatin1Char('\t');
                afterCellMark = true;
            }
            continue;
        }
        // Any other kept character breaks a pair of marks. Field marks and dropped code text do
        // not, because they leave the loop earlier.
        afterCellMark = false;
        switch (u) {
        case 0x0D: // paragraph mark
        case 0x0B: // line break
        case 0x0C: // page or section break
            out += QLatin1Char('\n');
            break;
        case 0x09:
            out += QLatin1Char('\t');
            break;
        case 0x1E: // non-breaking hyphen
            out += QLatin1Char('-');
            break;
        case 0x1F: // optional hyphen
            break;
        default:
            // Anchors of pictures, drawn objects, notes and other special characters.
            if (u >= 0x20)
                out += c;
            break;
        }
    }
    return out;
}

/*
 * Decodes plain-text bytes by naming an encoding first and then choosing a converter.
 * detectEncoding checks byte order marks, then strict UTF-8 validity, then asks uchardet. decode
 * sends the UTF-8, UTF-16 and UTF-32 names to Qt's decoder with the mark skipped, and every other
 * name to ICU. Both converters stop at the first undecodable sequence and report failure instead
 * of inserting replacement characters. Empty input succeeds with empty text before any detection
 * runs.
 */
#include "importing/PlainTextDecoder.h"

#include <QStringDecoder>

#include <uchardet.h>
#include <unicode/ucnv.h>

#include <limits>
#include <memory>

namespace {
// Returns false when the bytes are shorter than the prefix, so a one-byte file never matches a
// two-byte mark.
bool startsWith(const QByteArray &bytes, std::initializer_list<unsigned char> prefix)
{
    if (bytes.size() < qsizetype(prefix.size()))
        return false;
    qsizetype i = 0;
    for (unsigned char c : prefix) {
        if (static_cast<unsigned char>(bytes[i++]) != c)
            return false;
    }
    return true;
}

bool isValidUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    Q_UNUSED(text);
    return !decoder.hasError();
}

QByteArray uchardetGuess(const QByteArray &bytes)
{
    // uchardet_delete frees the detector on every return path.
    std::unique_ptr<std::remove_pointer_t<uchardet_t>, decltype(&uchardet_delete)> detector(uchardet_new(),
                                                                                            &uchardet_delete);
    if (!detector)
        return {};
    // The detector settles long before the end of a large file.
    const qsizetype sample = qMin<qsizetype>(bytes.size(), 1024 * 1024);
    if (uchardet_handle_data(detector.get(), bytes.constData(), size_t(sample)) != 0)
        return {};
    uchardet_data_end(detector.get());
    // An empty name from the detector becomes an empty array, which decode reports as an unknown
    // encoding.
    return QByteArray(uchardet_get_charset(detector.get()));
}

TextResult decodeWithQt(const QByteArray &bytes, QStringDecoder::Encoding encoding, qsizetype bomLength)
{
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    // decode passes bomLength as 0, 2, 3 or 4; the mark is dropped so it does not become a U+FEFF
    // character.
    QString text = decoder.decode(QByteArrayView(bytes).sliced(bomLength));
    if (decoder.hasError())
        return TextResult::failure(QStringLiteral("invalid byte sequence"));
    return TextResult::success(std::move(text));
}

TextResult decodeWithIcu(const QByteArray &bytes, const QByteArray &charset)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, decltype(&ucnv_close)> converter(ucnv_open(charset.constData(), &status),
                                                                 &ucnv_close);
    if (U_FAILURE(status) || !converter)
        return TextResult::failure(QStringLiteral("unsupported encoding ") + QString::fromLatin1(charset));
    // The stop callback makes an illegal sequence end conversion with a failure status instead of
    // a substitute character.
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    // Keeps bytes.size() * 2 + 1 within int32_t, the type ICU takes for lengths.
    if (bytes.size() > std::numeric_limits<int32_t>::max() / 2)
        return TextResult::failure(QStringLiteral("file too large"));
    // A first guess of two units per byte; ICU reports the exact size if that is short.
    QString text(bytes.size() * 2 + 1, Qt::Uninitialized);
    int32_t length = ucnv_toUChars(converter.get(), reinterpret_cast<UChar *>(text.data()),
                                   int32_t(text.size()), bytes.constData(), int32_t(bytes.size()), &status);
    // On overflow, length holds the units needed. For 1000 bytes the first buffer holds 2001
    // units; if 2500 are needed, the retry resets the converter and allocates 2501.
    if (status == U_BUFFER_OVERFLOW_ERROR && length < std::numeric_limits<int32_t>::max()) {
        status = U_ZERO_ERROR;
        ucnv_resetToUnicode(converter.get());
        text = QString(length + 1, Qt::Uninitialized);
        length = ucnv_toUChars(converter.get(), reinterpret_cast<UChar *>(text.data()), int32_t(text.size()),
                               bytes.constData(), int32_t(bytes.size()), &status);
    }
    if (U_FAILURE(status))
        return TextResult::failure(QStringLiteral("invalid byte sequence for ") +
                                   QString::fromLatin1(charset));
    // Each buffer is one unit longer than the converted text, and truncate drops the unused tail.
    text.truncate(length);
    return TextResult::success(std::move(text));
}
} // namespace

QByteArray PlainTextDecoder::detectEncoding(const QByteArray &bytes)
{
    if (startsWith(bytes, {0xEF, 0xBB, 0xBF}))
        return QByteArrayLiteral("UTF-8");
    // The UTF-32LE mark is checked before UTF-16LE because FF FE 00 00 also begins with the
    // UTF-16LE mark FF FE.
    if (startsWith(bytes, {0xFF, 0xFE, 0x00, 0x00}))
        return QByteArrayLiteral("UTF-32LE");
    if (startsWith(bytes, {0x00, 0x00, 0xFE, 0xFF}))
        return QByteArrayLiteral("UTF-32BE");
    if (startsWith(bytes, {0xFF, 0xFE}))
        return QByteArrayLiteral("UTF-16LE");
    if (startsWith(bytes, {0xFE, 0xFF}))
        return QByteArrayLiteral("UTF-16BE");
    if (isValidUtf8(bytes))
        return QByteArrayLiteral("UTF-8");
    // uchardet names are uppercased so they compare equal to the literals tested in decode.
    return uchardetGuess(bytes).toUpper();
}

TextResult PlainTextDecoder::decode(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return TextResult::success({});
    const QByteArray encoding = detectEncoding(bytes);
    if (encoding.isEmpty())
        return TextResult::failure(QStringLiteral("unknown encoding"));
    // UTF-8 found by validity alone has no mark, so the three bytes are skipped only when the mark
    // is present.
    if (encoding == "UTF-8")
        return decodeWithQt(bytes, QStringDecoder::Utf8, startsWith(bytes, {0xEF, 0xBB, 0xBF}) ? 3 : 0);
    if (encoding == "UTF-16LE")
        return decodeWithQt(bytes, QStringDecoder::Utf16LE, 2);
    if (encoding == "UTF-16BE")
        return decodeWithQt(bytes, QStringDecoder::Utf16BE, 2);
    if (encoding == "UTF-32LE")
        return decodeWithQt(bytes, QStringDecoder::Utf32LE, 4);
    if (encoding == "UTF-32BE")
        return decodeWithQt(bytes, QStringDecoder::Utf32BE, 4);
    // uchardet reports GBK text as GB18030, its superset.
    return decodeWithIcu(bytes, encoding);
}

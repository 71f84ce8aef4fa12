#pragma once

#include "importing/TextResult.h"

#include <QByteArray>

// Turns the bytes of a plain-text file into text. A byte order mark decides first
// (UTF-8, UTF-16 LE/BE, UTF-32 LE/BE); then valid UTF-8 is taken as UTF-8; anything
// else is identified by uchardet (GB18030/GBK, Big5, ...) and converted by ICU.
// Bytes that do not decode in the detected encoding are an error, not replaced.
class PlainTextDecoder final {
public:
    PlainTextDecoder() = delete;

    static TextResult decode(const QByteArray &bytes);
    // The encoding the decoder would use, e.g. "UTF-8", "UTF-16LE", "GB18030"; empty when unknown.
    static QByteArray detectEncoding(const QByteArray &bytes);
};

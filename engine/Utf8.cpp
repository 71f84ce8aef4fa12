/*
 * Converts between UTF-8 and code points, and classifies code points. sequenceLength reads one
 * sequence and rejects malformed ones. isValid stops at the first rejection, while decode puts
 * U+FFFD in place of the offending byte and carries on, optionally recording each code point's
 * byte offset. append and encode write the shortest form for each code point's range.
 */
#include "Utf8.h"

namespace quorvane::engine::utf8 {

namespace {
// Length of the sequence starting at i, or 0 when it is malformed.
std::size_t sequenceLength(std::string_view s, std::size_t i, char32_t &cp)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    std::size_t len = 0;
    char32_t min = 0;
    // The lead byte's high bits give the length and its low bits start the payload. For "é" (C3
    // A9), cp starts at 0x03, then (0x03 << 6) | 0x29 gives 0xE9.
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        // Continuation bytes (10xxxxxx) and bytes from 0xF8 up cannot start a sequence.
        return 0;
    }
    // A sequence cut off by the end of the input is malformed.
    if (i + len > s.size())
        return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // The min check rejects overlong forms: C0 80 decodes to 0, which is below 0x80. Surrogates
    // and values past U+10FFFF are rejected too.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}
} // namespace

bool isValid(std::string_view bytes)
{
    char32_t cp = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t len = sequenceLength(bytes, i, cp);
        if (len == 0)
            return false;
        i += len;
    }
    return true;
}

std::u32string decode(std::string_view bytes, std::vector<std::size_t> *offsets)
{
    std::u32string out;
    decode(bytes, out, offsets);
    return out;
}

bool decode(std::string_view bytes, std::u32string &out, std::vector<std::size_t> *offsets)
{
    out.clear();
    out.reserve(bytes.size());
    if (offsets) {
        offsets->clear();
        // There is at most one code point per byte, plus the closing entry.
        offsets->reserve(bytes.size() + 1);
    }
    bool wellFormed = true;
    char32_t cp = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t len = sequenceLength(bytes, i, cp);
        if (len == 0) {
            // A stray byte decodes to U+FFFD rather than looping.
            cp = 0xFFFD;
            len = 1;
            wellFormed = false;
        }
        // offsets[k] is where out[k] starts, so offsets[k + 1] - offsets[k] is its byte length,
        // the last code point included.
        if (offsets)
            offsets->push_back(i);
        out.push_back(cp);
        i += len;
    }
    if (offsets)
        offsets->push_back(bytes.size());
    return wellFormed;
}

void append(std::string &out, char32_t cp)
{
    // The thresholds 0x80, 0x800 and 0x10000 select 1, 2, 3 or 4 bytes.
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string encode(std::u32string_view cps)
{
    std::string out;
    out.reserve(cps.size() * 3);
    for (char32_t cp : cps)
        append(out, cp);
    return out;
}

bool isHan(char32_t cp)
{
    // Covers CJK Unified Ideographs, Extension A, the Compatibility Ideographs, and the
    // supplementary ideograph planes up to U+2FA1F.
    return (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0x20000 && cp <= 0x2FA1F);
}

bool isKana(char32_t cp)
{
    return (cp >= 0x3040 && cp <= 0x30FF) || (cp >= 0x31F0 && cp <= 0x31FF);
}

bool isAsciiAlnum(char32_t cp)
{
    return (cp >= '0' && cp <= '9') || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
}

bool isSpace(char32_t cp)
{
    // The characters Python's str.isspace() accepts, which jieba's splitting relies on.
    switch (cp) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x1C:
    case 0x1D:
    case 0x1E:
    case 0x1F:
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
        return true;
    default:
        // U+2000 to U+200A are the en quad through the hair space.
        return cp >= 0x2000 && cp <= 0x200A;
    }
}

} // namespace quorvane::engine::utf8

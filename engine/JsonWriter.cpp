/*
 * Builds compact JSON by appending to one string as each call arrives, with no tree in between.
 * One flag, m_needsComma, carries the separator state: each finished value or closed container
 * sets it, and the next value, key or opening bracket writes the comma it calls for. Calls must
 * therefore come in JSON order, with a key before each object member. Strings go through
 * appendString, which escapes what JSON requires and leaves all other bytes, UTF-8 included, as
 * they are.
 */
#include "JsonWriter.h"

#include "Utf8.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace quorvane::engine {

namespace {
// The escape of an ASCII byte, or an empty view when the byte is written as it is.
std::string_view shortEscape(unsigned char c)
{
    switch (c) {
    case '"':
        return "\\\"";
    case '\\':
        return "\\\\";
    case '\b':
        return "\\b";
    case '\f':
        return "\\f";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    default:
        return {};
    }
}
} // namespace

JsonWriter::JsonWriter(std::size_t reserveBytes)
{
    m_out.reserve(reserveBytes);
}

// Clears the flag as well, so the value after key() gets no comma: beginObject, key a, integer 1,
// key b, string x, endObject gives {"a":1,"b":"x"}.
void JsonWriter::beforeValue()
{
    if (m_needsComma)
        m_out.push_back(',');
    m_needsComma = false;
}

JsonWriter &JsonWriter::beginObject()
{
    beforeValue();
    m_out.push_back('{');
    return *this;
}

JsonWriter &JsonWriter::endObject()
{
    m_out.push_back('}');
    m_needsComma = true;
    return *this;
}

JsonWriter &JsonWriter::beginArray()
{
    beforeValue();
    m_out.push_back('[');
    return *this;
}

JsonWriter &JsonWriter::endArray()
{
    m_out.push_back(']');
    m_needsComma = true;
    return *this;
}

JsonWriter &JsonWriter::key(std::string_view name)
{
    beforeValue();
    appendString(m_out, name);
    m_out.push_back(':');
    return *this;
}

JsonWriter &JsonWriter::string(std::string_view value)
{
    beforeValue();
    appendString(m_out, value);
    m_needsComma = true;
    return *this;
}

JsonWriter &JsonWriter::integer(std::int64_t value)
{
    beforeValue();
    // 24 bytes hold any int64: the longest, -9223372036854775808, has 20 characters.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    m_out.append(digits, end);
    m_needsComma = true;
    return *this;
}

void JsonWriter::appendString(std::string &out, std::string_view value)
{
    if (!utf8::isValid(value)) {
        // nlohmann's replacement of bad sequences has rules of its own: let it write this one.
        out += nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    out.push_back('"');
    std::size_t run = 0; // start of the bytes not yet copied
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        // Bytes from 0x20 up, 0x7F and multibyte UTF-8 included, stay in the pending run; only
        // control bytes, the quote and the backslash break it.
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        out.append(value, run, i - run);
        run = i + 1;
        if (const std::string_view escape = shortEscape(c); !escape.empty()) {
            out += escape;
        } else {
            static constexpr char kHex[] = "0123456789abcdef";
            const char unicode[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
            out.append(unicode, sizeof unicode);
        }
    }
    out.append(value, run, value.size() - run);
    out.push_back('"');
}

} // namespace quorvane::engine

/*
 * Inline escaping for text placed into HTML and for values placed into query strings.
 */
#pragma once

#include <string>
#include <string_view>

namespace quorvane::engine {

// Text for HTML element content and double-quoted attribute values.
inline std::string escapeHtml(std::string_view text)
{
    std::string out;
    // The extra 16 bytes leave room for a few entities before the string grows.
    out.reserve(text.size() + 16);
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Percent-encodes everything but unreserved characters, for a query parameter value.
inline std::string encodeQueryValue(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // Working on unsigned bytes encodes each UTF-8 byte on its own, so "é" becomes "%C3%A9"
        // and a space becomes "%20".
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' ||
            u == '_' || u == '.' || u == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

} // namespace quorvane::engine

#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::engine::utf8 {

// True when the bytes are well-formed UTF-8 (no overlongs, surrogates or values past U+10FFFF).
bool isValid(std::string_view bytes);

// Decodes well-formed UTF-8; the byte offset of each code point goes to offsets when given,
// followed by one final entry holding bytes.size().
std::u32string decode(std::string_view bytes, std::vector<std::size_t> *offsets = nullptr);
// The same into buffers a caller reuses (both replaced); false when the bytes were not
// well-formed (each stray byte then decodes to U+FFFD).
bool decode(std::string_view bytes, std::u32string &out, std::vector<std::size_t> *offsets);

void append(std::string &out, char32_t cp);
std::string encode(std::u32string_view cps);

bool isHan(char32_t cp);
bool isKana(char32_t cp);
bool isAsciiAlnum(char32_t cp);
bool isSpace(char32_t cp);

} // namespace quorvane::engine::utf8

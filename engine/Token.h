#pragma once

#include <cstddef>
#include <string>

namespace quorvane::engine {

// One word or punctuation mark of a text, located by UTF-8 byte offsets into it.
struct Token {
    std::string text;   // as written in the text
    std::string key;    // look-up form: simplified Chinese; English base form, lower case
    std::string tag;    // part of speech; "w" for punctuation
    std::string rawTag; // the dictionary's own tag (jieba's "uj", "x", ...) or the mapped one
    std::size_t byteOffset = 0;
    std::size_t byteLength = 0;
    bool isHan = false; // contains Chinese characters

    bool isPunctuation() const { return tag == "w"; }
    bool isFunctionWord() const { return tag == "p" || tag == "c" || tag == "u" || tag == "w"; }
};

} // namespace quorvane::engine

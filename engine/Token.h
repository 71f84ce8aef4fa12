#pragma once

#include "PartOfSpeech.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace quorvane::engine {

// One word or punctuation mark of a text, located by UTF-8 byte offsets into it. The views
// point into the text and into the TokenizedText that holds the token: valid while both live.
struct Token {
    std::string_view text; // as written in the text
    std::string_view key;  // look-up form: simplified Chinese; English base form, lower case
    std::uint32_t byteOffset = 0;
    std::uint32_t byteLength = 0;
    std::uint32_t dictionaryCount = 0; // jieba's count of the key as a word; 0 when not one
    PartOfSpeech pos;                  // the tag set the app filters on; kPunctuation for punctuation
    PartOfSpeech rawPos;               // the dictionary's own tag (jieba's "uj", "x", ...) or the mapped one
    bool isHan = false;                // contains Chinese characters

    std::string_view tag() const { return pos.name(); }
    std::string_view rawTag() const { return rawPos.name(); }
    bool isPunctuation() const { return pos == PartOfSpeech::kPunctuation; }
    bool isFunctionWord() const
    {
        return pos == PartOfSpeech::kPreposition || pos == PartOfSpeech::kConjunction ||
               pos == PartOfSpeech::kParticle || pos == PartOfSpeech::kPunctuation;
    }
};

// A text of 10 MB has millions of tokens: no allocation of their own, and small.
static_assert(sizeof(Token) <= 48);

} // namespace quorvane::engine

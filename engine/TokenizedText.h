#pragma once

#include "Token.h"

#include <cstddef>
#include <vector>

namespace quorvane::engine {

// The tokens of one text in text order, with the bytes of the keys that the text does not
// spell as such (traditional characters' simplified forms, English base forms). Tokens view
// the text given to the tokenizer, which must outlive them. Movable, not copyable: the tokens
// point into the key bytes, which a move keeps in place.
class TokenizedText {
public:
    TokenizedText() = default;
    TokenizedText(TokenizedText &&) = default;
    TokenizedText &operator=(TokenizedText &&) = default;
    TokenizedText(const TokenizedText &) = delete;
    TokenizedText &operator=(const TokenizedText &) = delete;

    const Token *begin() const { return m_tokens.data(); }
    const Token *end() const { return m_tokens.data() + m_tokens.size(); }
    const Token *data() const { return m_tokens.data(); }
    std::size_t size() const { return m_tokens.size(); }
    bool empty() const { return m_tokens.empty(); }
    const Token &operator[](std::size_t i) const { return m_tokens[i]; }
    const Token &front() const { return m_tokens.front(); }
    const Token &back() const { return m_tokens.back(); }

    bool hasHan() const { return m_hasHan; }
    // Bytes held beyond the text: tokens and key bytes.
    std::size_t heldBytes() const { return m_tokens.capacity() * sizeof(Token) + m_keys.capacity(); }

private:
    friend class WordTokenizer;

    std::vector<Token> m_tokens;
    std::vector<char> m_keys;
    bool m_hasHan = false;
};

} // namespace quorvane::engine

#pragma once

#include "Token.h"

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvane::engine {

// The parts of a text a rewrite must leave as they are: quoted text, web and e-mail addresses,
// numbers, capitalised and mixed-case words (names, brands; a function word opening a sentence is free), and
// Chinese person, place and organisation names and Latin words. Byte ranges, sorted, merged.
class ProtectedSpans {
public:
    using Range = std::pair<std::size_t, std::size_t>; // [first, second)

    ProtectedSpans(std::string_view text, std::span<const Token> tokens);

    bool overlaps(std::size_t from, std::size_t to) const;
    const std::vector<Range> &ranges() const { return m_ranges; }

    // Whether a token is protected by its own form (digits, capitals, name tags).
    static bool isProtectedToken(const Token &token);
    static bool isCapitalisedFunctionWordAtStart(std::span<const Token> tokens, std::size_t index);

private:
    std::vector<Range> m_ranges;
};

} // namespace quorvane::engine

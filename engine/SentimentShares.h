#pragma once

#include "Token.h"

#include <string_view>
#include <vector>

namespace quorvane::engine {

class EngineResources;

// Positive, negative and neutral shares of a text for the English sentiment records: VADER's
// for English, and for Chinese copy (traditional Chinese is sent to the English paths too) the
// Chinese scorer's lean turned into shares.
struct SentimentShares {
    double positive = 0;
    double negative = 0;
    double neutral = 1;

    static SentimentShares of(const EngineResources &resources, std::string_view text,
                              std::span<const Token> tokens);
};

} // namespace quorvane::engine

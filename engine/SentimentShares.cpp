/*
 * Picks the scorer by script: any Han token sends the tokens to the Chinese scorer; otherwise the
 * English scorer's shares are copied as they are.
 */
#include "SentimentShares.h"

#include "EngineResources.h"

#include <algorithm>
#include <cmath>

namespace quorvane::engine {

SentimentShares SentimentShares::of(const EngineResources &r, std::string_view text,
                                    std::span<const Token> tokens)
{
    SentimentShares shares;
    if (std::any_of(tokens.begin(), tokens.end(), [](const Token &t) { return t.isHan; })) {
        const auto s = r.chineseSentiment->analyse(tokens);
        // The lean goes wholly to one side. Positive 0.7 and negative 0.2 give positive 0.5,
        // negative 0 and neutral 0.5, each rounded to three places.
        const double lean = s.positiveProb - s.negativeProb;
        shares.positive = std::round(std::max(lean, 0.0) * 1000) / 1000;
        shares.negative = std::round(std::max(-lean, 0.0) * 1000) / 1000;
        shares.neutral = std::round((1 - shares.positive - shares.negative) * 1000) / 1000;
    } else {
        const auto s = r.englishSentiment->analyse(text);
        shares.positive = s.positive;
        shares.negative = s.negative;
        shares.neutral = s.neutral;
    }
    return shares;
}

} // namespace quorvane::engine

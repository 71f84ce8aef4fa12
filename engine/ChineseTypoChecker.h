#pragma once

#include "Token.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvane::engine {

class JiebaDictionary;

// Finds the structural particles 的, 地 and 得 written in the place of one another: 的 before a
// noun, 地 after an adverbial before a verb, 得 after a verb or adjective before its complement.
// Only word patterns that admit one reading are flagged; anything ambiguous ("他说的很对", which
// also reads as "what he said is right") is left alone.
class ChineseTypoChecker {
public:
    struct Finding {
        std::string fragment;   // the particle with its neighbours, as written
        std::string suggestion; // the same fragment with the particle that fits
        std::size_t byteOffset = 0;
    };

    explicit ChineseTypoChecker(const JiebaDictionary &dictionary);

    std::vector<Finding> check(std::string_view text, std::span<const Token> tokens) const;

    // A fragment grows by at most this many words to become the first of its kind in the text.
    static constexpr int kMaxWidening = 8;
    static constexpr std::size_t kSearchBudgetBytes = 1 << 20;

private:
    const JiebaDictionary &m_dict;
};

} // namespace quorvane::engine

#pragma once

#include "KeywordExtractor.h"
#include "Summarizer.h"
#include "Token.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvane::engine {

// A short headline from the text's best-ranked sentence: its leading clause when short enough,
// otherwise the top keywords joined, in the text's own script.
class TitleGenerator {
public:
    static constexpr std::size_t kMaxChineseChars = 24;
    static constexpr std::size_t kMaxEnglishWords = 12;
    static constexpr std::size_t kKeywords = 4; // joined when no sentence fits

    TitleGenerator(const KeywordExtractor &keywords, const Summarizer &summarizer);

    std::string generate(std::string_view text, std::span<const Token> tokens) const;
    // The same from the text's ranked sentences (Summarizer::rank) and its keywords, best first
    // (KeywordExtractor::extract; the first four are used).
    std::string generate(std::string_view text, std::span<const Token> tokens,
                         const std::vector<Summarizer::RankedSentence> &ranked,
                         const std::vector<KeywordExtractor::Keyword> &keywords) const;

private:
    const KeywordExtractor &m_keywords;
    const Summarizer &m_summarizer;
};

} // namespace quorvane::engine

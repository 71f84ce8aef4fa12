#pragma once

#include "Token.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvane::engine {

class KeywordExtractor;
class Summarizer;

// A short headline from the text's best-ranked sentence: its leading clause when short enough,
// otherwise the top keywords joined, in the text's own script.
class TitleGenerator {
public:
    static constexpr std::size_t kMaxChineseChars = 24;
    static constexpr std::size_t kMaxEnglishWords = 12;

    TitleGenerator(const KeywordExtractor &keywords, const Summarizer &summarizer);

    std::string generate(std::string_view text, const std::vector<Token> &tokens) const;

private:
    const KeywordExtractor &m_keywords;
    const Summarizer &m_summarizer;
};

} // namespace quorvane::engine

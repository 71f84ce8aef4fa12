#pragma once

#include "Token.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvane::engine {

class IdfTable;

// TF-IDF keywords in the manner of jieba.analyse.extract_tags. Texts are weighed by jieba's
// idf table; a text with hardly any Chinese words by the English table when there is one.
class KeywordExtractor {
public:
    struct Keyword {
        std::string word; // the look-up form (simplified / lower-case)
        double weight = 0;
    };

    explicit KeywordExtractor(const IdfTable &idf, const IdfTable *englishIdf = nullptr);

    // jieba's rule over the words of jieba.cut: words shorter than two characters and its
    // stop words skipped, term frequency times idf, ties in order of first appearance.
    std::vector<Keyword> extractTags(const std::vector<std::string> &words, std::size_t topK) const;
    // The same over tagged tokens, skipping function words, punctuation and numbers as well.
    std::vector<Keyword> extract(std::span<const Token> tokens, std::size_t topK) const;

private:
    std::vector<Keyword> rank(const std::vector<std::string_view> &words, std::size_t topK,
                              const IdfTable &idf) const;

    const IdfTable &m_idf;
    const IdfTable *m_englishIdf;
};

} // namespace quorvane::engine

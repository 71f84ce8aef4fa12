#pragma once

#include "Token.h"

#include <string_view>
#include <vector>

namespace quorvane::engine {

class ChineseConverter;
class EnglishTagger;
class JiebaSegmenter;

// Splits any text into tagged tokens: text with Chinese characters through jieba (traditional
// characters looked up in their simplified form, the original words reported), other text with
// ICU's word breaking. Whitespace is dropped.
class WordTokenizer {
public:
    WordTokenizer(const JiebaSegmenter &jieba, const ChineseConverter &converter,
                  const EnglishTagger &english);

    std::vector<Token> tokenize(std::string_view utf8Text) const;

    // Maps a jieba tag onto the tag set the app filters on (u*, x -> u, w).
    static std::string mapJiebaTag(std::string_view tag);

private:
    void tokenizeChinese(std::string_view text, std::vector<Token> &out) const;
    void tokenizeOther(std::string_view text, std::vector<Token> &out) const;
    std::string tagUnknown(std::u32string_view word, std::string_view utf8Word) const;
    std::string englishKey(const Token &t) const;

    const JiebaSegmenter &m_jieba;
    const ChineseConverter &m_converter;
    const EnglishTagger &m_english;
};

} // namespace quorvane::engine

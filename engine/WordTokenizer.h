#pragma once

#include "TokenizedText.h"

#include <string>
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

    // The tokens view utf8Text: keep it alive as long as them.
    TokenizedText tokenize(std::string_view utf8Text) const;

    // Maps a jieba tag onto the tag set the app filters on (u*, x -> u, w).
    static std::string mapJiebaTag(std::string_view tag);

private:
    struct TagPair {
        PartOfSpeech mapped;
        PartOfSpeech raw;
    };
    class Builder;

    void tokenizeChinese(std::string_view text, Builder &out) const;
    void tokenizeOther(std::string_view text, Builder &out) const;
    PartOfSpeech tagUnknown(std::u32string_view word, std::string_view utf8Word) const;
    void setEnglishKey(Token &t, Builder &out) const;

    const JiebaSegmenter &m_jieba;
    const ChineseConverter &m_converter;
    const EnglishTagger &m_english;
    std::vector<TagPair> m_dictionaryTags; // by the dictionary's tag index
};

} // namespace quorvane::engine

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvane::engine {

class ChineseConverter;
class JiebaSegmenter;

// Splits text into search terms: words of letters and digits in lower case, and Chinese words
// cut by jieba from their simplified form, so that a traditional query finds simplified text and
// the other way round. Punctuation and spaces are not terms.
class SearchTokenizer {
public:
    struct Term {
        std::string key;
        std::size_t byteOffset = 0; // into the text given
        std::size_t byteLength = 0;
    };

    // Without a segmenter each Chinese character is a term of its own.
    SearchTokenizer(const JiebaSegmenter *jieba, const ChineseConverter *converter);

    std::vector<Term> terms(std::string_view text) const;

private:
    const JiebaSegmenter *m_jieba;
    const ChineseConverter *m_converter;
};

} // namespace quorvane::engine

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
    // Terms with their keys back to back in one buffer: an indexer reuses one list for every
    // document and makes no string per term.
    struct TermList {
        struct Span {
            std::size_t keyOffset = 0; // into keys
            std::size_t keyLength = 0;
            std::size_t byteOffset = 0; // into the text given
            std::size_t byteLength = 0;
        };
        std::string keys;
        std::vector<Span> spans;

        std::string_view key(const Span &span) const
        {
            return {keys.data() + span.keyOffset, span.keyLength};
        }
        void clear()
        {
            keys.clear();
            spans.clear();
        }
    };

    // Without a segmenter each Chinese character is a term of its own.
    SearchTokenizer(const JiebaSegmenter *jieba, const ChineseConverter *converter);

    // Appends the terms of text to out; text that is not valid UTF-8 has none.
    void collect(std::string_view text, TermList &out) const;
    std::vector<Term> terms(std::string_view text) const;

private:
    const JiebaSegmenter *m_jieba;
    const ChineseConverter *m_converter;
};

} // namespace quorvane::engine

#pragma once

#include "HmmSegmenter.h"
#include "JiebaDictionary.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvane::engine {

// jieba's default (accurate) mode with HMM: dictionary DAG, most probable route by word
// counts, finalseg for runs of single characters the dictionary does not know.
class JiebaSegmenter {
public:
    using Range = std::pair<std::size_t, std::size_t>; // code point indices [begin, end)
    // A piece with the dictionary entry the route took for it; nullptr for pieces the route did
    // not find in the dictionary (the HMM's words, characters outside blocks).
    struct Word {
        std::uint32_t begin = 0; // code point indices [begin, end)
        std::uint32_t end = 0;
        const JiebaDictionary::Entry *entry = nullptr;
    };

    JiebaSegmenter(const JiebaDictionary &dictionary, const HmmSegmenter &hmm);

    // Every piece jieba.cut yields, whitespace included, as code point ranges of text.
    std::vector<Range> cut(std::u32string_view text) const;
    // The same pieces appended to out, with their entries, so a caller need not look them up.
    void cutWords(std::u32string_view text, std::vector<Word> &out) const;
    // Convenience for UTF-8 input and output.
    std::vector<std::string> cutToStrings(std::string_view text) const;

    const JiebaDictionary &dictionary() const { return m_dict; }

private:
    void cutBlock(std::u32string_view text, std::size_t base, std::vector<Word> &out) const;
    void flushBuffer(std::u32string_view text, std::size_t base, std::size_t begin, std::size_t end,
                     std::vector<Word> &out) const;
    const JiebaDictionary::Entry *find(std::u32string_view text, std::size_t begin, std::size_t end) const;

    const JiebaDictionary &m_dict;
    const HmmSegmenter &m_hmm;
    double m_logTotal = 0;
};

} // namespace quorvane::engine

#pragma once

#include "HmmSegmenter.h"
#include "JiebaDictionary.h"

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

    JiebaSegmenter(const JiebaDictionary &dictionary, const HmmSegmenter &hmm);

    // Every piece jieba.cut yields, whitespace included, as code point ranges of text.
    std::vector<Range> cut(std::u32string_view text) const;
    // Convenience for UTF-8 input and output.
    std::vector<std::string> cutToStrings(std::string_view text) const;

    const JiebaDictionary &dictionary() const { return m_dict; }

private:
    void cutBlock(std::u32string_view text, std::size_t base, std::vector<Range> &out) const;
    void flushBuffer(std::u32string_view text, std::size_t base, std::size_t begin, std::size_t end,
                     std::vector<Range> &out) const;
    const JiebaDictionary::Entry *find(std::u32string_view text, std::size_t begin, std::size_t end) const;

    const JiebaDictionary &m_dict;
    const HmmSegmenter &m_hmm;
    double m_logTotal = 0;
};

} // namespace quorvane::engine

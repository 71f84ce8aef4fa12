#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvane::engine {

// jieba's finalseg: a four-state (B, M, E, S) hidden Markov model that cuts runs of characters
// the dictionary does not know. The probabilities are read from the model modules that
// python3-jieba installs (prob_start.py, prob_trans.py, prob_emit.py).
class HmmSegmenter {
public:
    void loadDirectory(const std::string &finalsegDir);
    void load(std::string_view startSource, std::string_view transSource, std::string_view emitSource);

    // Cuts text (code points) into [begin, end) ranges exactly as finalseg.cut does.
    void cut(std::u32string_view text, std::size_t base,
             std::vector<std::pair<std::size_t, std::size_t>> &out) const;

private:
    void cutHan(std::u32string_view text, std::size_t base,
                std::vector<std::pair<std::size_t, std::size_t>> &out) const;
    double emit(int state, char32_t cp) const;

    std::array<double, 4> m_start{};
    std::array<std::array<double, 4>, 4> m_trans{};
    // Emission log probabilities of the characters finalseg cuts (U+4E00..U+9FD5), by state;
    // a dense table is smaller than a hash map of its 35,000 entries and needs no probing.
    std::vector<std::array<double, 4>> m_emit;
};

} // namespace quorvane::engine

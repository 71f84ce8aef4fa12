#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::engine {

class ChineseConverter;

// How much of each passage appears in a text. Chinese is compared by character bigrams and
// trigrams (traditional characters read as simplified), other text by content words and word
// bigrams. A passage's score is the mean containment of its two shingle sets in the text, damped
// for passages too short to judge; its distance is the Hamming distance of the two SimHashes.
// The text is streamed once against the passages' shingles, so its length costs no memory.
class SimilarityScorer {
public:
    struct Score {
        double similarity = 0; // 0-1
        int distance = 64;     // SimHash bits that differ, 0-64
    };

    explicit SimilarityScorer(const ChineseConverter *converter = nullptr);

    std::vector<Score> score(std::string_view text, const std::vector<std::string> &passages) const;

    static constexpr std::size_t kFullWeightUnits = 10; // passages shorter than this are damped

    enum class Mode { Characters, Words };
    Mode modeFor(std::string_view text) const;

    // The units a text is compared by: Han characters one by one, other letters and digits as
    // lower-case words. Exposed for tests.
    std::vector<std::u32string> units(std::string_view text) const;

private:
    static Mode modeOf(const std::vector<std::u32string> &units);

    const ChineseConverter *m_converter;
};

} // namespace quorvane::engine

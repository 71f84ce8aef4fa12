#pragma once

#include <cstdint>
#include <string_view>

namespace quorvane::engine {

// A part-of-speech tag as a small number: jieba's tags, the tags the app filters on and the
// English tagger's are known in advance; other names (a team's own dictionary) are added once,
// when their dictionary loads. Comparing two tags compares two bytes.
class PartOfSpeech {
public:
    constexpr PartOfSpeech() = default; // the empty tag

    // The tag of that name, added when new (at most 256 names; past that, the empty tag).
    static PartOfSpeech named(std::string_view name);

    std::string_view name() const;
    bool empty() const { return m_id == 0; }
    constexpr bool operator==(const PartOfSpeech &) const = default;
    bool operator==(std::string_view other) const { return name() == other; }

    // The first entries of the table of names (PartOfSpeech.cpp), in this order.
    static const PartOfSpeech kPunctuation; // "w"
    static const PartOfSpeech kOther;       // "x"
    static const PartOfSpeech kNoun;        // "n"
    static const PartOfSpeech kParticle;    // "u"
    static const PartOfSpeech kPreposition; // "p"
    static const PartOfSpeech kConjunction; // "c"
    static const PartOfSpeech kNumeral;     // "m"
    static const PartOfSpeech kAdverb;      // "d"
    static const PartOfSpeech kPronoun;     // "r"

private:
    constexpr explicit PartOfSpeech(std::uint8_t id) : m_id(id) {}
    std::uint8_t m_id = 0;
};

inline constexpr PartOfSpeech PartOfSpeech::kPunctuation{1};
inline constexpr PartOfSpeech PartOfSpeech::kOther{2};
inline constexpr PartOfSpeech PartOfSpeech::kNoun{3};
inline constexpr PartOfSpeech PartOfSpeech::kParticle{4};
inline constexpr PartOfSpeech PartOfSpeech::kPreposition{5};
inline constexpr PartOfSpeech PartOfSpeech::kConjunction{6};
inline constexpr PartOfSpeech PartOfSpeech::kNumeral{7};
inline constexpr PartOfSpeech PartOfSpeech::kAdverb{8};
inline constexpr PartOfSpeech PartOfSpeech::kPronoun{9};

} // namespace quorvane::engine

/*
 * Scores passages against a text by shingle overlap and SimHash distance. units() decodes the
 * UTF-8 and maps characters to simplified ones when a converter is given. It then splits the text
 * into single Han characters and lower-cased alphanumeric words. modeOf() picks character or word
 * shingles from the text's units, and that one mode is used for the text and for every passage.
 * score() first builds each passage's distinct shingles and SimHash, recording every shingle in a
 * shared lookup. It then walks the text's shingles once to mark hits, and turns the hit ratios and
 * XORed hashes into scores.
 */
#include "similarity/SimilarityScorer.h"

#include "ChineseConverter.h"
#include "FunctionWords.h"
#include "RequestDeadline.h"
#include "Utf8.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <bit>
#include <unordered_map>

namespace quorvane::engine {

namespace {
std::uint64_t mix(std::uint64_t h)
{
    // splitmix64 finaliser: spreads the bits so SimHash sees independent ones.
    h += 0x9E3779B97F4A7C15ull;
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
    return h ^ (h >> 31);
}

// Folds each code point into a 64-bit multiply-xor hash, then spreads it with mix(), so equal
// units always give equal hashes.
std::uint64_t unitHash(const std::u32string &u)
{
    std::uint64_t h = 1469598103934665603ull;
    for (char32_t c : u)
        h = (h ^ c) * 1099511628211ull;
    return mix(h);
}

bool isFunctionWord(const std::u32string &u)
{
    // Only ASCII units of at most 12 code points are looked up, so Han characters and long or
    // accented words are never treated as function words.
    if (u.size() > 12 || !std::all_of(u.begin(), u.end(), [](char32_t c) { return c < 0x80; }))
        return false;
    return !functionWordTag(utf8::encode(u)).empty();
}

// Calls emit(set, hash) for each shingle: set 0 holds content words or character bigrams, set 1
// word bigrams or character trigrams.
template <typename Emit>
void forEachShingle(const std::vector<std::u32string> &units, SimilarityScorer::Mode mode, Emit emit)
{
    std::vector<std::uint64_t> h(units.size());
    for (std::size_t i = 0; i < units.size(); ++i)
        h[i] = unitHash(units[i]);
    // Words mode: for units a,b,c it emits up to three content words to set 0 and two bigrams (ab,
    // bc) to set 1. Characters mode: it emits two bigrams to set 0 and one trigram to set 1. Text
    // of one character yields nothing.
    for (std::size_t i = 0; i < units.size(); ++i) {
        RequestDeadline::check();
        if (mode == SimilarityScorer::Mode::Words) {
            if (!isFunctionWord(units[i]))
                emit(0, h[i]);
            if (i + 1 < units.size())
                emit(1, mix(h[i] * 31 + h[i + 1]));
        } else {
            if (i + 1 < units.size())
                emit(0, mix(h[i] * 31 + h[i + 1]));
            if (i + 2 < units.size())
                emit(1, mix((h[i] * 31 + h[i + 1]) * 31 + h[i + 2]));
        }
    }
}

struct SimHash {
    // Each bit gets +1 for a shingle with that bit set and -1 otherwise. value() sets a bit only
    // on a strictly positive weight, so a tie or an empty SimHash gives 0.
    std::array<int, 64> weights{};
    void add(std::uint64_t h)
    {
        for (int b = 0; b < 64; ++b)
            weights[b] += (h >> b) & 1 ? 1 : -1;
    }
    std::uint64_t value() const
    {
        std::uint64_t v = 0;
        for (int b = 0; b < 64; ++b)
            if (weights[b] > 0)
                v |= 1ull << b;
        return v;
    }
};
} // namespace

SimilarityScorer::SimilarityScorer(const ChineseConverter *converter) : m_converter(converter) {}

std::vector<std::u32string> SimilarityScorer::units(std::string_view text) const
{
    std::vector<std::u32string> out;
    // Invalid UTF-8 yields no code points at all, so such a text has no units and scores nothing.
    std::u32string cps = utf8::isValid(text) ? utf8::decode(text) : std::u32string();
    if (m_converter)
        cps = m_converter->toSimplifiedAligned(cps);
    std::u32string word;
    const auto flush = [&] {
        if (!word.empty())
            out.push_back(std::move(word));
        word.clear();
    };
    for (char32_t c : cps) {
        RequestDeadline::check();
        if (utf8::isHan(c)) {
            flush();
            out.emplace_back(1, c);
        } else if (u_isalnum(static_cast<UChar32>(c))) {
            word += static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
        } else if (c == U'\'' || c == U'\u2019') {
            // "don't" stays one word; a closing quote ends the word.
            if (word.empty())
                continue;
        } else {
            flush();
        }
    }
    flush();
    return out;
}

SimilarityScorer::Mode SimilarityScorer::modeFor(std::string_view text) const
{
    return modeOf(units(text));
}

// Characters when Han characters are at least half the units.
SimilarityScorer::Mode SimilarityScorer::modeOf(const std::vector<std::u32string> &units)
{
    std::size_t han = 0;
    for (const auto &u : units)
        han += u.size() == 1 && utf8::isHan(u[0]);
    // Example: 3 Han units and 3 words give 3*2 >= 6, so Characters. A text with no units gives
    // Words.
    return han > 0 && han * 2 >= units.size() ? Mode::Characters : Mode::Words;
}

std::vector<SimilarityScorer::Score> SimilarityScorer::score(std::string_view text,
                                                             const std::vector<std::string> &passages) const
{
    const std::vector<std::u32string> textUnits = units(text);
    // The mode comes from the text alone and is applied to every passage, so both sides are cut
    // into the same kind of shingle.
    const Mode mode = modeOf(textUnits);

    // Each distinct shingle of any passage, with whether the text holds it.
    std::array<std::unordered_map<std::uint64_t, bool>, 2> wanted;
    struct Passage {
        std::array<std::vector<std::uint64_t>, 2> shingles;
        std::size_t unitCount = 0;
        std::uint64_t simhash = 0;
    };
    std::vector<Passage> ps(passages.size());
    for (std::size_t i = 0; i < passages.size(); ++i) {
        const auto u = units(passages[i]);
        ps[i].unitCount = u.size();
        SimHash sh;
        // The SimHash takes only set 1 shingles, before duplicates are removed, so a repeated
        // shingle weighs more. emplace keeps one entry per distinct hash across all passages.
        forEachShingle(u, mode, [&](int set, std::uint64_t h) {
            ps[i].shingles[set].push_back(h);
            wanted[set].emplace(h, false);
            if (set == 1)
                sh.add(h);
        });
        ps[i].simhash = sh.value();
        for (auto &s : ps[i].shingles) {
            // Sorting and removing duplicates makes containment count distinct shingles, not
            // repeats.
            std::sort(s.begin(), s.end());
            s.erase(std::unique(s.begin(), s.end()), s.end());
        }
    }
    SimHash textHash;
    // The text's shingles are only looked up, never stored. Its SimHash is built from set 1 as for
    // the passages.
    forEachShingle(textUnits, mode, [&](int set, std::uint64_t h) {
        if (auto it = wanted[set].find(h); it != wanted[set].end())
            it->second = true;
        if (set == 1)
            textHash.add(h);
    });
    const std::uint64_t textSimhash = textHash.value();

    std::vector<Score> scores(passages.size());
    for (std::size_t i = 0; i < ps.size(); ++i) {
        double sum = 0;
        int sets = 0;
        for (int set = 0; set < 2; ++set) {
            const auto &s = ps[i].shingles[set];
            if (s.empty())
                continue;
            const auto hits =
                std::count_if(s.begin(), s.end(), [&](std::uint64_t h) { return wanted[set][h]; });
            sum += static_cast<double>(hits) / static_cast<double>(s.size());
            ++sets;
        }
        // Example: 3 of 4 set 0 shingles and 1 of 2 set 1 shingles hit, so the mean is
        // (0.75+0.5)/2 = 0.625. With 5 units it is damped by 5/10 to 0.3125. A passage with no
        // shingles scores 0.
        double similarity = sets ? sum / sets : 0;
        similarity *= std::min(1.0, static_cast<double>(ps[i].unitCount) / kFullWeightUnits);
        scores[i].similarity = std::clamp(similarity, 0.0, 1.0);
        // This is the number of differing bits, 0 to 64. A passage without set 1 shingles has
        // SimHash 0.
        scores[i].distance = std::popcount(ps[i].simhash ^ textSimhash);
    }
    return scores;
}

} // namespace quorvane::engine

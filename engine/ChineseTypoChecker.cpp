#include "ChineseTypoChecker.h"

#include "JiebaDictionary.h"
#include "RequestDeadline.h"
#include "Utf8.h"

#include <algorithm>
#include <initializer_list>

namespace quorvane::engine {

namespace {
constexpr std::string_view kDe = "的";  // before a noun
constexpr std::string_view kDi = "地";  // after an adverbial, before a verb
constexpr std::string_view kDe2 = "得"; // after a verb or adjective, before its complement

bool isOneOf(std::string_view s, std::initializer_list<std::string_view> set)
{
    return std::find(set.begin(), set.end(), s) != set.end();
}

std::size_t chars(const Token &t)
{
    return utf8::decode(t.key).size();
}

// AA or AABB: a reduplicated adjective or adverb ("慢慢", "高高兴兴"), the typical adverbial.
bool reduplicated(std::u32string_view w)
{
    return (w.size() == 2 && w[0] == w[1]) || (w.size() == 4 && w[0] == w[1] && w[2] == w[3]);
}

// jieba tags the particles themselves: uj 的, uv 地, ud 得; the aspect markers ul 了, uz 着, ug 过.
bool isParticle(const Token &t, std::string_view which)
{
    return t.key == which && t.rawTag().size() == 2 && t.rawTag()[0] == 'u';
}

bool isAspectMarker(const Token &t)
{
    return isOneOf(t.rawTag(), {"ul", "uz", "ug"}) && isOneOf(t.key, {"了", "着", "过"});
}

bool isVerb(const Token &t)
{
    return isOneOf(t.rawTag(), {"v", "vn", "vd", "vi"});
}

// Words that stand before a verb as its adverbial: jieba's adverbial adjectives (ad), adverbs
// and adjectives of two characters or more, reduplicated forms.
bool isAdverbial(const Token &t, bool adjectives)
{
    if (t.rawTag() == "ad" || reduplicated(utf8::decode(t.key)))
        return true;
    if (t.rawTag() == "d" || (adjectives && t.rawTag() == "a"))
        return chars(t) >= 2;
    return false;
}

// Degree and manner words that follow 得 as a complement.
bool isComplementWord(const Token &t)
{
    return t.isHan && isOneOf(t.rawTag(), {"d", "zg", "a", "ad"});
}

// Degree complements that only ever follow 得 ("好得很", "忙得要命"): a closed class.
bool isDegreeComplement(const Token &t)
{
    return isOneOf(t.key, {"很", "极了", "不得了", "要命", "要死"});
}
} // namespace

ChineseTypoChecker::ChineseTypoChecker(const JiebaDictionary &dictionary) : m_dict(dictionary) {}

std::vector<ChineseTypoChecker::Finding> ChineseTypoChecker::check(std::string_view text,
                                                                   std::span<const Token> tokens) const
{
    const std::size_t n = tokens.size();
    // Tokens i and i+1 written together, with no space or line break between them.
    const auto joined = [&](std::size_t i) {
        return i + 1 < n && tokens[i].byteOffset + tokens[i].byteLength == tokens[i + 1].byteOffset;
    };
    const auto at = [&](std::size_t i) -> const Token * {
        return i < n ? &tokens[i] : nullptr;
    };
    // A clause ends at punctuation, a gap or the end of the text.
    const auto clauseEndsAfter = [&](std::size_t i) {
        return !joined(i) || tokens[i + 1].isPunctuation();
    };
    const auto known = [&](const Token &t) {
        const auto *e = m_dict.find(t.key);
        return e && e->freq > 0;
    };

    std::vector<Finding> out;
    // Bytes the first-occurrence searches below may read in all: a few times the text, so that a
    // text full of flags stays linear. Past it, fragments are reported as found.
    std::size_t searchBudget = 4 * text.size() + kSearchBudgetBytes;
    // Reports tokens [first, last] with the particle (its bytes at particleAt) replaced.
    const auto report = [&](std::size_t first, std::size_t last, std::size_t particleAt,
                            std::string_view replacement) {
        // The app marks the first occurrence of a fragment: widen it until that is this one.
        for (int widened = 0; widened <= kMaxWidening; ++widened) {
            const std::size_t b = tokens[first].byteOffset;
            const std::size_t e = tokens[last].byteOffset + tokens[last].byteLength;
            if (searchBudget < e)
                break;
            searchBudget -= e;
            // Only an occurrence starting before this one matters.
            if (text.substr(0, e - 1).find(text.substr(b, e - b)) == std::string_view::npos)
                break;
            if (joined(last) && !tokens[last + 1].isPunctuation())
                ++last;
            else if (first > 0 && joined(first - 1) && !tokens[first - 1].isPunctuation())
                --first;
            else
                break;
        }
        const std::size_t b = tokens[first].byteOffset;
        const std::size_t e = tokens[last].byteOffset + tokens[last].byteLength;
        Finding f;
        f.fragment = std::string(text.substr(b, e - b));
        f.suggestion = f.fragment;
        f.suggestion.replace(particleAt - b, replacement.size(), replacement);
        f.byteOffset = b;
        out.push_back(std::move(f));
    };

    for (std::size_t i = 1; i + 1 < n; ++i) {
        RequestDeadline::check();
        const Token &left = tokens[i - 1];
        const Token &p = tokens[i];
        const Token &right = tokens[i + 1];
        // Chinese words on both sides: an English "on" is tagged p too.
        if (!joined(i - 1) || !joined(i) || !left.isHan || !right.isHan)
            continue;
        const Token *after = joined(i + 1) ? at(i + 2) : nullptr;

        if (isParticle(p, kDe)) {
            // "认真的检查了" -> 地: a verb carrying an aspect marker is a predicate, not a noun.
            if (isAdverbial(left, true) && isVerb(right) && after && isAspectMarker(*after)) {
                report(i - 1, i + 2, p.byteOffset, kDi);
                continue;
            }
            // "明确的被选择" -> 地: a preposition cannot start the noun that 的 announces.
            if (isAdverbial(left, false) && right.rawTag() == "p") {
                report(i - 1, i + 1, p.byteOffset, kDi);
                continue;
            }
            // "好的很。" -> 得.
            if (isOneOf(left.rawTag(), {"a", "v"}) && left.key != "是" && isDegreeComplement(right) &&
                clauseEndsAfter(i + 1)) {
                report(i - 1, i + 1, p.byteOffset, kDe2);
                continue;
            }
        } else if (isParticle(p, kDi)) {
            // "跑地很快。" -> 得: after a verb or adjective and closing the clause, 地 can only be 得.
            if (isOneOf(left.rawTag(), {"v", "a"}) && isComplementWord(right)) {
                std::size_t last = i + 1; // one complement word, or two ("非常/快")
                if (!clauseEndsAfter(last) && isComplementWord(tokens[last + 1]))
                    ++last;
                if (clauseEndsAfter(last)) {
                    report(i - 1, last, p.byteOffset, kDe2);
                    continue;
                }
            }
        } else if (isParticle(p, kDe2)) {
            // "说得话是" -> 的: a noun taking 是 is the subject, so 得 was meant to be 的.
            if (isOneOf(left.rawTag(), {"a", "v"}) && right.rawTag() == "n" && known(right) && after &&
                after->key == "是") {
                report(i - 1, i + 1, p.byteOffset, kDe);
                continue;
            }
        }
        // State words jieba keeps with their 的 ("静静的"): "静静的躺着" -> 地.
        if (left.rawTag() == "z" && chars(left) >= 3 && left.text.ends_with(kDe) && isVerb(p) &&
            isAspectMarker(right)) {
            report(i - 1, i + 1, left.byteOffset + left.byteLength - kDe.size(), kDi);
        }
    }
    return out;
}

} // namespace quorvane::engine

#include "rewrite/ProtectedSpans.h"

#include "FunctionWords.h"
#include "Utf8.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace quorvane::engine {

namespace {
// Opening and closing marks of quoted text; ASCII double quotes pair with each other.
constexpr std::pair<char32_t, char32_t> kQuotes[] = {{U'"', U'"'},           {U'\u201C', U'\u201D'},
                                                     {U'\u2018', U'\u2019'}, {U'\u300C', U'\u300D'},
                                                     {U'\u300E', U'\u300F'}, {U'\u300A', U'\u300B'}};
constexpr std::size_t kMaxQuoteCodePoints = 2000;

// Addresses are runs of printable ASCII: Chinese text around them has no spaces.
bool isAddressByte(char c)
{
    return c > ' ' && c < 0x7F;
}
} // namespace

// "The", "We", "In" opening a sentence are capitalised by position, not names.
bool ProtectedSpans::isCapitalisedFunctionWordAtStart(std::span<const Token> tokens, std::size_t k)
{
    const Token &t = tokens[k];
    const bool sentenceStart = k == 0 || tokens[k - 1].text == "." || tokens[k - 1].text == "!" ||
                               tokens[k - 1].text == "?" || tokens[k - 1].text == "\n";
    if (!sentenceStart || t.text.size() < 2 || t.text[0] < 'A' || t.text[0] > 'Z')
        return false;
    std::string lower(t.text);
    for (std::size_t i = 0; i < lower.size(); ++i) {
        if (i > 0 && (lower[i] < 'a' || lower[i] > 'z'))
            return false; // "IN", "iPhone", "B2B"
        lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[i])));
    }
    return !functionWordTag(lower).empty();
}

bool ProtectedSpans::isProtectedToken(const Token &t)
{
    for (char c : t.text)
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '@' || c == '/' || c == '.')
            return true;
    for (std::string_view tag : {"nr", "nrt", "nrfg", "ns", "nt", "nz", "eng", "m"})
        if (t.rawTag() == tag)
            return true;
    return t.tag() == "m";
}

ProtectedSpans::ProtectedSpans(std::string_view text, std::span<const Token> tokens)
{
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        const Token &t = tokens[k];
        if (!isProtectedToken(t) || isCapitalisedFunctionWordAtStart(tokens, k))
            continue;
        m_ranges.emplace_back(t.byteOffset, t.byteOffset + t.byteLength);
    }

    // Addresses: a run of printable ASCII holding "://", "www." or an "@" before a dot.
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && !isAddressByte(text[i]))
            ++i;
        std::size_t j = i;
        while (j < text.size() && isAddressByte(text[j]))
            ++j;
        const std::string_view run = text.substr(i, j - i);
        const auto at = run.find('@');
        if (run.find("://") != std::string_view::npos || run.find("www.") != std::string_view::npos ||
            (at != std::string_view::npos && at > 0 && run.find('.', at) != std::string_view::npos))
            m_ranges.emplace_back(i, j);
        i = j;
    }

    // Quoted text, marks included; an unclosed quote protects nothing.
    std::vector<std::size_t> offsets;
    const std::u32string cps = utf8::decode(text, &offsets);
    for (std::size_t k = 0; k < cps.size(); ++k) {
        for (const auto &[open, close] : kQuotes) {
            if (cps[k] != open)
                continue;
            // A right single quote doubles as the apostrophe: only a quote after a space opens.
            if (open == U'\u2018' && k > 0 && !utf8::isSpace(cps[k - 1]))
                break;
            const std::size_t limit = std::min(cps.size(), k + kMaxQuoteCodePoints);
            for (std::size_t e = k + 1; e < limit; ++e)
                if (cps[e] == close) {
                    m_ranges.emplace_back(offsets[k], offsets[e + 1]);
                    k = e;
                    break;
                }
            break;
        }
    }

    std::sort(m_ranges.begin(), m_ranges.end());
    std::vector<Range> merged;
    for (const auto &r : m_ranges) {
        if (!merged.empty() && r.first <= merged.back().second)
            merged.back().second = std::max(merged.back().second, r.second);
        else
            merged.push_back(r);
    }
    m_ranges = std::move(merged);
}

bool ProtectedSpans::overlaps(std::size_t from, std::size_t to) const
{
    auto it = std::upper_bound(m_ranges.begin(), m_ranges.end(), Range{from, SIZE_MAX});
    if (it != m_ranges.begin() && std::prev(it)->second > from)
        return true;
    return it != m_ranges.end() && it->first < to;
}

} // namespace quorvane::engine

/*
 * Builds a headline in three tiers. It first takes the highest-ranked sentence, trimmed of outer
 * spaces and trailing clause marks, when that fits the limit. Otherwise it takes the longest
 * leading run of clauses that fits, provided it has at least 6 Han characters or 3 words. Failing
 * both, it joins the first kKeywords keywords with a middle dot. A single Han token switches the
 * limit to code points and the join to the Chinese separator.
 */
#include "TitleGenerator.h"

#include "KeywordExtractor.h"
#include "Summarizer.h"
#include "Utf8.h"

#include <algorithm>
#include <cctype>

namespace quorvane::engine {

namespace {
bool isClauseBreak(char32_t cp)
{
    return cp == U'，' || cp == U'。' || cp == U'；' || cp == U'：' || cp == U'！' || cp == U'？' ||
           cp == U'、' || cp == ',' || cp == ';' || cp == ':' || cp == '.' || cp == '!' || cp == '?' ||
           cp == U'—';
}

std::u32string trimmed(std::u32string s)
{
    while (!s.empty() && (utf8::isSpace(s.back()) || isClauseBreak(s.back())))
        s.pop_back();
    std::size_t b = 0;
    while (b < s.size() && utf8::isSpace(s[b]))
        ++b;
    return s.substr(b);
}

std::size_t wordCount(std::u32string_view s)
{
    std::size_t n = 0;
    bool in = false;
    for (char32_t c : s) {
        const bool space = utf8::isSpace(c);
        if (!space && !in)
            ++n;
        in = !space;
    }
    return n;
}
} // namespace

TitleGenerator::TitleGenerator(const KeywordExtractor &keywords, const Summarizer &summarizer)
    : m_keywords(keywords), m_summarizer(summarizer)
{
}

std::string TitleGenerator::generate(std::string_view text, std::span<const Token> tokens) const
{
    return generate(text, tokens, m_summarizer.rank(text, tokens), m_keywords.extract(tokens, kKeywords));
}

std::string TitleGenerator::generate(std::string_view text, std::span<const Token> tokens,
                                     const std::vector<Summarizer::RankedSentence> &ranked,
                                     const std::vector<KeywordExtractor::Keyword> &keywords) const
{
    const bool chinese = std::any_of(tokens.begin(), tokens.end(), [](const Token &t) { return t.isHan; });
    auto fits = [&](std::u32string_view s) {
        // Chinese length counts code points; English length counts runs of non-space characters.
        return !s.empty() && (chinese ? s.size() <= kMaxChineseChars : wordCount(s) <= kMaxEnglishWords);
    };
    if (!ranked.empty()) {
        const auto best = *std::max_element(ranked.begin(), ranked.end(), [](const auto &a, const auto &b) {
            // Among equal ranks the later sentence compares as smaller, so the earliest one wins.
            return a.rank < b.rank || (a.rank == b.rank && a.byteOffset > b.byteOffset);
        });
        std::u32string sentence = trimmed(utf8::decode(text.substr(best.byteOffset, best.byteLength)));
        if (fits(sentence))
            return utf8::encode(sentence);
        // The longest run of leading clauses that still fits.
        std::u32string lead;
        // Prefixes only grow, so the first one that does not fit ends the search. Take a 20-word
        // sentence with clause breaks after words 5 and 14: the 5-word prefix is kept, and the
        // 14-word one stops the loop.
        for (std::size_t i = 0; i < sentence.size(); ++i) {
            if (!isClauseBreak(sentence[i]))
                continue;
            std::u32string cand = trimmed(sentence.substr(0, i));
            if (!fits(cand))
                break;
            lead = std::move(cand);
        }
        if (chinese ? lead.size() >= 6 : wordCount(lead) >= 3)
            return utf8::encode(lead);
    }
    // Fall back on the keywords, in their written form.
    std::string title;
    for (std::size_t i = 0; i < keywords.size() && i < kKeywords; ++i) {
        const auto &k = keywords[i];
        std::string_view written = k.word;
        // The first token whose key equals the keyword gives its written spelling; if no token
        // matches, the key itself is used.
        for (const Token &t : tokens)
            if (t.key == k.word) {
                written = t.text;
                break;
            }
        if (!title.empty())
            title += chinese ? "·" : " · ";
        title += written;
    }
    // Capitalises only the title's first byte.
    if (!chinese && !title.empty())
        title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
    return title;
}

} // namespace quorvane::engine

/*
 * Ranks words by TF-IDF in the manner of jieba.analyse. extractTags and extract each filter their
 * input down to views of the words worth weighing, dropping words under two code points once
 * surrounding whitespace is stripped, as well as the stop words. They hand those views to rank,
 * which counts them, weighs each by its idf and keeps the topK heaviest. extract also skips tokens
 * by part of speech, checks the request deadline on each token and picks the idf table that weighs
 * the text.
 */
#include "KeywordExtractor.h"

#include "IdfTable.h"
#include "RequestDeadline.h"
#include "Utf8.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace quorvane::engine {

namespace {
// jieba.analyse's default STOP_WORDS set.
bool isJiebaStopWord(std::string_view lower)
{
    // Built once on first use; the views point at string literals, so they outlive every call.
    static const std::unordered_set<std::string_view> stop = {
        "the",  "of",   "is", "and",  "to",   "in",  "that", "we",   "for",   "an",  "are",
        "by",   "be",   "as", "on",   "with", "can", "if",   "from", "which", "you", "it",
        "this", "then", "at", "have", "all",  "not", "one",  "has",  "or"};
    return stop.count(lower) != 0;
}

// Only A to Z change; every byte of multibyte UTF-8 is 0x80 or above and passes through untouched.
std::string lowerAscii(std::string s)
{
    for (char &c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Length after stripping surrounding whitespace, in code points.
std::size_t strippedLength(std::string_view w)
{
    const auto isContinuation = [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
    };
    if (w.empty())
        return 0;
    // lastStart walks back to the lead byte of the last character and firstEnd forward past the
    // first character's continuation bytes, so the test below decodes just those two characters.
    std::size_t lastStart = w.size() - 1;
    while (lastStart > 0 && isContinuation(w[lastStart]))
        --lastStart;
    std::size_t firstEnd = 1;
    while (firstEnd < w.size() && isContinuation(w[firstEnd]))
        ++firstEnd;
    // No space at either end (the usual case): count the characters without decoding them.
    if (!utf8::isSpace(utf8::decode(w.substr(0, firstEnd))[0]) &&
        !utf8::isSpace(utf8::decode(w.substr(lastStart))[0]))
        return static_cast<std::size_t>(
            std::count_if(w.begin(), w.end(), [&](char c) { return !isContinuation(c); }));
    // Some end is whitespace: decode everything and trim, so " 中国 " gives 2.
    const std::u32string cps = utf8::decode(w);
    std::size_t b = 0, e = cps.size();
    while (b < e && utf8::isSpace(cps[b]))
        ++b;
    while (e > b && utf8::isSpace(cps[e - 1]))
        --e;
    return e - b;
}
} // namespace

KeywordExtractor::KeywordExtractor(const IdfTable &idf, const IdfTable *englishIdf)
    : m_idf(idf), m_englishIdf(englishIdf)
{
}

std::vector<KeywordExtractor::Keyword> KeywordExtractor::rank(const std::vector<std::string_view> &words,
                                                              std::size_t topK, const IdfTable &idf) const
{
    // index gives each distinct word its slot in freq, which is also its order of first
    // appearance; both hold views into words, which must outlive this call.
    std::unordered_map<std::string_view, std::size_t> index;
    index.reserve(words.size() / 2 + 1);
    std::vector<std::pair<std::string_view, double>> freq;
    for (const std::string_view w : words) {
        auto [it, inserted] = index.try_emplace(w, freq.size());
        if (inserted)
            freq.emplace_back(w, 0.0);
        freq[it->second].second += 1.0;
    }
    const double total = static_cast<double>(words.size());
    // Term frequency times idf: in [a, b, a], a weighs 2 * idf(a) / 3. An empty list has no
    // entries, so the division never runs.
    for (auto &[word, weight] : freq)
        weight = weight * idf.idf(word) / total;
    // Ties keep their order of first appearance.
    const auto better = [&](const std::pair<std::string_view, double> &a,
                            const std::pair<std::string_view, double> &b) {
        return a.second > b.second || (a.second == b.second && index[a.first] < index[b.first]);
    };
    // Only the first keep entries are sorted; a topK of 0 returns nothing.
    const std::size_t keep = std::min(topK, freq.size());
    std::partial_sort(freq.begin(), freq.begin() + static_cast<std::ptrdiff_t>(keep), freq.end(), better);
    std::vector<Keyword> out;
    out.reserve(keep);
    for (std::size_t i = 0; i < keep; ++i)
        out.push_back({std::string(freq[i].first), freq[i].second});
    return out;
}

std::vector<KeywordExtractor::Keyword> KeywordExtractor::extractTags(const std::vector<std::string> &words,
                                                                     std::size_t topK) const
{
    std::vector<std::string_view> kept;
    for (const auto &w : words)
        if (strippedLength(w) >= 2 && !isJiebaStopWord(lowerAscii(w)))
            kept.push_back(w);
    return rank(kept, topK, m_idf);
}

std::vector<KeywordExtractor::Keyword> KeywordExtractor::extract(std::span<const Token> tokens,
                                                                 std::size_t topK) const
{
    std::vector<std::string_view> kept;
    kept.reserve(tokens.size() / 2);
    std::size_t chinese = 0;
    for (const auto &t : tokens) {
        // Checked on every token, so the deadline is checked throughout the scan of a long text.
        RequestDeadline::check();
        if (t.isFunctionWord() || t.pos == PartOfSpeech::kNumeral || t.pos == PartOfSpeech::kOther ||
            t.pos == PartOfSpeech::kAdverb || t.pos == PartOfSpeech::kPronoun)
            continue;
        if (strippedLength(t.key) < 2 || isJiebaStopWord(t.key))
            continue;
        kept.push_back(t.key);
        chinese += t.isHan ? 1 : 0;
    }
    // One table for the whole text, so that its words are weighed on one scale. Chinese copy is
    // often thick with Latin words (product names, commands): a text keeps jieba's table unless
    // its Chinese words are under a tenth of its words.
    const bool english = m_englishIdf && chinese * 10 < kept.size();
    return rank(kept, topK, english ? *m_englishIdf : m_idf);
}

} // namespace quorvane::engine

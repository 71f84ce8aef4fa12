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
bool isJiebaStopWord(const std::string &lower)
{
    static const std::unordered_set<std::string> stop = {
        "the",  "of",   "is", "and",  "to",   "in",  "that", "we",   "for",   "an",  "are",
        "by",   "be",   "as", "on",   "with", "can", "if",   "from", "which", "you", "it",
        "this", "then", "at", "have", "all",  "not", "one",  "has",  "or"};
    return stop.count(lower) != 0;
}

std::string lowerAscii(std::string s)
{
    for (char &c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Length after stripping surrounding whitespace, in code points.
std::size_t strippedLength(const std::string &w)
{
    const std::u32string cps = utf8::decode(w);
    std::size_t b = 0, e = cps.size();
    while (b < e && utf8::isSpace(cps[b]))
        ++b;
    while (e > b && utf8::isSpace(cps[e - 1]))
        --e;
    return e - b;
}
} // namespace

KeywordExtractor::KeywordExtractor(const IdfTable &idf) : m_idf(idf) {}

std::vector<KeywordExtractor::Keyword> KeywordExtractor::rank(const std::vector<const std::string *> &words,
                                                              std::size_t topK) const
{
    std::unordered_map<std::string, std::size_t> index;
    std::vector<Keyword> freq;
    for (const std::string *w : words) {
        auto [it, inserted] = index.try_emplace(*w, freq.size());
        if (inserted)
            freq.push_back({*w, 0.0});
        freq[it->second].weight += 1.0;
    }
    double total = 0;
    for (const auto &k : freq)
        total += k.weight;
    for (auto &k : freq)
        k.weight = k.weight * m_idf.idf(k.word) / total;
    std::stable_sort(freq.begin(), freq.end(),
                     [](const Keyword &a, const Keyword &b) { return a.weight > b.weight; });
    if (freq.size() > topK)
        freq.resize(topK);
    return freq;
}

std::vector<KeywordExtractor::Keyword> KeywordExtractor::extractTags(const std::vector<std::string> &words,
                                                                     std::size_t topK) const
{
    std::vector<const std::string *> kept;
    for (const auto &w : words)
        if (strippedLength(w) >= 2 && !isJiebaStopWord(lowerAscii(w)))
            kept.push_back(&w);
    return rank(kept, topK);
}

std::vector<KeywordExtractor::Keyword> KeywordExtractor::extract(const std::vector<Token> &tokens,
                                                                 std::size_t topK) const
{
    std::vector<const std::string *> kept;
    for (const auto &t : tokens) {
        RequestDeadline::check();
        if (t.isFunctionWord() || t.tag == "m" || t.tag == "x" || t.tag == "d" || t.tag == "r")
            continue;
        if (strippedLength(t.key) < 2 || isJiebaStopWord(t.key))
            continue;
        kept.push_back(&t.key);
    }
    return rank(kept, topK);
}

} // namespace quorvane::engine

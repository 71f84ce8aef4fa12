#include "JiebaSegmenter.h"

#include "Utf8.h"

#include <cmath>

namespace quorvane::engine {

namespace {
// The characters jieba's default splitter keeps together in one block.
bool isBlockChar(char32_t cp)
{
    return (cp >= 0x4E00 && cp <= 0x9FD5) || utf8::isAsciiAlnum(cp) || cp == '+' || cp == '#' || cp == '&' ||
           cp == '.' || cp == '_' || cp == '%' || cp == '-';
}

thread_local std::string t_key;
} // namespace

JiebaSegmenter::JiebaSegmenter(const JiebaDictionary &dictionary, const HmmSegmenter &hmm)
    : m_dict(dictionary), m_hmm(hmm), m_logTotal(std::log(dictionary.total() > 0 ? dictionary.total() : 1.0))
{
}

const JiebaDictionary::Entry *JiebaSegmenter::find(std::u32string_view text, std::size_t begin,
                                                   std::size_t end) const
{
    t_key.clear();
    for (std::size_t i = begin; i < end; ++i)
        utf8::append(t_key, text[i]);
    return m_dict.find(t_key);
}

std::vector<JiebaSegmenter::Range> JiebaSegmenter::cut(std::u32string_view text) const
{
    std::vector<Range> out;
    out.reserve(text.size() / 2 + 1);
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        if (isBlockChar(text[i])) {
            std::size_t j = i;
            while (j < n && isBlockChar(text[j]))
                ++j;
            cutBlock(text.substr(i, j - i), i, out);
            i = j;
            continue;
        }
        // Outside blocks: "\r\n" and each whitespace character come out whole, everything else
        // one character at a time.
        if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') {
            out.emplace_back(i, i + 2);
            i += 2;
            continue;
        }
        out.emplace_back(i, i + 1);
        ++i;
    }
    return out;
}

std::vector<std::string> JiebaSegmenter::cutToStrings(std::string_view text) const
{
    const std::u32string cps = utf8::decode(text);
    std::vector<std::string> words;
    for (const auto &[b, e] : cut(cps))
        words.push_back(utf8::encode(std::u32string_view(cps).substr(b, e - b)));
    return words;
}

void JiebaSegmenter::cutBlock(std::u32string_view s, std::size_t base, std::vector<Range> &out) const
{
    const std::size_t n = s.size();
    // DAG row k: every end index i such that s[k..i] is a word, or k alone.
    std::vector<std::vector<std::size_t>> dag(n);
    std::vector<std::vector<double>> logFreq(n);
    for (std::size_t k = 0; k < n; ++k) {
        t_key.clear();
        for (std::size_t i = k; i < n; ++i) {
            utf8::append(t_key, s[i]);
            const auto *e = m_dict.find(t_key);
            if (!e)
                break;
            if (e->freq > 0) {
                dag[k].push_back(i);
                logFreq[k].push_back(std::log(static_cast<double>(e->freq)));
            }
        }
        if (dag[k].empty()) {
            dag[k].push_back(k);
            // Count of a single unknown character: jieba uses 1 (log 0), or the entry when it exists.
            const auto *e = find(s, k, k + 1);
            logFreq[k].push_back(e && e->freq > 0 ? std::log(static_cast<double>(e->freq)) : 0.0);
        }
    }
    std::vector<double> best(n + 1, 0.0);
    std::vector<std::size_t> next(n + 1, 0);
    for (std::size_t idx = n; idx-- > 0;) {
        bool first = true;
        for (std::size_t j = 0; j < dag[idx].size(); ++j) {
            const std::size_t x = dag[idx][j];
            const double p = logFreq[idx][j] - m_logTotal + best[x + 1];
            // Ties go to the longer word, as Python's max over (prob, x) tuples does.
            if (first || p > best[idx] || (p == best[idx] && x > next[idx])) {
                best[idx] = p;
                next[idx] = x;
                first = false;
            }
        }
    }
    std::size_t x = 0;
    std::size_t bufBegin = 0;
    bool haveBuf = false;
    while (x < n) {
        const std::size_t y = next[x] + 1;
        if (y - x == 1) {
            if (!haveBuf) {
                bufBegin = x;
                haveBuf = true;
            }
        } else {
            if (haveBuf) {
                flushBuffer(s, base, bufBegin, x, out);
                haveBuf = false;
            }
            out.emplace_back(base + x, base + y);
        }
        x = y;
    }
    if (haveBuf)
        flushBuffer(s, base, bufBegin, n, out);
}

void JiebaSegmenter::flushBuffer(std::u32string_view s, std::size_t base, std::size_t begin, std::size_t end,
                                 std::vector<Range> &out) const
{
    if (end - begin == 1) {
        out.emplace_back(base + begin, base + end);
        return;
    }
    const auto *e = find(s, begin, end);
    if (!e || e->freq == 0) {
        m_hmm.cut(s.substr(begin, end - begin), base + begin, out);
        return;
    }
    for (std::size_t i = begin; i < end; ++i)
        out.emplace_back(base + i, base + i + 1);
}

} // namespace quorvane::engine

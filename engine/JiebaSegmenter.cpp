#include "JiebaSegmenter.h"

#include "RequestDeadline.h"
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
        RequestDeadline::check();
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
    thread_local std::string bytes;
    thread_local std::vector<std::size_t> offsets;
    thread_local std::vector<double> best;
    thread_local std::vector<std::size_t> next;
    bytes.clear();
    offsets.clear();
    for (char32_t cp : s) {
        offsets.push_back(bytes.size());
        utf8::append(bytes, cp);
    }
    offsets.push_back(bytes.size());
    best.assign(n + 1, 0.0);
    next.assign(n + 1, 0);
    const std::string_view all(bytes);
    // Most probable route from the end: at each position, the best of the DAG row's words
    // (every dictionary word starting there), or the character alone when there is none.
    for (std::size_t idx = n; idx-- > 0;) {
        RequestDeadline::check();
        bool found = false;
        for (std::size_t i = idx; i < n; ++i) {
            const auto *e = m_dict.find(all.substr(offsets[idx], offsets[i + 1] - offsets[idx]));
            if (!e)
                break;
            if (e->freq == 0)
                continue;
            const double p = e->logFreq - m_logTotal + best[i + 1];
            // Ties go to the longer word, as Python's max over (prob, x) tuples does.
            if (!found || p > best[idx] || (p == best[idx] && i > next[idx])) {
                best[idx] = p;
                next[idx] = i;
                found = true;
            }
        }
        if (!found) {
            // jieba counts an unknown character (or a bare prefix) as 1: log 1 = 0.
            best[idx] = -m_logTotal + best[idx + 1];
            next[idx] = idx;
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

#include "JiebaSegmenter.h"

#include "RequestDeadline.h"
#include "Utf8.h"

#include <cmath>
#include <stdexcept>

namespace quorvane::engine {

namespace {
// The characters jieba's default splitter keeps together in one block.
bool isBlockChar(char32_t cp)
{
    return (cp >= 0x4E00 && cp <= 0x9FD5) || utf8::isAsciiAlnum(cp) || cp == '+' || cp == '#' || cp == '&' ||
           cp == '.' || cp == '_' || cp == '%' || cp == '-';
}

thread_local std::string t_key;
// The entry of the word the route takes at each position of the block being cut.
thread_local std::vector<const JiebaDictionary::Entry *> t_chosen;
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
    std::vector<Word> words;
    cutWords(text, words);
    std::vector<Range> out;
    out.reserve(words.size());
    for (const Word &w : words)
        out.emplace_back(w.begin, w.end);
    return out;
}

void JiebaSegmenter::cutWords(std::u32string_view text, std::vector<Word> &out) const
{
    if (text.size() > 0xFFFFFFFFu)
        throw std::length_error("text too long to segment");
    if (out.empty())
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
        const std::size_t step = text[i] == '\r' && i + 1 < n && text[i + 1] == '\n' ? 2 : 1;
        out.push_back({static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(i + step), nullptr});
        i += step;
    }
}

std::vector<std::string> JiebaSegmenter::cutToStrings(std::string_view text) const
{
    const std::u32string cps = utf8::decode(text);
    std::vector<std::string> words;
    for (const auto &[b, e] : cut(cps))
        words.push_back(utf8::encode(std::u32string_view(cps).substr(b, e - b)));
    return words;
}

void JiebaSegmenter::cutBlock(std::u32string_view s, std::size_t base, std::vector<Word> &out) const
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
    auto &chosen = t_chosen;
    chosen.assign(n + 1, nullptr);
    const std::string_view all(bytes);
    // Most probable route from the end: at each position, the best of the DAG row's words
    // (every dictionary word starting there), or the character alone when there is none.
    for (std::size_t idx = n; idx-- > 0;) {
        RequestDeadline::check();
        bool found = false;
        for (std::size_t i = idx; i < n; ++i) {
            if (!m_dict.mayStartWord(s.substr(idx, i + 1 - idx)))
                break;
            const auto *e =
                i == idx && s[idx] >= JiebaDictionary::kFirstHan && s[idx] <= JiebaDictionary::kLastHan
                    ? m_dict.findHan(s[idx])
                    : m_dict.find(all.substr(offsets[idx], offsets[i + 1] - offsets[idx]));
            if (!e)
                break;
            if (e->freq == 0)
                continue;
            const double p = e->logFreq - m_logTotal + best[i + 1];
            // Ties go to the longer word, as Python's max over (prob, x) tuples does.
            if (!found || p > best[idx] || (p == best[idx] && i > next[idx])) {
                best[idx] = p;
                next[idx] = i;
                chosen[idx] = e;
                found = true;
            }
        }
        if (!found) {
            // jieba counts an unknown character (or a bare prefix) as 1: log 1 = 0.
            best[idx] = -m_logTotal + best[idx + 1];
            next[idx] = idx;
            chosen[idx] = nullptr;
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
            out.push_back(
                {static_cast<std::uint32_t>(base + x), static_cast<std::uint32_t>(base + y), chosen[x]});
        }
        x = y;
    }
    if (haveBuf)
        flushBuffer(s, base, bufBegin, n, out);
}

void JiebaSegmenter::flushBuffer(std::u32string_view s, std::size_t base, std::size_t begin, std::size_t end,
                                 std::vector<Word> &out) const
{
    // The route took every character of the buffer alone: t_chosen holds its entry (nullptr
    // when the dictionary does not know it).
    const auto singleEntry = [](std::size_t i) {
        return t_chosen[i];
    };
    if (end - begin == 1) {
        out.push_back({static_cast<std::uint32_t>(base + begin), static_cast<std::uint32_t>(base + end),
                       singleEntry(begin)});
        return;
    }
    const auto *e = find(s, begin, end);
    if (!e || e->freq == 0) {
        thread_local std::vector<Range> pieces;
        pieces.clear();
        m_hmm.cut(s.substr(begin, end - begin), base + begin, pieces);
        for (const auto &[b, e2] : pieces)
            out.push_back({static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(e2), nullptr});
        return;
    }
    for (std::size_t i = begin; i < end; ++i)
        out.push_back(
            {static_cast<std::uint32_t>(base + i), static_cast<std::uint32_t>(base + i + 1), singleEntry(i)});
}

} // namespace quorvane::engine

#include "Summarizer.h"

#include "RequestDeadline.h"
#include "SentenceSplitter.h"
#include "Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <unordered_map>

namespace quorvane::engine {

std::vector<Summarizer::RankedSentence> Summarizer::rank(std::string_view text,
                                                         std::span<const Token> tokens) const
{
    std::vector<RankedSentence> sentences;
    for (const auto &span : SentenceSplitter::split(text)) {
        if (sentences.size() >= kMaxSentences)
            break;
        sentences.push_back({span.byteOffset, span.byteLength, 1.0});
    }
    const std::size_t n = sentences.size();
    if (n <= 1)
        return sentences;
    // Content words of each sentence as sorted ids (tokens are in text order).
    std::unordered_map<std::string_view, int> ids;
    std::vector<std::vector<int>> words(n);
    std::vector<std::size_t> lengths(n, 0);
    std::size_t s = 0;
    for (const Token &t : tokens) {
        while (s < n && t.byteOffset >= sentences[s].byteOffset + sentences[s].byteLength)
            ++s;
        if (s >= n)
            break;
        if (t.byteOffset < sentences[s].byteOffset || t.isFunctionWord())
            continue;
        ++lengths[s];
        words[s].push_back(ids.try_emplace(t.key, static_cast<int>(ids.size())).first->second);
    }
    for (auto &w : words) {
        std::sort(w.begin(), w.end());
        w.erase(std::unique(w.begin(), w.end()), w.end());
    }
    // Edges of the sentence graph, kept sparse: most sentence pairs share no word. The words
    // shared with later sentences are counted through each word's sentences, so the cost follows
    // the pairs that share a word rather than all pairs.
    std::vector<std::vector<std::uint32_t>> sentencesOf(ids.size());
    for (std::size_t i = 0; i < n; ++i)
        if (lengths[i] >= 2)
            for (const int w : words[i])
                sentencesOf[static_cast<std::size_t>(w)].push_back(static_cast<std::uint32_t>(i));
    std::vector<std::vector<std::pair<std::size_t, double>>> edges(n);
    std::vector<double> outWeight(n, 0.0);
    std::vector<std::uint32_t> common(n, 0);
    std::vector<std::uint32_t> touched;
    for (std::size_t i = 0; i < n; ++i) {
        RequestDeadline::check();
        if (lengths[i] < 2)
            continue;
        touched.clear();
        for (const int w : words[i]) {
            const auto &list = sentencesOf[static_cast<std::size_t>(w)];
            for (auto it = std::upper_bound(list.begin(), list.end(), static_cast<std::uint32_t>(i));
                 it != list.end(); ++it)
                if (common[*it]++ == 0)
                    touched.push_back(*it);
        }
        // In sentence order, as a pass over all pairs adds them (the sums below depend on it).
        std::sort(touched.begin(), touched.end());
        for (const std::uint32_t j : touched) {
            const double sim = common[j] / (std::log(static_cast<double>(lengths[i])) +
                                            std::log(static_cast<double>(lengths[j])));
            common[j] = 0;
            edges[i].emplace_back(j, sim);
            edges[j].emplace_back(i, sim);
            outWeight[i] += sim;
            outWeight[j] += sim;
        }
    }
    // The iterations read each edge's weight over its source's out-weight: computed once, in
    // one flat array per row order (the same products, so the same ranks).
    std::vector<std::size_t> rowStart(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i)
        rowStart[i + 1] = rowStart[i] + edges[i].size();
    std::vector<std::uint32_t> source(rowStart[n]);
    std::vector<double> share(rowStart[n]);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t k = 0; k < edges[i].size(); ++k) {
            const auto &[j, weight] = edges[i][k];
            source[rowStart[i] + k] = static_cast<std::uint32_t>(j);
            share[rowStart[i] + k] = weight / outWeight[j];
        }
    edges = {};
    std::vector<double> score(n, 1.0), next(n);
    constexpr double d = 0.85;
    for (int iter = 0; iter < 50; ++iter) {
        RequestDeadline::check();
        double delta = 0;
        for (std::size_t i = 0; i < n; ++i) {
            double sum = 0;
            for (std::size_t k = rowStart[i]; k < rowStart[i + 1]; ++k)
                sum += share[k] * score[source[k]];
            next[i] = (1 - d) + d * sum;
            delta = std::max(delta, std::fabs(next[i] - score[i]));
        }
        score.swap(next);
        if (delta < 1e-6)
            break;
    }
    for (std::size_t i = 0; i < n; ++i)
        sentences[i].rank = score[i];
    return sentences;
}

std::string Summarizer::summarize(std::string_view text, std::span<const Token> tokens) const
{
    return summarize(text, rank(text, tokens));
}

std::string Summarizer::summarize(std::string_view text, std::vector<RankedSentence> ranked) const
{
    if (ranked.empty())
        return {};
    std::vector<std::size_t> order(ranked.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Best first; on equal rank the earlier sentence, since openings tend to carry the point.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return ranked[a].rank > ranked[b].rank; });
    std::vector<std::size_t> chosen;
    std::size_t used = 0;
    for (std::size_t idx : order) {
        const auto &r = ranked[idx];
        const std::size_t chars = utf8::decode(text.substr(r.byteOffset, r.byteLength)).size();
        if (!chosen.empty() && used + chars > kBudgetCharacters)
            continue;
        chosen.push_back(idx);
        used += chars;
        if (chosen.size() >= kMaxSummarySentences)
            break;
    }
    std::sort(chosen.begin(), chosen.end());
    std::string out;
    for (std::size_t idx : chosen) {
        const auto &r = ranked[idx];
        const std::string_view s = text.substr(r.byteOffset, r.byteLength);
        // Latin-script sentences need a space between them; Chinese ones do not.
        if (!out.empty() && static_cast<unsigned char>(s.front()) < 0x80)
            out.push_back(' ');
        out.append(s);
    }
    return out;
}

} // namespace quorvane::engine

#include "Summarizer.h"

#include "SentenceSplitter.h"
#include "Utf8.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

namespace quorvane::engine {

std::vector<Summarizer::RankedSentence> Summarizer::rank(std::string_view text,
                                                         const std::vector<Token> &tokens) const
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
    // Edges of the sentence graph, kept sparse: most sentence pairs share no word.
    std::vector<std::vector<std::pair<std::size_t, double>>> edges(n);
    std::vector<double> outWeight(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            if (lengths[i] < 2 || lengths[j] < 2)
                continue;
            std::size_t common = 0;
            for (auto a = words[i].begin(), b = words[j].begin();
                 a != words[i].end() && b != words[j].end();) {
                if (*a < *b)
                    ++a;
                else if (*b < *a)
                    ++b;
                else {
                    ++common;
                    ++a;
                    ++b;
                }
            }
            if (common == 0)
                continue;
            const double sim = common / (std::log(static_cast<double>(lengths[i])) +
                                         std::log(static_cast<double>(lengths[j])));
            edges[i].emplace_back(j, sim);
            edges[j].emplace_back(i, sim);
            outWeight[i] += sim;
            outWeight[j] += sim;
        }
    }
    std::vector<double> score(n, 1.0), next(n);
    constexpr double d = 0.85;
    for (int iter = 0; iter < 50; ++iter) {
        double delta = 0;
        for (std::size_t i = 0; i < n; ++i) {
            double sum = 0;
            for (const auto &[j, weight] : edges[i])
                sum += weight / outWeight[j] * score[j];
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

std::string Summarizer::summarize(std::string_view text, const std::vector<Token> &tokens) const
{
    std::vector<RankedSentence> ranked = rank(text, tokens);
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

#include "ChineseSentiment.h"

#include "ChineseSentimentLexicon.h"
#include "EnglishSentiment.h"
#include "RequestDeadline.h"

#include <cmath>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace quorvane::engine {

bool ChineseSentiment::isNegator(std::string_view w)
{
    // Mandarin negation: a closed class (不, 没 and their compounds, classical 无 未 非 勿 莫).
    static const std::unordered_set<std::string_view> negators = {
        "不",   "没",   "没有", "无", "未", "别", "不会", "不是",   "不要",   "不用", "从不", "并不", "毫无",
        "绝不", "不太", "不够", "非", "莫", "勿", "甭",   "没什么", "不怎么", "并非", "无法", "不能"};
    return negators.count(w) > 0;
}

bool ChineseSentiment::isContrast(std::string_view w)
{
    static const std::unordered_set<std::string_view> contrast = {"但是", "但",   "不过", "可是",
                                                                  "然而", "只是", "可惜", "却"};
    return contrast.count(w) > 0;
}

double ChineseSentiment::degreeFactor(std::string_view w)
{
    // Degree adverbs, a closed class of Mandarin grammar, with strengths on VADER's booster scale
    // read as factors (strong ones about 1.5-2, weakening ones below 1).
    static const std::unordered_map<std::string_view, double> degrees = {
        {"极", 2.0},   {"极其", 2.0}, {"极为", 2.0}, {"最", 2.0},   {"最为", 2.0}, {"非常", 1.8},
        {"十分", 1.8}, {"特别", 1.8}, {"太", 1.8},   {"超", 1.8},   {"超级", 1.8}, {"格外", 1.7},
        {"分外", 1.7}, {"很", 1.5},   {"挺", 1.4},   {"相当", 1.5}, {"更", 1.4},   {"更加", 1.5},
        {"越发", 1.4}, {"尤其", 1.5}, {"真", 1.4},   {"真是", 1.4}, {"好", 1.3},   {"比较", 1.2},
        {"较", 1.2},   {"还", 1.1},   {"稍", 0.8},   {"稍微", 0.8}, {"略", 0.8},   {"略微", 0.8},
        {"有点", 0.7}, {"有些", 0.7}, {"一点", 0.7}};
    const auto it = degrees.find(w);
    return it == degrees.end() ? 0.0 : it->second;
}

ChineseSentiment::ChineseSentiment(const ChineseSentimentLexicon &lexicon, const EnglishSentiment &english)
    : m_lex(lexicon), m_english(english)
{
}

std::optional<double> ChineseSentiment::valenceOf(std::string_view word) const
{
    if (const auto it = m_lex.valence.find(std::string(word)); it != m_lex.valence.end())
        return it->second;
    // The dictionary keeps some degree + adjective pairs as one word ("很差", "太贵"): rate the
    // adjective and scale it, as if they were two.
    for (std::size_t prefix : {3u, 6u}) {
        if (word.size() <= prefix)
            break;
        const double f = degreeFactor(word.substr(0, prefix));
        if (f <= 0)
            continue;
        if (const auto it = m_lex.valence.find(std::string(word.substr(prefix))); it != m_lex.valence.end())
            return it->second * f;
    }
    return std::nullopt;
}

ChineseSentiment::Scores ChineseSentiment::analyse(std::span<const Token> tokens) const
{
    std::vector<double> valences;
    // Valences before lastContrast come before the last contrast word that some valence follows.
    std::size_t lastContrast = 0;
    bool contrasted = false;
    std::optional<std::size_t> pendingContrast;
    std::unordered_map<std::size_t, std::size_t> negatorValence; // token index -> its valence's index
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        RequestDeadline::check();
        const Token &t = tokens[i];
        if (t.isPunctuation())
            continue;
        if (isContrast(t.key)) {
            pendingContrast = valences.size();
            continue;
        }
        double v = 0;
        if (t.isHan) {
            // A degree word before another word modifies it ("好大"); closing its clause it is an
            // opinion of its own ("很好", "太好了").
            const bool closesClause = i + 1 == tokens.size() || tokens[i + 1].isPunctuation() ||
                                      tokens[i + 1].tag() == "u" || tokens[i + 1].rawTag() == "y";
            if (degreeFactor(t.key) > 0 && !closesClause)
                continue;
            const std::optional<double> rated = valenceOf(t.key);
            if (!rated)
                continue;
            v = *rated;
        } else {
            const auto vs = m_english.sentenceValences(t.text);
            if (vs.empty() || vs[0] == 0)
                continue;
            v = vs[0];
        }
        for (std::size_t back = 1; back <= 3 && back <= i; ++back) {
            const Token &p = tokens[i - back];
            if (p.isPunctuation())
                break;
            if (isNegator(p.key)) {
                v *= kNegationScalar;
                // A negator rated on its own ("没有" lacking) only counts when it negates nothing.
                if (const auto own = negatorValence.find(i - back); own != negatorValence.end()) {
                    valences[own->second] = 0;
                    negatorValence.erase(own);
                }
            } else if (const double f = degreeFactor(p.key); f > 0)
                v *= f;
        }
        if (v < 0)
            v *= kNegativeWeight;
        if (isNegator(t.key))
            negatorValence.emplace(i, valences.size());
        if (pendingContrast) {
            lastContrast = *pendingContrast;
            contrasted = true;
            pendingContrast.reset();
        }
        valences.push_back(v);
    }
    double sum = 0;
    for (std::size_t k = 0; k < valences.size(); ++k)
        sum += valences[k] * (!contrasted ? 1.0 : k < lastContrast ? kBeforeContrast : kAfterContrast);
    // The mean: a long text of the same opinion scores like a short one.
    if (!valences.empty())
        sum /= static_cast<double>(valences.size());
    Scores s;
    // VADER's normalisation maps the sum into (-1, 1).
    const double compound = sum / std::sqrt(sum * sum + 15.0);
    s.positiveProb = std::round((1 + compound) / 2 * 10000) / 10000;
    s.negativeProb = std::round((1 - s.positiveProb) * 10000) / 10000;
    s.confidence = std::round(std::fabs(compound) * 10000) / 10000;
    s.sentiment = compound >= 0.05 ? 2 : compound <= -0.05 ? 0 : 1;
    return s;
}

} // namespace quorvane::engine

#include "ChineseSentiment.h"

#include "ChineseSentimentLexicon.h"
#include "EnglishSentiment.h"
#include "RequestDeadline.h"

#include <cmath>
#include <string_view>
#include <unordered_map>

namespace quorvane::engine {

namespace {
// Degree adverbs, a closed class of Mandarin grammar, with strengths on VADER's booster scale
// read as factors (strong ones about 1.5-2, weakening ones below 1).
double degreeFactor(std::string_view w)
{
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
} // namespace

ChineseSentiment::ChineseSentiment(const ChineseSentimentLexicon &lexicon, const EnglishSentiment &english)
    : m_lex(lexicon), m_english(english)
{
}

ChineseSentiment::Scores ChineseSentiment::analyse(const std::vector<Token> &tokens) const
{
    double sum = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        RequestDeadline::check();
        const Token &t = tokens[i];
        double v = 0;
        if (t.isHan) {
            const auto it = m_lex.valence.find(t.key);
            if (it == m_lex.valence.end())
                continue;
            v = it->second;
        } else if (!t.isPunctuation()) {
            const auto vs = m_english.sentenceValences(t.text);
            if (vs.empty() || vs[0] == 0)
                continue;
            v = vs[0];
        } else {
            continue;
        }
        for (std::size_t back = 1; back <= 3 && back <= i; ++back) {
            const Token &p = tokens[i - back];
            if (p.isPunctuation())
                break;
            if (m_lex.negators.count(p.key))
                v *= -0.74; // VADER's negation scalar
            else if (const double f = degreeFactor(p.key); f > 0)
                v *= f;
        }
        sum += v;
    }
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

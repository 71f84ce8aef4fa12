/*
 * Scores English text for sentiment from a word lexicon. analyse splits the text into sentences,
 * and scoreSentence turns each sentence's word valences into positive, negative and neutral mass
 * plus a signed sum; the totals across the text become shares and a compound score. The valences
 * come from sentenceValences, which tokenises with words and asks valenceAt about each word;
 * valenceAt in turn uses boost and negated on up to three preceding words. The lexicon is held by
 * reference, so the VaderLexicon given to the constructor must outlive the scorer.
 */
#include "EnglishSentiment.h"

#include "RequestDeadline.h"
#include "SentenceSplitter.h"
#include "VaderLexicon.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace quorvane::engine {

namespace {
// Added to the magnitude of a capitalised word or booster, in the direction of its valence, but
// only when the sentence also has words that are not in capitals.
constexpr double kCapsIncrement = 0.733;  // C_INCR
// Multiplying by this flips a valence's sign and shrinks it: 2.0 becomes -1.48.
constexpr double kNegationScalar = -0.74; // N_SCALAR

std::string lower(const std::string &w)
{
    std::string out(w);
    for (char &c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Python's str.isupper(): some cased letters, all of them upper case.
bool isUpper(const std::string &w)
{
    // A word with no letters, such as "123" or "!!", is not upper case, so it neither counts
    // toward nor against capDiff.
    bool cased = false;
    for (char c : w) {
        if (c >= 'a' && c <= 'z')
            return false;
        if (c >= 'A' && c <= 'Z')
            cased = true;
    }
    return cased;
}

bool isAsciiPunct(char c)
{
    return std::ispunct(static_cast<unsigned char>(c)) != 0;
}

// Typographic quotes and apostrophes written as ASCII ones, so that "don’t" is negated and
// “great” is the lexicon's word.
std::string straightQuotes(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view rest = text.substr(i);
        // Each of these characters is three bytes in UTF-8; the extra i += 2 plus the loop's ++i
        // moves past all three.
        if (rest.starts_with("\u2019") || rest.starts_with("\u2018") || rest.starts_with("\u2032")) {
            out.push_back('\'');
            i += 2;
        } else if (rest.starts_with("\u201C") || rest.starts_with("\u201D") || rest.starts_with("\u2033")) {
            out.push_back('"');
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// Whitespace tokens with surrounding punctuation stripped unless that leaves two characters or
// fewer (which keeps emoticons), and one-character tokens dropped.
std::vector<std::string> words(std::string_view original)
{
    const std::string straight = straightQuotes(original);
    const std::string_view text(straight);
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        std::size_t j = i;
        while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j])))
            ++j;
        if (j > i) {
            std::string token(text.substr(i, j - i));
            // Example: "great!" loses the mark and becomes "great", while ":)" strips to nothing
            // and so stays ":)".
            std::size_t b = 0, e = token.size();
            while (b < e && isAsciiPunct(token[b]))
                ++b;
            while (e > b && isAsciiPunct(token[e - 1]))
                --e;
            std::string stripped = token.substr(b, e - b);
            if (stripped.size() > 2)
                token = std::move(stripped);
            // One-character tokens such as "a" or "I" are dropped, so they never get a valence.
            if (token.size() > 1)
                out.push_back(std::move(token));
        }
        i = j;
    }
    return out;
}

double normalize(double score, double alpha = 15)
{
    // Maps an unbounded sum into (-1, 1): a sum of 2 gives 2 / sqrt(4 + 15) ≈ 0.459, and a sum of
    // -4 gives about -0.718.
    return std::clamp(score / std::sqrt(score * score + alpha), -1.0, 1.0);
}
} // namespace

EnglishSentiment::EnglishSentiment(const VaderLexicon &lexicon) : m_lex(lexicon) {}

double EnglishSentiment::lexicon(const std::string &lower) const
{
    const auto it = m_lex.valence.find(lower);
    // A word missing from the lexicon rates 0.
    return it == m_lex.valence.end() ? 0.0 : it->second;
}

bool EnglishSentiment::inLexicon(const std::string &lower) const
{
    return m_lex.valence.count(lower) != 0;
}

bool EnglishSentiment::negated(const std::string &word) const
{
    const std::string w = lower(word);
    // Besides the listed negations, any word containing "n't", such as "don't" or "isn't", counts.
    return m_lex.negations.count(w) != 0 || w.find("n't") != std::string::npos;
}

double EnglishSentiment::boost(const std::string &word, double valence, bool capDiff) const
{
    const auto it = m_lex.boosters.find(lower(word));
    if (it == m_lex.boosters.end())
        return 0.0;
    double scalar = it->second;
    // The booster takes the rated word's sign, so it deepens a negative valence just as it raises
    // a positive one.
    if (valence < 0)
        scalar = -scalar;
    if (capDiff && isUpper(word))
        scalar += valence > 0 ? kCapsIncrement : -kCapsIncrement;
    return scalar;
}

double EnglishSentiment::valenceAt(const std::vector<std::string> &w, std::size_t i, bool capDiff) const
{
    // Only lexicon words get a valence; every other word returns 0 here and so counts as neutral.
    const std::string item = lower(w[i]);
    if (!inLexicon(item))
        return 0.0;
    auto lw = [&](std::size_t k) {
        return lower(w[k]);
    };
    // VADER's "no": not an opinion of its own before a rated word, which it negates instead
    // ("no problem"), as it does one word further or past "or"/"nor".
    if (item == "no" && i + 1 < w.size() && inLexicon(lw(i + 1)))
        return 0.0;
    double valence = lexicon(item);
    if ((i > 0 && lw(i - 1) == "no") || (i > 1 && lw(i - 2) == "no") ||
        (i > 2 && lw(i - 3) == "no" && (lw(i - 1) == "or" || lw(i - 1) == "nor")))
        valence *= kNegationScalar;
    // Example: in "GREAT movie" one word of two is in capitals, so capDiff holds and GREAT gains
    // 0.733.
    if (capDiff && isUpper(w[i]))
        valence += valence > 0 ? kCapsIncrement : -kCapsIncrement;
    // Looks one, two and three words back. A preceding word that is itself rated is skipped
    // entirely, neither boosting nor negating. Boosts from two and three words back are scaled by
    // 0.95 and 0.9.
    for (std::size_t start = 0; start < 3; ++start) {
        if (i <= start || inLexicon(lw(i - start - 1)))
            continue;
        double s = boost(w[i - start - 1], valence, capDiff);
        if (start == 1)
            s *= 0.95;
        else if (start == 2)
            s *= 0.9;
        valence += s;
        // Negation within three words; "never so/this" intensifies instead.
        if (start == 0) {
            if (negated(w[i - 1]))
                valence *= kNegationScalar;
        } else if (start == 1) {
            if (lw(i - 2) == "never" && (lw(i - 1) == "so" || lw(i - 1) == "this"))
                valence *= 1.25;
            else if (negated(w[i - 2]))
                valence *= kNegationScalar;
        } else {
            if (lw(i - 3) == "never" && (lw(i - 2) == "so" || lw(i - 2) == "this"))
                valence *= 1.25;
            else if (negated(w[i - 3]))
                valence *= kNegationScalar;
            // Idioms whose words carry another meaning together.
            const std::string twoOne = lw(i - 2) + " " + lw(i - 1);
            const std::string threeTwo = lw(i - 3) + " " + lw(i - 2);
            // The first sequence found in this order replaces the valence outright, discarding the
            // boosts and negations applied so far.
            for (const std::string &seq : {lw(i - 1) + " " + item, twoOne + " " + item, twoOne,
                                           threeTwo + " " + lw(i - 1), threeTwo}) {
                if (auto it = m_lex.idioms.find(seq); it != m_lex.idioms.end()) {
                    valence = it->second;
                    break;
                }
            }
            if (m_lex.boosters.count(threeTwo) || m_lex.boosters.count(twoOne))
                valence -= 0.293;
        }
    }
    // "least" negates unless it is "at least" / "very least".
    if (i > 0 && lw(i - 1) == "least" && !inLexicon("least")) {
        // i == 1 means "least" is the first word, so it cannot be part of "at least" or "very
        // least".
        if (i == 1 || (lw(i - 2) != "at" && lw(i - 2) != "very"))
            valence *= kNegationScalar;
    }
    return valence;
}

std::vector<double> EnglishSentiment::sentenceValences(std::string_view sentence) const
{
    const std::vector<std::string> w = words(sentence);
    std::size_t caps = 0;
    for (const auto &x : w)
        caps += isUpper(x) ? 1 : 0;
    // Capital emphasis applies only when some but not all words are upper case; a sentence written
    // entirely in capitals gets none.
    const bool capDiff = caps > 0 && caps < w.size();
    std::vector<double> valences;
    valences.reserve(w.size());
    for (std::size_t i = 0; i < w.size(); ++i) {
        // Called once per word, so the request's deadline is checked throughout a long text.
        RequestDeadline::check();
        const std::string item = lower(w[i]);
        // A booster scores 0 itself, since its effect lands on the word it precedes; "kind" in
        // "kind of" scores 0 the same way.
        if (m_lex.boosters.count(item) || (item == "kind" && i + 1 < w.size() && lower(w[i + 1]) == "of")) {
            valences.push_back(0.0);
            continue;
        }
        valences.push_back(valenceAt(w, i, capDiff));
    }
    // The contrast "but": what precedes counts half, what follows half again as much.
    for (std::size_t i = 0; i < w.size(); ++i) {
        // Only the first "but" written in lower case or all capitals counts; "But" at the start of
        // a sentence does not. Example: in "good but bad", good is halved, bad is multiplied by
        // 1.5, and "but" keeps its own value.
        if (w[i] == "but" || w[i] == "BUT") {
            for (std::size_t k = 0; k < valences.size(); ++k)
                if (k < i)
                    valences[k] *= 0.5;
                else if (k > i)
                    valences[k] *= 1.5;
            break;
        }
    }
    return valences;
}

void EnglishSentiment::scoreSentence(std::string_view sentence, Sums &sums) const
{
    const std::vector<double> v = sentenceValences(sentence);
    if (v.empty())
        return;
    const auto bangs = std::min<std::size_t>(std::count(sentence.begin(), sentence.end(), '!'), 4);
    const auto questions = static_cast<std::size_t>(std::count(sentence.begin(), sentence.end(), '?'));
    double emphasis = bangs * 0.292;
    if (questions > 1)
        emphasis += questions <= 3 ? questions * 0.18 : 0.96;
    double sum = 0, pos = 0, neg = 0, neu = 0;
    // Each rated word adds its valence plus 1 to the positive or negative mass (a 2.0 word adds
    // 3.0), and each zero word adds 1 to the neutral mass.
    for (double s : v) {
        sum += s;
        if (s > 0)
            pos += s + 1;
        else if (s < 0)
            neg += s - 1;
        else
            neu += 1;
    }
    // Emphasis strengthens the sum in whichever direction it already points; a zero sum is left
    // alone.
    if (sum > 0)
        sum += emphasis;
    else if (sum < 0)
        sum -= emphasis;
    // Emphasis also goes to whichever mass is larger; on a tie neither gets it.
    if (pos > std::fabs(neg))
        pos += emphasis;
    else if (pos < std::fabs(neg))
        neg -= emphasis;
    sums.pos += pos;
    sums.neg += neg;
    sums.neu += neu;
    sums.sum += sum;
}

EnglishSentiment::Scores EnglishSentiment::analyse(std::string_view text) const
{
    Sums sums;
    // Spans are byte offsets into text, so substr cuts exactly the bytes the splitter measured.
    for (const auto &span : SentenceSplitter::split(text))
        scoreSentence(text.substr(span.byteOffset, span.byteLength), sums);
    Scores out;
    const double total = sums.pos + std::fabs(sums.neg) + sums.neu;
    // A text with no tokens leaves every mass at 0 and returns the defaults: neutral 1, all others
    // 0.
    if (total <= 0)
        return out;
    // Example: one sentence with a single word of valence 1.9 gives pos 2.9 and total 2.9. That
    // yields positive 1, negative 0, neutral 0 and compound 1.9 / sqrt(1.9² + 15) ≈ 0.440.
    out.positive = std::round(std::fabs(sums.pos / total) * 1000) / 1000;
    out.negative = std::round(std::fabs(sums.neg / total) * 1000) / 1000;
    // Neutral is whatever the two rounded shares leave, floored at 0, so the three add up to 1
    // unless rounding pushes the other two past it.
    out.neutral = std::round(std::max(0.0, 1.0 - out.positive - out.negative) * 1000) / 1000;
    out.compound = normalize(sums.sum);
    return out;
}

} // namespace quorvane::engine

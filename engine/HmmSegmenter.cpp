/*
 * Cuts text into word ranges with a four-state hidden Markov model whose start, transition and
 * emission log probabilities come from three Python model files. load must run before cut: it
 * fills the start and transition tables and a dense emission table indexed by code point. cut
 * splits the input into runs of Han characters, which cutHan decodes with Viterbi, and other runs,
 * which are split by character class. Output ranges are code-point offsets shifted by base.
 */
#include "HmmSegmenter.h"

#include "PythonLiteral.h"
#include "RequestDeadline.h"
#include "TextFile.h"
#include "Utf8.h"

#include <stdexcept>

namespace quorvane::engine {

namespace {
// Log-probability score for any start, transition or emission the model files do not give, so a
// route through it loses to every listed one.
constexpr double kMinFloat = -3.14e100;
// In cutHan's output pass, B opens a word, M continues it, E closes it, and S is a one-character
// word.
enum State { B = 0, M = 1, E = 2, S = 3 };
constexpr char kStateNames[4] = {'B', 'M', 'E', 'S'};
// Which states may precede each state.
constexpr int kPrev[4][2] = {{E, S}, {M, B}, {B, M}, {S, E}};

// Any key other than a single B, M, E or S letter throws, so a malformed model file fails load.
int stateIndex(std::string_view name)
{
    for (int i = 0; i < 4; ++i)
        if (name.size() == 1 && name[0] == kStateNames[i])
            return i;
    throw std::runtime_error("finalseg: unknown state " + std::string(name));
}

constexpr char32_t kFirstHan = 0x4E00;
constexpr char32_t kLastHan = 0x9FD5;

bool isFinalsegHan(char32_t cp)
{
    return cp >= kFirstHan && cp <= kLastHan;
}
} // namespace

void HmmSegmenter::loadDirectory(const std::string &dir)
{
    load(readTextFile(dir + "/prob_start.py"), readTextFile(dir + "/prob_trans.py"),
         readTextFile(dir + "/prob_emit.py"));
}

void HmmSegmenter::load(std::string_view startSource, std::string_view transSource,
                        std::string_view emitSource)
{
    // Transitions missing from prob_trans, such as B to B, keep this score and are in effect
    // forbidden.
    m_start.fill(kMinFloat);
    for (auto &row : m_trans)
        row.fill(kMinFloat);
    const PythonLiteral start = PythonLiteral::parseAssignment(startSource);
    for (std::size_t i = 0; i < start.keys.size(); ++i)
        m_start[stateIndex(start.keys[i].text)] = start.values[i].number;
    const PythonLiteral trans = PythonLiteral::parseAssignment(transSource);
    for (std::size_t i = 0; i < trans.keys.size(); ++i) {
        const PythonLiteral &row = trans.values[i];
        for (std::size_t j = 0; j < row.keys.size(); ++j)
            m_trans[stateIndex(trans.keys[i].text)][stateIndex(row.keys[j].text)] = row.values[j].number;
    }
    // Characters outside the range are never looked up: cut only passes that range to cutHan.
    std::array<double, 4> unseen;
    unseen.fill(kMinFloat);
    // One row per code point from U+4E00 to U+9FD5, 20,950 rows, each starting as kMinFloat for
    // all four states.
    m_emit.assign(kLastHan - kFirstHan + 1, unseen);
    PythonLiteral::forEachNestedNumber(emitSource,
                                       [this](std::string_view state, std::string_view ch, double p) {
                                           const int s = stateIndex(state);
                                           const std::u32string cps = utf8::decode(ch);
                                           // Keys that decode to more than one code point or fall
                                           // outside the range are dropped.
                                           if (cps.size() == 1 && isFinalsegHan(cps[0]))
                                               m_emit[cps[0] - kFirstHan][s] = p;
                                       });
}

double HmmSegmenter::emit(int state, char32_t cp) const
{
    // Before load the table is empty, so every emission scores kMinFloat.
    return isFinalsegHan(cp) && !m_emit.empty() ? m_emit[cp - kFirstHan][state] : kMinFloat;
}

void HmmSegmenter::cutHan(std::u32string_view obs, std::size_t base,
                          std::vector<std::pair<std::size_t, std::size_t>> &out) const
{
    // Requires a non-empty run, since v[0] is read; cut only passes runs of at least one
    // character.
    const std::size_t n = obs.size();
    std::vector<std::array<double, 4>> v(n);
    std::vector<std::array<signed char, 4>> back(n);
    for (int y = 0; y < 4; ++y)
        v[0][y] = m_start[y] + emit(y, obs[0]);
    for (std::size_t t = 1; t < n; ++t) {
        RequestDeadline::check();
        for (int y = 0; y < 4; ++y) {
            const double em = emit(y, obs[t]);
            // Python's max over (prob, state) tuples: ties go to the larger state letter.
            int bestState = -1;
            double best = 0;
            for (int y0 : kPrev[y]) {
                const double p = v[t - 1][y0] + m_trans[y0][y] + em;
                // Letter order is B < E < M < S, so for state B, whose predecessors are E and S, a
                // tie picks S.
                if (bestState < 0 || p > best || (p == best && kStateNames[y0] > kStateNames[bestState])) {
                    best = p;
                    bestState = y0;
                }
            }
            v[t][y] = best;
            back[t][y] = static_cast<signed char>(bestState);
        }
    }
    // A route may end only in E or S, because B and M leave a word open; ties pick S.
    int state = (v[n - 1][S] > v[n - 1][E]) || (v[n - 1][S] == v[n - 1][E]) ? S : E;
    std::vector<int> path(n);
    for (std::size_t t = n; t-- > 0;) {
        path[t] = state;
        if (t > 0)
            state = back[t][state];
    }
    // next is the first position after the last word emitted; begin is where the last B opened
    // one.
    std::size_t begin = 0, next = 0;
    for (std::size_t i = 0; i < n; ++i) {
        switch (path[i]) {
        case B:
            begin = i;
            break;
        case E:
            out.emplace_back(base + begin, base + i + 1);
            next = i + 1;
            break;
        case S:
            out.emplace_back(base + i, base + i + 1);
            next = i + 1;
            break;
        default:
            break;
        }
    }
    // A route ending inside a word yields the rest as one piece, while a completed route adds
    // nothing: path B E S gives [0,2) and [2,3).
    if (next < n)
        out.emplace_back(base + next, base + n);
}

void HmmSegmenter::cut(std::u32string_view text, std::size_t base,
                       std::vector<std::pair<std::size_t, std::size_t>> &out) const
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        if (isFinalsegHan(text[i])) {
            std::size_t j = i;
            while (j < n && isFinalsegHan(text[j]))
                ++j;
            cutHan(text.substr(i, j - i), base + i, out);
            i = j;
            continue;
        }
        // Other characters: runs matching [a-zA-Z0-9]+(?:\.\d+)?%? stay whole, the rest between
        // them is yielded as one piece, as re.split with a capturing group does.
        std::size_t j = i;
        while (j < n && !isFinalsegHan(text[j])) {
            if (utf8::isAsciiAlnum(text[j])) {
                // The non-alphanumeric stretch before this run comes out as its own piece.
                if (j > i)
                    out.emplace_back(base + i, base + j);
                std::size_t k = j;
                while (k < n && utf8::isAsciiAlnum(text[k]))
                    ++k;
                // A dot joins only when a digit follows it: "3.5%" stays whole, while "3." yields
                // "3" and leaves the dot to the next other-character piece.
                if (k + 1 < n && text[k] == '.' && text[k + 1] >= '0' && text[k + 1] <= '9') {
                    k += 1;
                    while (k < n && text[k] >= '0' && text[k] <= '9')
                        ++k;
                }
                if (k < n && text[k] == '%')
                    ++k;
                out.emplace_back(base + j, base + k);
                i = j = k;
                continue;
            }
            ++j;
        }
        if (j > i)
            out.emplace_back(base + i, base + j);
        i = j;
    }
}

} // namespace quorvane::engine

/*
 * Loads VADER sentiment data from its package. Word valences come from the tab-separated lexicon;
 * negations, boosters and idioms come from the JavaScript module by plain text search. block cuts
 * out a literal's body, forEachEntry splits it into key and value strings, and loadRules files
 * them into the public containers.
 */
#include "VaderLexicon.h"

#include "Lines.h"
#include "TextFile.h"

#include <cstdlib>
#include <stdexcept>

namespace quorvane::engine {

namespace {
constexpr double kBoostIncrement = 0.293; // VADER's B_INCR; B_DECR is its negative

// The body of "export const NAME = <open> ... <close>;" in the module source.
std::string_view block(std::string_view src, std::string_view name, char open, char close)
{
    const auto at = src.find("export const " + std::string(name) + " =");
    if (at == std::string_view::npos)
        throw std::runtime_error("vader-sentiment: no " + std::string(name));
    // The body runs from the first open character after the declaration to the first close
    // character followed by a semicolon. A missing delimiter throws.
    const auto b = src.find(open, at);
    const auto e = src.find(std::string(1, close) + ";", b);
    if (b == std::string_view::npos || e == std::string_view::npos)
        throw std::runtime_error("vader-sentiment: malformed " + std::string(name));
    return src.substr(b + 1, e - b - 1);
}

// Splits "key: value" / "'key': value" / "'word'" entries of a literal block.
template <typename F> void forEachEntry(std::string_view body, F f)
{
    std::size_t i = 0;
    while (i < body.size()) {
        while (i < body.size() && (body[i] == ' ' || body[i] == '\n' || body[i] == ',' || body[i] == '\r'))
            ++i;
        if (i >= body.size())
            break;
        std::string key;
        // A quoted key ends at its matching quote. An unquoted key runs up to the colon, and i is
        // left there so the value is read next.
        if (body[i] == '\'' || body[i] == '"') {
            const char q = body[i++];
            const auto e = body.find(q, i);
            // An unterminated quote, or a key with no colon after it, ends parsing of the whole
            // block.
            if (e == std::string_view::npos)
                break;
            key = std::string(body.substr(i, e - i));
            i = e + 1;
        } else {
            const auto e = body.find(':', i);
            if (e == std::string_view::npos)
                break;
            key = std::string(body.substr(i, e - i));
            i = e;
        }
        std::string value;
        while (i < body.size() && body[i] == ' ')
            ++i;
        // Array entries such as 'word' have no colon and get an empty value. Otherwise the value
        // runs to the next comma or newline.
        if (i < body.size() && body[i] == ':') {
            ++i;
            const auto e = body.find_first_of(",\n", i);
            value = std::string(body.substr(i, (e == std::string_view::npos ? body.size() : e) - i));
            i = e == std::string_view::npos ? body.size() : e;
        }
        while (!value.empty() && value.front() == ' ')
            value.erase(value.begin());
        while (!value.empty() && (value.back() == ' ' || value.back() == '\r'))
            value.pop_back();
        f(key, value);
    }
}
} // namespace

void VaderLexicon::loadPackage(const std::string &dir)
{
    loadLexicon(readTextFile(dir + "/vader_lexicon.txt"));
    loadRules(readTextFile(dir + "/src/vaderSentiment.js"));
}

void VaderLexicon::loadLexicon(std::string_view contents)
{
    valence.reserve(8000);
    forEachLine(contents, [this](std::string_view line) {
        // Lexicon lines hold the word, a tab, the mean valence, a tab and further fields. Only the
        // first two fields are read, and strtod gives 0 for an unparsable number.
        const auto t1 = line.find('\t');
        if (t1 == std::string_view::npos)
            return;
        const auto t2 = line.find('\t', t1 + 1);
        valence[std::string(line.substr(0, t1))] =
            std::strtod(std::string(line.substr(t1 + 1, t2 - t1 - 1)).c_str(), nullptr);
    });
}

void VaderLexicon::loadRules(std::string_view src)
{
    forEachEntry(block(src, "NEGATE", '[', ']'),
                 [this](const std::string &k, const std::string &) { negations.insert(k); });
    forEachEntry(block(src, "BOOSTER_DICT", '{', '}'), [this](const std::string &k, const std::string &v) {
        // Entries with any other value are ignored.
        if (v == "B_INCR")
            boosters[k] = kBoostIncrement;
        else if (v == "B_DECR")
            boosters[k] = -kBoostIncrement;
    });
    forEachEntry(
        block(src, "SPECIAL_CASE_IDIOMS", '{', '}'),
        [this](const std::string &k, const std::string &v) { idioms[k] = std::strtod(v.c_str(), nullptr); });
    // Idioms may be empty; only the negation and booster lists are required.
    if (negations.empty() || boosters.empty())
        throw std::runtime_error("vader-sentiment: empty negation or booster list");
}

} // namespace quorvane::engine

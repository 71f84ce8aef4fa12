/*
 * Assigns part-of-speech tags and base forms to English words. loadWordNet sizes one flat hash
 * table from the four WordNet index files. loadIndex then fills, per file, one field of each
 * lemma's Senses with its tagged sense count, and lemmas found in several files share a slot. tag
 * consults the closed-class function words first, then the table through lookup (which also tries
 * suffix-rule stems), and finally falls back on number and capitalisation checks. loadWordNet must
 * run first; until then every lookup misses.
 */
#include "EnglishTagger.h"

#include "FunctionWords.h"
#include "Lines.h"
#include "MappedFile.h"
#include "PrefetchRing.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

namespace quorvane::engine {

namespace {
std::string lower(std::string_view w)
{
    std::string out(w);
    for (char &c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// WordNet's morphy detachment rules (suffix, replacement) for nouns, verbs and adjectives.
constexpr std::pair<std::string_view, std::string_view> kRules[] = {
    {"ses", "s"}, {"xes", "x"}, {"zes", "z"}, {"ches", "ch"}, {"shes", "sh"}, {"men", "man"},
    {"ies", "y"}, {"s", ""},    {"es", "e"},  {"es", ""},     {"ed", "e"},    {"ed", ""},
    {"ing", "e"}, {"ing", ""},  {"er", ""},   {"est", ""},    {"er", "e"},    {"est", "e"}};
} // namespace

// field picks which of the four counts this file fills, for example &Senses::verb for index.verb.
void EnglishTagger::loadIndex(std::string_view data, std::int8_t Senses::*field)
{
    // Lemmas go into the table a few behind their parsing, their slots fetched meanwhile.
    struct Pending {
        std::string_view lemma;
        std::size_t hash = 0;
        std::int8_t count = 0;
    };
    PrefetchRing<Pending> ring;
    // insert returns the existing slot when another file already stored the lemma, so only this
    // file's field changes and the others keep their values (or -1).
    const auto add = [&](const Pending &p) {
        m_index.insert(p.lemma, p.hash).*field = p.count;
    };
    forEachLine(data, [&](std::string_view line) {
        if (line.empty() || line[0] == ' ')
            return; // licence header
        // Fields: lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt tagsense_cnt ...
        std::size_t i = 0;
        const auto nextField = [&]() {
            while (i < line.size() && line[i] == ' ')
                ++i;
            const std::size_t j = std::min(line.find(' ', i), line.size());
            const std::string_view f = line.substr(i, j - i);
            i = j;
            return f;
        };
        const std::string_view lemma = nextField();
        nextField();
        nextField();
        const std::string_view pointerField = nextField();
        if (pointerField.empty() || lemma.size() > FlatStringMap<Senses>::kMaxKeyLength)
            return;
        int pointers = 0;
        std::from_chars(pointerField.data(), pointerField.data() + pointerField.size(), pointers);
        // Skips the pointer symbols and sense_cnt; a line that ends early leaves the count at 0.
        std::string_view tagged;
        // Example: a p_cnt of 2 reads four more fields (the two pointer symbols, sense_cnt and
        // tagsense_cnt), leaving tagged on tagsense_cnt.
        if (pointers >= 0)
            for (int k = 0; k < pointers + 2; ++k)
                if ((tagged = nextField()).empty())
                    break;
        int count = 0;
        // A count that does not parse stays 0.
        std::from_chars(tagged.data(), tagged.data() + tagged.size(), count);
        // Collocations keep WordNet's underscores; single tokens are all that is looked up.
        const std::size_t hash = m_index.hashOf(lemma);
        m_index.prefetch(hash);
        // The count is clamped into the int8 field's range, from -1 to 127.
        ring.push(Pending{lemma, hash, static_cast<std::int8_t>(std::clamp(count, -1, 0x7F))}, add);
    });
    // The ring holds views into data, so it is drained before returning; once drained, the map
    // holds its own copy of the key bytes and the file can be unmapped.
    ring.drain(add);
}

void EnglishTagger::loadWordNet(const std::string &dir)
{
    const MappedFile noun(dir + "/index.noun"), verb(dir + "/index.verb"), adj(dir + "/index.adj"),
        adv(dir + "/index.adv");
    // A slot per line; lemmas in several files are stored once, so the text is a little less.
    std::size_t lines = 0, bytes = 0;
    for (const MappedFile *f : {&noun, &verb, &adj, &adv}) {
        // The table and its key text are sized from the first field of every line across all four
        // files, before any insert.
        const FirstFields n = countFirstFields(f->contents());
        lines += n.lines;
        bytes += n.bytes;
    }
    m_index.reset(lines, bytes);
    loadIndex(noun.contents(), &Senses::noun);
    loadIndex(verb.contents(), &Senses::verb);
    loadIndex(adj.contents(), &Senses::adj);
    loadIndex(adv.contents(), &Senses::adv);
}

const EnglishTagger::Senses *EnglishTagger::lookup(const std::string &w, std::string *base) const
{
    if (const Senses *s = m_index.find(w)) {
        if (base)
            *base = w;
        return s;
    }
    // Rules are tried in list order and the first candidate found in the index wins; a suffix must
    // leave at least two characters. Example: "boxes" misses as a whole, then the "xes" rule tries
    // "box".
    for (const auto &[suffix, repl] : kRules) {
        if (w.size() > suffix.size() + 1 && w.ends_with(suffix)) {
            std::string cand = w.substr(0, w.size() - suffix.size()) + std::string(repl);
            if (const Senses *s = m_index.find(cand)) {
                if (base)
                    *base = cand;
                return s;
            }
        }
    }
    return nullptr;
}

bool EnglishTagger::known(std::string_view lowerWord) const
{
    // Expects lower case, because both lookups compare bytes exactly.
    return lookup(std::string(lowerWord), nullptr) != nullptr || !functionWordTag(lowerWord).empty();
}

std::string EnglishTagger::lemma(std::string_view word) const
{
    const std::string w = lower(word);
    std::string base;
    return lookup(w, &base) ? base : w;
}

std::string EnglishTagger::tag(std::string_view word) const
{
    if (word.empty())
        return "w";
    const std::string w = lower(word);
    if (auto f = functionWordTag(w); !f.empty())
        return std::string(f);
    // Tokens made only of digits, dots and commas, such as "3.5" or "1,000", are tagged as
    // numbers.
    if (std::all_of(word.begin(), word.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == ',';
        }))
        return "m";
    if (const Senses *s = lookup(w, nullptr)) {
        // Noun starts as best, and a later part replaces it only with strictly more tagged senses,
        // so ties favour noun, then verb, adjective and adverb; absent parts count as -1. Example:
        // noun 2 and verb 5 gives "v".
        std::pair<int, const char *> best{s->noun, "n"};
        for (auto cand : {std::pair<int, const char *>{s->verb, "v"}, {s->adj, "a"}, {s->adv, "d"}})
            if (cand.first > best.first)
                best = cand;
        return best.second;
    }
    // Capitalisation is judged on the word as given, not the lowered copy.
    if (std::isupper(static_cast<unsigned char>(word[0])))
        return "nz";
    return "eng";
}

} // namespace quorvane::engine

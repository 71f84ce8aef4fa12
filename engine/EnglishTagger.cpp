#include "EnglishTagger.h"

#include "FunctionWords.h"
#include "TextFile.h"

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

void EnglishTagger::loadIndex(const std::string &path, int Senses::*field)
{
    m_files.push_back(readTextFile(path));
    const std::string &data = m_files.back();
    std::size_t pos = 0;
    std::vector<std::string_view> f;
    while (pos < data.size()) {
        std::size_t end = data.find('\n', pos);
        if (end == std::string::npos)
            end = data.size();
        const std::string_view line(data.data() + pos, end - pos);
        pos = end + 1;
        if (line.empty() || line[0] == ' ')
            continue; // licence header
        f.clear();
        std::size_t i = 0;
        while (i < line.size()) {
            const std::size_t j = std::min(line.find(' ', i), line.size());
            if (j > i)
                f.push_back(line.substr(i, j - i));
            i = j + 1;
        }
        if (f.size() < 4)
            continue;
        int pointers = 0;
        std::from_chars(f[3].data(), f[3].data() + f[3].size(), pointers);
        const std::size_t tagged = 4 + static_cast<std::size_t>(pointers) + 1;
        int count = 0;
        if (tagged < f.size())
            std::from_chars(f[tagged].data(), f[tagged].data() + f[tagged].size(), count);
        // Collocations keep WordNet's underscores; single tokens are all that is looked up.
        m_index.insert(f[0]).*field = count;
    }
}

void EnglishTagger::loadWordNet(const std::string &dir)
{
    m_files.reserve(4); // views into them must stay valid
    m_index.reset(160000);
    loadIndex(dir + "/index.noun", &Senses::noun);
    loadIndex(dir + "/index.verb", &Senses::verb);
    loadIndex(dir + "/index.adj", &Senses::adj);
    loadIndex(dir + "/index.adv", &Senses::adv);
}

const EnglishTagger::Senses *EnglishTagger::lookup(const std::string &w, std::string *base) const
{
    if (const Senses *s = m_index.find(w)) {
        if (base)
            *base = w;
        return s;
    }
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
    if (std::all_of(word.begin(), word.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == ',';
        }))
        return "m";
    if (const Senses *s = lookup(w, nullptr)) {
        std::pair<int, const char *> best{s->noun, "n"};
        for (auto cand : {std::pair<int, const char *>{s->verb, "v"}, {s->adj, "a"}, {s->adv, "d"}})
            if (cand.first > best.first)
                best = cand;
        return best.second;
    }
    if (std::isupper(static_cast<unsigned char>(word[0])))
        return "nz";
    return "eng";
}

} // namespace quorvane::engine

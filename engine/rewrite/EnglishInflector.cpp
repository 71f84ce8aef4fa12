/*
 * Builds regular English spellings of a base word from suffix rules and returns the first one that
 * the injected dictionary callback accepts. formOf guesses a word's form from its suffix and part
 * of speech, and inflect then puts another base word into that same form, so the two are used as a
 * pair.
 */
#include "rewrite/EnglishInflector.h"

#include <vector>

namespace quorvane::engine {

namespace {
bool endsWith(std::string_view s, std::string_view suffix)
{
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

bool isVowel(char c)
{
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

// Spellings to try, most regular first: the dictionary picks the one that exists.
std::vector<std::string> candidates(const std::string &b, EnglishInflector::Form form)
{
    using Form = EnglishInflector::Form;
    std::vector<std::string> out;
    // last is 0 for an empty base, so no suffix test matches it. consonantY holds for "carry" but
    // not for "play", where a vowel comes before the y. stem drops the last letter for the y-to-i
    // and dropped-e spellings.
    const char last = b.empty() ? 0 : b.back();
    const bool consonantY = last == 'y' && b.size() > 1 && !isVowel(b[b.size() - 2]);
    const std::string stem = b.substr(0, b.empty() ? 0 : b.size() - 1);
    switch (form) {
    case Form::Base:
        out.push_back(b);
        break;
    case Form::Plural:
    case Form::ThirdPerson:
        if (consonantY)
            out.push_back(stem + "ies");
        else if (endsWith(b, "s") || endsWith(b, "x") || endsWith(b, "z") || endsWith(b, "ch") ||
                 endsWith(b, "sh"))
            out.push_back(b + "es");
        else
            out.push_back(b + "s");
        break;
    // A final e gives one spelling ("hope" -> "hoped"), and so does a consonant y ("carry" ->
    // "carried"). Any other word gets both the plain and the doubled-letter spelling ("stop" ->
    // "stoped", "stopped"), and the dictionary keeps the real one.
    case Form::Past:
        if (last == 'e')
            out.push_back(b + "d");
        else if (consonantY)
            out.push_back(stem + "ied");
        else {
            out.push_back(b + "ed");
            out.push_back(b + last + "ed");
        }
        break;
    // A final e is dropped ("make" -> "making") except after e, y or o ("see" -> "seeing"). Other
    // words get both the plain and the doubled-letter spelling.
    case Form::Gerund:
        if (last == 'e' && !endsWith(b, "ee") && !endsWith(b, "ye") && !endsWith(b, "oe"))
            out.push_back(stem + "ing");
        else {
            out.push_back(b + "ing");
            out.push_back(b + last + "ing");
        }
        break;
    case Form::Unknown:
        break;
    }
    return out;
}
} // namespace

// Only the suffix is checked, not that the word really comes from base. For verbs "ing" is tested
// before "ed", and "ed" before "s". Adjectives, adverbs and any unmatched change give Unknown.
EnglishInflector::Form EnglishInflector::formOf(std::string_view word, std::string_view base, char pos)
{
    if (word == base)
        return Form::Base;
    if (pos == 'n' && endsWith(word, "s"))
        return Form::Plural;
    if (pos == 'v') {
        if (endsWith(word, "ing"))
            return Form::Gerund;
        if (endsWith(word, "ed"))
            return Form::Past;
        if (endsWith(word, "s"))
            return Form::ThirdPerson;
    }
    return Form::Unknown;
}

std::string EnglishInflector::inflect(const std::string &base, Form form) const
{
    // Unknown yields no candidates, so the result is empty. Otherwise the regular spelling is
    // tried before the doubled one.
    for (const auto &c : candidates(base, form))
        if (m_isWord(c))
            return c;
    return {};
}

} // namespace quorvane::engine

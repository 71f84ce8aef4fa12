#include "SyllableCounter.h"

#include <cctype>
#include <string>
#include <string_view>

namespace quorvane::engine {

namespace {
bool isVowel(char c)
{
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y';
}

bool endsWithAny(const std::string &w, std::initializer_list<const char *> endings)
{
    for (const char *e : endings)
        if (w.ends_with(e))
            return true;
    return false;
}
// Vowel pairs read as two syllables: "idea", "video", "science", "being", "radio"; not the
// "-tion", "-cial", "-ient" and "people" kinds.
bool splitsVowelPair(const std::string &w, std::size_t i)
{
    const char p = w[i - 1];
    const char c = w[i];
    const char before = w[i - 2];
    const std::string_view rest = std::string_view(w).substr(i + 1);
    if (p == 'e' && c == 'a')
        return rest.empty(); // "idea", "area"
    if (p == 'e' && c == 'o')
        return before != 'p' && before != 'g' && !rest.starts_with("u");
    if (p == 'e' && c == 'i')
        return rest.starts_with("ng"); // "being", "seeing"
    if (p == 'i' && (c == 'o' || c == 'a'))
        return std::string_view("tscgxnl").find(before) == std::string_view::npos;
    if (p == 'i' && c == 'e')
        return !rest.empty() && !((before == 't' || before == 'c') && rest.starts_with("nt"));
    return false;
}
} // namespace

int countSyllables(std::string_view raw)
{
    std::string w;
    for (char c : raw)
        if (std::isalpha(static_cast<unsigned char>(c)))
            w.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (w.empty())
        return 0;
    if (w.size() <= 3)
        return 1;
    // Silent endings. "-es" is heard after a sibilant ("uses", "boxes", "pages") and "-ed" after
    // t or d ("wanted"); a final "e" is silent unless it makes "-le" after a consonant ("table",
    // but "whole", "style").
    const bool sibilantEs =
        w.ends_with("es") && endsWithAny(w.substr(0, w.size() - 2), {"s", "z", "x", "ch", "sh", "g", "c"});
    const bool eateEnding = w.ends_with("eate"); // "create", "procreate"
    if (w.ends_with("es") && !sibilantEs)
        w.resize(w.size() - 2);
    else if (w.ends_with("ed") && !w.ends_with("ted") && !w.ends_with("ded"))
        w.resize(w.size() - 2);
    else if (w.back() == 'e' && !(w.ends_with("le") && w.size() >= 3 && !isVowel(w[w.size() - 3])) &&
             !w.ends_with("ee"))
        w.pop_back();
    int count = eateEnding ? 1 : 0;
    bool prevVowel = false;
    for (std::size_t i = 0; i < w.size(); ++i) {
        const char c = w[i];
        const bool v = isVowel(c);
        if (v && !prevVowel)
            ++count;
        if (v && prevVowel && i >= 2 && splitsVowelPair(w, i))
            ++count;
        prevVowel = v;
    }
    return count < 1 ? 1 : count;
}

} // namespace quorvane::engine

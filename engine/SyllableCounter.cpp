#include "SyllableCounter.h"

#include <cctype>
#include <string>

namespace quorvane::engine {

namespace {
bool isVowel(char c)
{
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y';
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
    // Silent endings: "-es" and "-ed" (but not "-ted"/"-ded"), and a final "e" (but not "-le").
    if (w.ends_with("es") || (w.ends_with("ed") && !w.ends_with("ted") && !w.ends_with("ded")))
        w.resize(w.size() - 2);
    else if (w.back() == 'e' && !w.ends_with("le"))
        w.pop_back();
    int count = 0;
    bool prevVowel = false;
    for (char c : w) {
        const bool v = isVowel(c);
        if (v && !prevVowel)
            ++count;
        prevVowel = v;
    }
    return count < 1 ? 1 : count;
}

} // namespace quorvane::engine

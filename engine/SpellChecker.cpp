#include "SpellChecker.h"

#include <hunspell/hunspell.hxx>

#include <fstream>
#include <stdexcept>

namespace quorvane::engine {

SpellChecker::SpellChecker(const std::string &dir)
{
    const std::string aff = dir + "/en_US.aff";
    const std::string dic = dir + "/en_US.dic";
    if (!std::ifstream(aff) || !std::ifstream(dic))
        throw std::runtime_error("cannot read " + dic);
    m_hunspell = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
    // Hunspell accepts an empty or broken dictionary without a word: it would flag every word.
    if (!m_hunspell->spell("the") || !m_hunspell->spell("and"))
        throw std::runtime_error("no usable words in " + dic);
}

SpellChecker::~SpellChecker() = default;

bool SpellChecker::correct(const std::string &word) const
{
    std::lock_guard lock(m_mutex);
    return m_hunspell->spell(word);
}

std::vector<std::string> SpellChecker::suggest(const std::string &word) const
{
    std::lock_guard lock(m_mutex);
    if (const auto it = m_suggestions.find(word); it != m_suggestions.end())
        return it->second;
    auto found = m_hunspell->suggest(word);
    if (m_suggestions.size() >= kCacheSize)
        m_suggestions.clear();
    m_suggestions.emplace(word, found);
    return found;
}

} // namespace quorvane::engine

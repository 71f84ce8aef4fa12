#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class Hunspell;

namespace quorvane::engine {

// Hunspell with Debian's en_US dictionary. Hunspell objects are not thread-safe, so calls are
// serialised.
class SpellChecker {
public:
    explicit SpellChecker(const std::string &hunspellDir);
    ~SpellChecker();

    bool correct(const std::string &word) const;
    std::vector<std::string> suggest(const std::string &word) const;

private:
    std::unique_ptr<Hunspell> m_hunspell;
    mutable std::mutex m_mutex;
};

} // namespace quorvane::engine

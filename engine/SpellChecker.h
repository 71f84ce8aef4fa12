#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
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
    // Suggestions take Hunspell milliseconds per word; answers are remembered (up to kCacheSize words).
    std::vector<std::string> suggest(const std::string &word) const;

    static constexpr std::size_t kCacheSize = 20000;

private:
    std::unique_ptr<Hunspell> m_hunspell;
    mutable std::mutex m_mutex;
    mutable std::unordered_map<std::string, std::vector<std::string>> m_suggestions;
};

} // namespace quorvane::engine

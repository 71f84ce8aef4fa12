#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

class Hunspell;

namespace quorvane::engine {

// Hunspell with Debian's en_US dictionary. A Hunspell object is not thread-safe, so the checker
// keeps a small pool of them: a request borrows one for each call, and a slow suggestion in one
// request does not hold up the checks of another. Suggestions are remembered for every request.
class SpellChecker {
public:
    explicit SpellChecker(const std::string &hunspellDir);
    ~SpellChecker();

    bool correct(const std::string &word) const;
    // Suggestions take Hunspell milliseconds per word; answers are remembered (up to kCacheSize words).
    std::vector<std::string> suggest(const std::string &word) const;

    static constexpr std::size_t kCacheSize = 20000;
    // Hunspell objects at most (about 5 MB and 40 ms of loading each; made as calls overlap).
    static constexpr std::size_t kMaxInstances = 4;

private:
    class Lease;
    std::unique_ptr<Hunspell> borrow() const;
    void giveBack(std::unique_ptr<Hunspell> instance) const;
    std::unique_ptr<Hunspell> create() const;

    std::string m_aff;
    std::string m_dic;
    mutable std::mutex m_poolMutex;
    mutable std::condition_variable m_returned;
    mutable std::vector<std::unique_ptr<Hunspell>> m_free;
    mutable std::size_t m_created = 0;
    mutable std::shared_mutex m_cacheMutex;
    mutable std::unordered_map<std::string, std::vector<std::string>> m_suggestions;
};

} // namespace quorvane::engine

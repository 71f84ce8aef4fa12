/*
 * Lends pooled Hunspell objects to one call at a time. A Lease borrows in its constructor and
 * gives back in its destructor, so a throwing spell or suggest still returns its object. The pool
 * grows on demand up to kMaxInstances, after which callers wait. suggest consults a shared-lock
 * cache before leasing.
 */
#include "SpellChecker.h"

#include <hunspell/hunspell.hxx>

#include <fstream>
#include <stdexcept>

namespace quorvane::engine {

// A Hunspell object borrowed from the pool for one call.
class SpellChecker::Lease {
public:
    explicit Lease(const SpellChecker &owner) : m_owner(owner), m_instance(owner.borrow()) {}
    ~Lease() { m_owner.giveBack(std::move(m_instance)); }
    Lease(const Lease &) = delete;
    Lease &operator=(const Lease &) = delete;
    Hunspell *operator->() const { return m_instance.get(); }

private:
    const SpellChecker &m_owner;
    std::unique_ptr<Hunspell> m_instance;
};

SpellChecker::SpellChecker(const std::string &dir) : m_aff(dir + "/en_US.aff"), m_dic(dir + "/en_US.dic")
{
    if (!std::ifstream(m_aff) || !std::ifstream(m_dic))
        throw std::runtime_error("cannot read " + m_dic);
    auto first = create();
    // Hunspell accepts an empty or broken dictionary without a word: it would flag every word.
    if (!first->spell("the") || !first->spell("and"))
        throw std::runtime_error("no usable words in " + m_dic);
    // The object built to test the dictionary becomes the first pool member, so m_created starts
    // at 1.
    m_free.push_back(std::move(first));
    m_created = 1;
}

SpellChecker::~SpellChecker() = default;

std::unique_ptr<Hunspell> SpellChecker::create() const
{
    return std::make_unique<Hunspell>(m_aff.c_str(), m_dic.c_str());
}

std::unique_ptr<Hunspell> SpellChecker::borrow() const
{
    std::unique_lock lock(m_poolMutex);
    // m_created is raised before unlocking, so concurrent callers cannot together build more than
    // kMaxInstances, and the lock is not held during the slow load.
    if (m_free.empty() && m_created < kMaxInstances) {
        ++m_created;
        lock.unlock();
        try {
            return create();
        } catch (...) {
            std::lock_guard relock(m_poolMutex);
            --m_created;
            throw;
        }
    }
    // At the limit, this waits until giveBack pushes an object and notifies.
    m_returned.wait(lock, [this] { return !m_free.empty(); });
    auto instance = std::move(m_free.back());
    m_free.pop_back();
    return instance;
}

void SpellChecker::giveBack(std::unique_ptr<Hunspell> instance) const
{
    {
        std::lock_guard lock(m_poolMutex);
        m_free.push_back(std::move(instance));
    }
    m_returned.notify_one();
}

bool SpellChecker::correct(const std::string &word) const
{
    Lease hunspell(*this);
    return hunspell->spell(word);
}

std::vector<std::string> SpellChecker::suggest(const std::string &word) const
{
    {
        std::shared_lock lock(m_cacheMutex);
        if (const auto it = m_suggestions.find(word); it != m_suggestions.end())
            return it->second;
    }
    std::vector<std::string> found;
    {
        Lease hunspell(*this);
        found = hunspell->suggest(word);
    }
    std::unique_lock lock(m_cacheMutex);
    // A full cache is cleared wholesale rather than evicted. Two threads that miss the same word
    // both ask Hunspell, and emplace keeps the first answer.
    if (m_suggestions.size() >= kCacheSize)
        m_suggestions.clear();
    m_suggestions.emplace(word, found);
    return found;
}

} // namespace quorvane::engine

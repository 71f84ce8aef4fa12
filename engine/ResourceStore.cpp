#include "ResourceStore.h"

#include "EngineResources.h"
#include "WarmUp.h"

#include <sys/resource.h>

namespace quorvane::engine {

namespace {
constexpr int kLoaderNiceness = 10;
}

ResourceStore::ResourceStore(DataPaths paths, std::chrono::milliseconds retryInterval)
    : m_paths(std::move(paths)), m_retryInterval(retryInterval),
      m_lastAttempt(std::chrono::steady_clock::now())
{
    m_first = std::async(std::launch::async, [paths = m_paths] {
                  // A background job: in the app it must not take the cores from the first
                  // paint. Linux keeps the nice value per thread, and the loader's threads
                  // inherit it.
                  setpriority(PRIO_PROCESS, 0, kLoaderNiceness);
                  auto loaded = EngineResources::loadAvailable(paths);
                  warmUp(loaded);
                  return loaded;
              }).share();
}

bool ResourceStore::firstLoadDone() const
{
    return m_first.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::shared_ptr<const EngineResources> ResourceStore::current()
{
    auto first = m_first.get();
    std::lock_guard lock(m_mutex);
    if (!m_current)
        m_current = std::move(first);
    return m_current;
}

std::shared_ptr<const EngineResources> ResourceStore::retry()
{
    auto now = current();
    if (now->complete())
        return now;
    // A reload is under way: answer with what is there rather than queue behind it.
    std::unique_lock load(m_loadMutex, std::try_to_lock);
    if (!load.owns_lock())
        return current();
    {
        std::lock_guard lock(m_mutex);
        if (m_current != now)
            return m_current; // another thread just reloaded
        if (std::chrono::steady_clock::now() - m_lastAttempt < m_retryInterval)
            return m_current;
        m_lastAttempt = std::chrono::steady_clock::now();
    }
    auto fresh = EngineResources::loadAvailable(m_paths);
    std::lock_guard lock(m_mutex);
    m_current = std::move(fresh);
    return m_current;
}

std::shared_ptr<ResourceStore> ResourceStore::shared()
{
    static std::mutex mutex;
    static std::weak_ptr<ResourceStore> cached;
    std::lock_guard lock(mutex);
    if (auto existing = cached.lock())
        return existing;
    auto store = std::make_shared<ResourceStore>(DataPaths::fromEnvironment());
    cached = store;
    return store;
}

} // namespace quorvane::engine

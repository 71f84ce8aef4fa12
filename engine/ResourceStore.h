#pragma once

#include "DataPaths.h"

#include <chrono>
#include <future>
#include <memory>
#include <mutex>

namespace quorvane::engine {

class EngineResources;

// Holds the engine's data for the servers: loads it in the background at construction, hands
// out the loaded set, and loads again (at most once per retry interval) when a call needs data
// that was missing, so a file that appears later is picked up without a restart.
class ResourceStore {
public:
    explicit ResourceStore(DataPaths paths,
                           std::chrono::milliseconds retryInterval = std::chrono::seconds(1));

    // Whether the first load (and its warm-up) has finished; never waits.
    bool firstLoadDone() const;
    // The loaded data; waits for the first load.
    std::shared_ptr<const EngineResources> current();
    // Loads again when data is missing and the last attempt is older than the retry interval;
    // returns the newest data either way.
    std::shared_ptr<const EngineResources> retry();

    // One store per process while any server holds it: servers running side by side share it.
    static std::shared_ptr<ResourceStore> shared();

private:
    DataPaths m_paths;
    std::chrono::milliseconds m_retryInterval;
    std::shared_future<std::shared_ptr<const EngineResources>> m_first;
    std::mutex m_mutex;     // guards the members below
    std::mutex m_loadMutex; // one reload at a time
    std::shared_ptr<const EngineResources> m_current;
    std::chrono::steady_clock::time_point m_lastAttempt;
};

} // namespace quorvane::engine

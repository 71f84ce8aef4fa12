#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace quorvane::engine {

// httplib's task queue with threads started as connections need them, up to a maximum, instead
// of all at once: starting the two servers' 96 workers cost about 20 ms of CPU at every start,
// mostly for connections that never come (the app opens one or two).
class GrowingThreadPool : public httplib::TaskQueue {
public:
    explicit GrowingThreadPool(std::size_t maxThreads);
    ~GrowingThreadPool() override;

    void enqueue(std::function<void()> fn) override;
    void shutdown() override;

    std::size_t threadCount() const;

private:
    void work();

    const std::size_t m_max;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    std::vector<std::thread> m_threads;
    std::size_t m_idle = 0; // workers waiting for a job
    bool m_shutdown = false;
};

} // namespace quorvane::engine

#include "GrowingThreadPool.h"

namespace quorvane::engine {

GrowingThreadPool::GrowingThreadPool(std::size_t maxThreads) : m_max(maxThreads > 0 ? maxThreads : 1) {}

GrowingThreadPool::~GrowingThreadPool()
{
    shutdown();
}

void GrowingThreadPool::enqueue(std::function<void()> fn)
{
    std::lock_guard lock(m_mutex);
    m_jobs.push_back(std::move(fn));
    // A job that no idle worker will take soon gets a new worker while there is room; a job
    // (a keep-alive connection) can hold its worker for long.
    if (m_idle < m_jobs.size() && m_threads.size() < m_max)
        m_threads.emplace_back([this] { work(); });
    else
        m_wake.notify_one();
}

void GrowingThreadPool::shutdown()
{
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(m_mutex);
        m_shutdown = true;
        threads.swap(m_threads);
    }
    m_wake.notify_all();
    for (auto &t : threads)
        t.join();
}

std::size_t GrowingThreadPool::threadCount() const
{
    std::lock_guard lock(m_mutex);
    return m_threads.size();
}

void GrowingThreadPool::work()
{
    std::unique_lock lock(m_mutex);
    while (true) {
        ++m_idle;
        m_wake.wait(lock, [this] { return !m_jobs.empty() || m_shutdown; });
        --m_idle;
        if (m_jobs.empty())
            return; // shut down with nothing left to do
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        lock.unlock();
        job();
        lock.lock();
    }
}

} // namespace quorvane::engine

/*
 * Counts reserved bytes under one mutex. reserve waits on a condition variable until the new bytes
 * fit, and each Reservation gives its bytes back when destroyed.
 */
#include "MemoryBudget.h"

namespace quorvane::engine {

MemoryBudget::Reservation::~Reservation()
{
    if (m_budget)
        m_budget->release(m_bytes);
}

std::optional<MemoryBudget::Reservation> MemoryBudget::reserve(std::size_t bytes, Clock::time_point deadline)
{
    std::unique_lock lock(m_mutex);
    if (!m_released.wait_until(lock, deadline, [&] { return m_reserved + bytes <= m_limit; }))
        return std::nullopt;
    m_reserved += bytes;
    return Reservation(this, bytes);
}

std::size_t MemoryBudget::reserved() const
{
    const std::lock_guard lock(m_mutex);
    return m_reserved;
}

void MemoryBudget::release(std::size_t bytes)
{
    {
        const std::lock_guard lock(m_mutex);
        m_reserved -= bytes;
    }
    // Notifies every waiter, since the freed bytes may fit several smaller requests, and each
    // re-tests its own size.
    m_released.notify_all();
}

} // namespace quorvane::engine

#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>

namespace quorvane::engine {

// Bytes that requests in progress may hold at once. A request reserves what its text will need
// (measured: tokens, their keys and the working copies take up to about 27 bytes per byte of
// Chinese text, 14 of English) before analysing it and gives it back when done; a request that
// does not fit waits for others to finish, until its deadline. So the analysers' memory stays
// under the budget however many large texts arrive together.
class MemoryBudget {
public:
    using Clock = std::chrono::steady_clock;

    class Reservation {
    public:
        Reservation(Reservation &&other) noexcept : m_budget(other.m_budget), m_bytes(other.m_bytes)
        {
            other.m_budget = nullptr;
        }
        Reservation(const Reservation &) = delete;
        Reservation &operator=(const Reservation &) = delete;
        Reservation &operator=(Reservation &&) = delete;
        ~Reservation();

    private:
        friend class MemoryBudget;
        Reservation(MemoryBudget *budget, std::size_t bytes) : m_budget(budget), m_bytes(bytes) {}
        MemoryBudget *m_budget;
        std::size_t m_bytes;
    };

    explicit MemoryBudget(std::size_t limitBytes) : m_limit(limitBytes) {}

    std::size_t limit() const { return m_limit; }
    // Waits until bytes fit beside the other reservations, or until the deadline (nullopt then).
    // Call only with bytes <= limit().
    std::optional<Reservation> reserve(std::size_t bytes, Clock::time_point deadline);
    std::size_t reserved() const;

private:
    void release(std::size_t bytes);

    const std::size_t m_limit;
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    std::size_t m_reserved = 0;
};

} // namespace quorvane::engine

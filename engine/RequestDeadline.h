#pragma once

#include <chrono>
#include <cstdint>
#include <stdexcept>

namespace quorvane::engine {

// A time limit for the request the current thread is answering. The analysers call check() in
// their loops; past the limit it throws Exceeded, so a huge text frees its worker instead of
// holding it for minutes. Threads with no limit set never throw.
class RequestDeadline {
public:
    using Clock = std::chrono::steady_clock;

    struct Exceeded : std::runtime_error {
        Exceeded() : std::runtime_error("request took longer than its time limit") {}
    };

    // Sets the limit for this thread until the scope ends.
    class Scope {
    public:
        explicit Scope(Clock::time_point deadline);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        Clock::time_point m_previous;
        bool m_hadPrevious;
    };

    // Cheap enough for inner loops: the clock is read once every kCallsPerClockRead calls.
    static void check()
    {
        if (t_active && ++t_calls % kCallsPerClockRead == 0)
            checkNow();
    }
    static void checkNow();
    // The limit of this thread's request, if it has one.
    static bool active() { return t_active; }
    static Clock::time_point deadline() { return t_deadline; }

    static constexpr std::uint32_t kCallsPerClockRead = 256;

private:
    static thread_local bool t_active;
    static thread_local std::uint32_t t_calls;
    static thread_local Clock::time_point t_deadline;
};

} // namespace quorvane::engine

/*
 * Keeps one deadline per thread: a Scope installs it and puts back the enclosing one when it ends,
 * so scopes nest.
 */
#include "RequestDeadline.h"

namespace quorvane::engine {

thread_local bool RequestDeadline::t_active = false;
thread_local std::uint32_t RequestDeadline::t_calls = 0;
thread_local RequestDeadline::Clock::time_point RequestDeadline::t_deadline;

RequestDeadline::Scope::Scope(Clock::time_point deadline) : m_previous(t_deadline), m_hadPrevious(t_active)
{
    t_deadline = deadline;
    t_active = true;
    // Restarting the count makes check() read the clock on every 256th call within this scope.
    t_calls = 0;
}

RequestDeadline::Scope::~Scope()
{
    t_deadline = m_previous;
    t_active = m_hadPrevious;
}

void RequestDeadline::checkNow()
{
    if (t_active && Clock::now() >= t_deadline)
        throw Exceeded();
}

} // namespace quorvane::engine

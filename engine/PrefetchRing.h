#pragma once

#include <array>
#include <cstddef>

namespace quorvane::engine {

// Processes items a few behind their arrival, in arrival order, so that the memory each one will
// touch (a slot of a big hash table) can be prefetched meanwhile and several cache misses overlap.
template <typename Item, std::size_t N = 16> class PrefetchRing {
public:
    // Queues item; once N are waiting, process(oldest) runs first.
    template <typename F> void push(const Item &item, F &&process)
    {
        Item &slot = m_items[m_count % N];
        if (m_count >= N)
            process(slot);
        slot = item;
        ++m_count;
    }

    // Processes every waiting item.
    template <typename F> void drain(F &&process)
    {
        for (std::size_t i = m_count > N ? m_count - N : 0; i < m_count; ++i)
            process(m_items[i % N]);
        m_count = 0;
    }

private:
    std::array<Item, N> m_items{};
    std::size_t m_count = 0;
};

} // namespace quorvane::engine

#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace quorvane::engine {

// A hash table for data built once at load time and then only read: open addressing with
// linear probing in one array, keys as views into text the owner keeps alive. Far fewer
// allocations and cache misses than std::unordered_map for hundreds of thousands of words.
template <typename Value> class FlatStringMap {
public:
    void reset(std::size_t expected)
    {
        std::size_t capacity = 1024;
        while (capacity < expected * 4 / 3)
            capacity *= 2;
        m_slots.assign(capacity, Slot{});
        m_mask = capacity - 1;
        m_used = 0;
    }

    // The value under key, default-constructed when new; inserted tells which.
    Value &insert(std::string_view key, bool *inserted = nullptr)
    {
        if (m_slots.empty())
            reset(16);
        if ((m_used + 1) * 4 > m_slots.size() * 3)
            grow();
        Slot &slot = m_slots[slotOf(key)];
        const bool fresh = !slot.used;
        if (fresh) {
            slot.key = key;
            slot.used = true;
            ++m_used;
        }
        if (inserted)
            *inserted = fresh;
        return slot.value;
    }

    const Value *find(std::string_view key) const
    {
        if (m_slots.empty())
            return nullptr;
        const Slot &slot = m_slots[slotOf(key)];
        return slot.used ? &slot.value : nullptr;
    }

    std::size_t size() const { return m_used; }

    template <typename F> void forEach(F f) const
    {
        for (const Slot &s : m_slots)
            if (s.used)
                f(s.key, s.value);
    }

private:
    struct Slot {
        std::string_view key;
        Value value{};
        bool used = false;
    };

    std::size_t slotOf(std::string_view key) const
    {
        std::size_t i = std::hash<std::string_view>{}(key)&m_mask;
        while (m_slots[i].used && m_slots[i].key != key)
            i = (i + 1) & m_mask;
        return i;
    }

    void grow()
    {
        std::vector<Slot> old = std::move(m_slots);
        m_slots.assign(old.size() * 2, Slot{});
        m_mask = m_slots.size() - 1;
        for (Slot &s : old)
            if (s.used)
                m_slots[slotOf(s.key)] = std::move(s);
    }

    std::vector<Slot> m_slots;
    std::size_t m_mask = 0;
    std::size_t m_used = 0;
};

} // namespace quorvane::engine

#pragma once

#include "ZeroedPages.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <type_traits>

namespace quorvane::engine {

// A hash table for data built once at load time and then only read: open addressing with
// linear probing in one array. The map keeps the bytes of its keys back to back and a slot
// refers to them by offset and length, so a slot is 8 bytes plus the value instead of a view,
// and the loaded file need not stay alive. Keys that are prefixes of a stored key can share its
// bytes (insertStored). 16 bits of the hash kept in the slot spare most key compares. Slots and
// key bytes live in ZeroedPages: no clearing pass, and a generous text reserve costs nothing.
// Keys are never empty (an empty slot has length 0); Value must be trivially copyable.
template <typename Value> class FlatStringMap {
    static_assert(std::is_trivially_copyable_v<Value>);

public:
    static constexpr std::size_t kMaxKeyLength = 0xFFFF;

    // Sizes the table for expected keys and the text for textBytes bytes of them (more may
    // come; pages of the reserve that stay unused are never touched).
    void reset(std::size_t expected, std::size_t textBytes = 0)
    {
        allocate(capacityFor(expected));
        m_used = 0;
        m_text = ZeroedPages(textBytes);
        m_textSize = 0;
    }

    static std::size_t hashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }

    // Starts fetching the slot where a key of this hash is probed first, so that a loader can
    // overlap the cache misses of a few keys.
    void prefetch(std::size_t hash) const
    {
        if (m_capacity)
            __builtin_prefetch(slots() + home(hash), 1);
    }

    // The value under key, default-constructed when new; inserted tells which. A new key's bytes
    // are appended at the end of text(). Throws std::length_error for keys over kMaxKeyLength.
    Value &insert(std::string_view key, bool *inserted = nullptr)
    {
        return insert(key, hashOf(key), inserted);
    }
    Value &insert(std::string_view key, std::size_t hash, bool *inserted = nullptr)
    {
        checkLength(key.size());
        prepareInsert();
        Slot &slot = slots()[slotOf(key, hash)];
        const bool fresh = slot.length == 0;
        if (fresh) {
            fill(slot, m_textSize, key.size(), hash);
            appendText(key);
        }
        if (inserted)
            *inserted = fresh;
        return slot.value;
    }

    // Like insert, for the key text().substr(offset, length), which the map already holds.
    Value &insertStored(std::size_t offset, std::size_t length, std::size_t hash, bool *inserted = nullptr)
    {
        checkLength(length);
        prepareInsert();
        Slot &slot = slots()[slotOf(std::string_view(textData() + offset, length), hash)];
        const bool fresh = slot.length == 0;
        if (fresh)
            fill(slot, offset, length, hash);
        if (inserted)
            *inserted = fresh;
        return slot.value;
    }

    const Value *find(std::string_view key) const
    {
        if (m_capacity == 0 || key.empty() || key.size() > kMaxKeyLength)
            return nullptr;
        const Slot &slot = slots()[slotOf(key, hashOf(key))];
        return slot.length == 0 ? nullptr : &slot.value;
    }

    std::size_t size() const { return m_used; }
    std::string_view text() const { return {textData(), m_textSize}; }

    template <typename F> void forEach(F f) const
    {
        for (std::size_t i = 0; i < m_capacity; ++i)
            if (slots()[i].length != 0)
                f(keyOf(slots()[i]), slots()[i].value);
    }

private:
    struct Slot {
        std::uint32_t offset; // into m_text
        std::uint16_t length; // 0: empty
        std::uint16_t check;  // low bits of the hash (the slot comes from its high bits)
        Value value;
    };

    // Filled to about 70 %: any size fits (no power of two), so a table of half a million keys
    // takes 9 MB rather than 12, and probes stay short.
    static std::size_t capacityFor(std::size_t expected)
    {
        return std::max<std::size_t>(1024, expected * 10 / 7);
    }
    // A slot from the hash's high bits (multiply and shift: no division, no power of two), the
    // check from its low bits.
    std::size_t home(std::size_t h) const
    {
        return static_cast<std::size_t>((static_cast<unsigned __int128>(h) * m_capacity) >> 64);
    }
    static std::uint16_t checkOf(std::size_t h) { return static_cast<std::uint16_t>(h); }

    static void checkLength(std::size_t length)
    {
        if (length == 0 || length > kMaxKeyLength)
            throw std::length_error("FlatStringMap: key empty or too long");
    }

    Slot *slots() const { return static_cast<Slot *>(m_pages.data()); }
    const char *textData() const { return static_cast<const char *>(m_text.data()); }
    std::string_view keyOf(const Slot &s) const { return {textData() + s.offset, s.length}; }

    void appendText(std::string_view key)
    {
        if (m_textSize + key.size() > 0xFFFFFFFFu)
            throw std::length_error("FlatStringMap: key text over 4 GiB");
        if (m_textSize + key.size() > m_text.size()) {
            // The key may be a view into the old pages: copy it before they go.
            ZeroedPages bigger(std::max(m_text.size() * 2, m_textSize + key.size() + 4096));
            if (m_textSize)
                std::memcpy(bigger.data(), m_text.data(), m_textSize);
            std::memcpy(static_cast<char *>(bigger.data()) + m_textSize, key.data(), key.size());
            m_text = std::move(bigger);
        } else {
            std::memcpy(static_cast<char *>(m_text.data()) + m_textSize, key.data(), key.size());
        }
        m_textSize += key.size();
    }

    void allocate(std::size_t capacity)
    {
        // Zeroed pages: every slot starts empty without a pass over the table.
        m_pages = ZeroedPages(capacity * sizeof(Slot));
        m_capacity = capacity;
    }

    std::size_t slotOf(std::string_view key, std::size_t h) const
    {
        const std::uint16_t check = checkOf(h);
        std::size_t i = home(h);
        while (true) {
            const Slot &s = slots()[i];
            if (s.length == 0)
                return i;
            if (s.check == check && s.length == key.size() &&
                std::memcmp(textData() + s.offset, key.data(), key.size()) == 0)
                return i;
            if (++i == m_capacity)
                i = 0;
        }
    }

    void fill(Slot &slot, std::size_t offset, std::size_t length, std::size_t h)
    {
        slot.offset = static_cast<std::uint32_t>(offset);
        slot.length = static_cast<std::uint16_t>(length);
        slot.check = checkOf(h);
        slot.value = Value{};
        ++m_used;
    }

    void prepareInsert()
    {
        if (m_capacity == 0)
            allocate(capacityFor(16));
        if ((m_used + 1) * 5 > m_capacity * 4)
            grow();
    }

    void grow()
    {
        ZeroedPages old = std::move(m_pages);
        const Slot *oldSlots = static_cast<const Slot *>(old.data());
        const std::size_t oldCapacity = m_capacity;
        allocate(oldCapacity * 2);
        for (std::size_t i = 0; i < oldCapacity; ++i)
            if (oldSlots[i].length != 0)
                slots()[slotOf(keyOf(oldSlots[i]), hashOf(keyOf(oldSlots[i])))] = oldSlots[i];
    }

    ZeroedPages m_pages; // m_capacity slots
    ZeroedPages m_text;  // m_textSize bytes of keys
    std::size_t m_textSize = 0;
    std::size_t m_capacity = 0;
    std::size_t m_used = 0;
};

} // namespace quorvane::engine

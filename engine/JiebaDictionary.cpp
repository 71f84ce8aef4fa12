#include "JiebaDictionary.h"

#include "TextFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace quorvane::engine {

void JiebaDictionary::loadFile(const std::string &path)
{
    load(readTextFile(path));
}

void JiebaDictionary::load(std::string contents)
{
    m_contents = std::move(contents);
    // About two entries (word and prefixes) per line.
    std::size_t lines = static_cast<std::size_t>(std::count(m_contents.begin(), m_contents.end(), '\n')) + 1;
    std::size_t capacity = 1024;
    while (capacity < lines * 2)
        capacity *= 2;
    m_slots.assign(capacity, Slot{});
    m_mask = capacity - 1;
    m_used = 0;
    m_total = 0;
    m_words = 0;
    const std::string_view all(m_contents);
    std::size_t pos = 0;
    while (pos < all.size()) {
        std::size_t end = all.find('\n', pos);
        if (end == std::string_view::npos)
            end = all.size();
        std::string_view line = all.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const auto sp1 = line.find(' ');
        if (sp1 == std::string_view::npos || sp1 == 0)
            continue;
        const std::string_view word = line.substr(0, sp1);
        const std::string_view rest = line.substr(sp1 + 1);
        const auto sp2 = rest.find(' ');
        const std::string_view freqText = rest.substr(0, sp2);
        const std::string_view tag =
            sp2 == std::string_view::npos ? std::string_view() : rest.substr(sp2 + 1);
        std::uint32_t freq = 0;
        if (std::from_chars(freqText.data(), freqText.data() + freqText.size(), freq).ec != std::errc())
            continue;
        bool inserted = false;
        Entry &e = insert(word, inserted);
        e.freq = freq;
        e.logFreq = freq > 0 ? std::log(static_cast<double>(freq)) : 0.0;
        e.tag = tag;
        m_total += freq;
        ++m_words;
        // Every proper prefix, cut at character boundaries (bytes that are not 10xxxxxx).
        for (std::size_t k = 1; k < word.size(); ++k)
            if ((static_cast<unsigned char>(word[k]) & 0xC0) != 0x80)
                insert(word.substr(0, k), inserted);
    }
}

std::size_t JiebaDictionary::slotOf(std::string_view key) const
{
    std::size_t i = std::hash<std::string_view>{}(key)&m_mask;
    while (!m_slots[i].key.empty() && m_slots[i].key != key)
        i = (i + 1) & m_mask;
    return i;
}

void JiebaDictionary::grow()
{
    std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(old.size() * 2, Slot{});
    m_mask = m_slots.size() - 1;
    for (Slot &s : old)
        if (!s.key.empty())
            m_slots[slotOf(s.key)] = std::move(s);
}

JiebaDictionary::Entry &JiebaDictionary::insert(std::string_view key, bool &inserted)
{
    if ((m_used + 1) * 4 > m_slots.size() * 3)
        grow();
    Slot &slot = m_slots[slotOf(key)];
    inserted = slot.key.empty();
    if (inserted) {
        slot.key = key;
        ++m_used;
    }
    return slot.entry;
}

const JiebaDictionary::Entry *JiebaDictionary::find(std::string_view word) const
{
    if (m_slots.empty() || word.empty())
        return nullptr;
    const Slot &slot = m_slots[slotOf(word)];
    return slot.key.empty() ? nullptr : &slot.entry;
}

} // namespace quorvane::engine

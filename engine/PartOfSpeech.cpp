#include "PartOfSpeech.h"

#include <array>
#include <atomic>
#include <deque>
#include <mutex>
#include <string>

namespace quorvane::engine {

namespace {
constexpr std::string_view kKnown[] = {
    // The first ten as PartOfSpeech.h names them.
    "", "w", "x", "n", "u", "p", "c", "m", "d", "r",
    // The rest of jieba's dictionary tags, then the English tagger's own.
    "nr", "v", "i", "l", "ns", "nz", "nrt", "zg", "nt", "a", "vn", "z", "t", "j", "b", "g", "s", "nrfg", "f",
    "ng", "o", "q", "vg", "ad", "mq", "y", "ag", "an", "e", "tg", "vq", "vi", "k", "vd", "rr", "mg", "h",
    "dg", "uz", "uv", "ul", "uj", "ug", "ud", "rz", "rg", "df", "eng"};

// Names are only added (under the lock) and never move, so readers need no lock: an id is only
// ever handed out after its name is stored.
struct Table {
    std::array<std::string_view, 256> names{};
    std::atomic<std::size_t> count{0};
    std::mutex adding;
    std::deque<std::string> added;

    Table()
    {
        std::size_t n = 0;
        for (std::string_view name : kKnown)
            names[n++] = name;
        count.store(n, std::memory_order_release);
    }
};

Table &table()
{
    static Table t;
    return t;
}

std::size_t indexOf(const Table &t, std::string_view name, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        if (t.names[i] == name)
            return i;
    return count;
}
} // namespace

PartOfSpeech PartOfSpeech::named(std::string_view name)
{
    Table &t = table();
    std::size_t count = t.count.load(std::memory_order_acquire);
    if (const std::size_t i = indexOf(t, name, count); i < count)
        return PartOfSpeech(static_cast<std::uint8_t>(i));
    const std::lock_guard lock(t.adding);
    count = t.count.load(std::memory_order_relaxed);
    if (const std::size_t i = indexOf(t, name, count); i < count)
        return PartOfSpeech(static_cast<std::uint8_t>(i));
    if (count == t.names.size())
        return PartOfSpeech();
    t.names[count] = t.added.emplace_back(name);
    t.count.store(count + 1, std::memory_order_release);
    return PartOfSpeech(static_cast<std::uint8_t>(count));
}

std::string_view PartOfSpeech::name() const
{
    return table().names[m_id];
}

} // namespace quorvane::engine

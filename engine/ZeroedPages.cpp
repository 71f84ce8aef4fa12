/*
 * Owns one anonymous private mapping, zero-filled by the kernel, and unmaps it on destruction or
 * when it is overwritten by a move. A moved-from object is left empty. Zero bytes maps nothing and
 * leaves data null.
 */
#include "ZeroedPages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <new>
#include <utility>

namespace quorvane::engine {

namespace {
constexpr std::size_t kHugePage = std::size_t(2) << 20;
}

ZeroedPages::ZeroedPages(std::size_t bytes)
{
    if (bytes == 0)
        return;
    // Big tables start on a huge page boundary: map a huge page more and trim both ends.
    const bool huge = bytes >= kHugePage;
    // One extra huge page guarantees a 2 MiB-aligned start inside the mapping. Example: 5 MiB
    // asked, 7 MiB mapped at ...100000. The start rounds up to ...200000, and the 1 MiB before it
    // and the 1 MiB after aligned + 5 MiB are unmapped.
    const std::size_t mapped = huge ? bytes + kHugePage : bytes;
    void *p = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    if (huge) {
        const auto start = reinterpret_cast<std::uintptr_t>(p);
        const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
        if (aligned > start)
            ::munmap(p, aligned - start);
        const std::uintptr_t end = start + mapped;
        const auto pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        const std::uintptr_t used = (aligned + bytes + pageSize - 1) & ~(pageSize - 1);
        if (end > used)
            ::munmap(reinterpret_cast<void *>(used), end - used);
        p = reinterpret_cast<void *>(aligned);
#ifdef MADV_HUGEPAGE
        ::madvise(p, bytes, MADV_HUGEPAGE); // a hint: without huge pages the table works the same
#endif
    }
    m_data = p;
    m_size = bytes;
}

ZeroedPages::~ZeroedPages()
{
    release();
}

ZeroedPages::ZeroedPages(ZeroedPages &&other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0))
{
}

ZeroedPages &ZeroedPages::operator=(ZeroedPages &&other) noexcept
{
    // A self-move changes nothing. Otherwise the current mapping is unmapped before the other's is
    // taken over.
    if (this != &other) {
        release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

void ZeroedPages::release()
{
    if (m_data)
        ::munmap(m_data, m_size);
    m_data = nullptr;
    m_size = 0;
}

} // namespace quorvane::engine

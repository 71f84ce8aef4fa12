#pragma once

#include <cstddef>

namespace quorvane::engine {

// Zero-filled memory straight from the kernel, for large tables built once: no pass to clear it,
// untouched pages cost nothing, it goes back to the system whole when freed, and tables of
// megabytes ask for huge pages, which spare the TLB misses of random probes.
class ZeroedPages {
public:
    ZeroedPages() = default;
    explicit ZeroedPages(std::size_t bytes);
    ~ZeroedPages();
    ZeroedPages(ZeroedPages &&other) noexcept;
    ZeroedPages &operator=(ZeroedPages &&other) noexcept;
    ZeroedPages(const ZeroedPages &) = delete;
    ZeroedPages &operator=(const ZeroedPages &) = delete;

    void *data() const { return m_data; }
    std::size_t size() const { return m_size; }

private:
    void release();

    void *m_data = nullptr;
    std::size_t m_size = 0;
};

} // namespace quorvane::engine

#pragma once

#include <string>
#include <string_view>

namespace quorvane::engine {

// A data file's bytes mapped read-only rather than copied onto the heap: the pages belong to the
// page cache and leave nothing behind once the loader is done with them. Files that cannot be
// mapped (pipes, empty files) are read instead.
class MappedFile {
public:
    enum class Use {
        Parse,  // read through once while loading: every page is read ahead at mapping
        Lookups // kept for look-ups or sending: only the pages used become resident
    };

    // Throws std::runtime_error naming the path when it cannot be read.
    explicit MappedFile(const std::string &path, Use use = Use::Parse);
    ~MappedFile();
    MappedFile(const MappedFile &) = delete;
    MappedFile &operator=(const MappedFile &) = delete;

    std::string_view contents() const { return m_view; }

    // After a full scan of a file kept for look-ups: the scanned pages leave this process's
    // resident memory (the page cache keeps them), and come back one by one as look-ups use them.
    void releaseResidentPages() const;

private:
    void *m_map = nullptr;
    std::size_t m_mapSize = 0;
    std::string m_copy;
    std::string_view m_view;
};

} // namespace quorvane::engine

#pragma once

#include <string>
#include <string_view>

namespace quorvane::engine {

// A data file's bytes for the time of parsing, mapped read-only rather than copied onto the heap:
// the pages belong to the page cache and leave nothing behind once the loader is done with them.
// Files that cannot be mapped (pipes, empty files) are read instead.
class MappedFile {
public:
    // Throws std::runtime_error naming the path when it cannot be read.
    explicit MappedFile(const std::string &path);
    ~MappedFile();
    MappedFile(const MappedFile &) = delete;
    MappedFile &operator=(const MappedFile &) = delete;

    std::string_view contents() const { return m_view; }

private:
    void *m_map = nullptr;
    std::size_t m_mapSize = 0;
    std::string m_copy;
    std::string_view m_view;
};

} // namespace quorvane::engine

/*
 * Maps a file read-only and private, falling back to a heap copy when it is not a regular
 * non-empty file or mmap fails. contents() views whichever holds the bytes, and the destructor
 * unmaps only a real mapping.
 */
#include "MappedFile.h"

#include "TextFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

namespace quorvane::engine {

MappedFile::MappedFile(const std::string &path, Use use)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("cannot read " + path);
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        const auto size = static_cast<std::size_t>(st.st_size);
        // Parse prefaults every page at mapping and reads ahead sequentially; Lookups leaves pages
        // to fault in as they are used.
        const int populate = use == Use::Parse ? MAP_POPULATE : 0;
        void *p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | populate, fd, 0);
        if (p != MAP_FAILED) {
            if (use == Use::Parse)
                ::madvise(p, size, MADV_SEQUENTIAL);
            m_map = p;
            m_mapSize = size;
            m_view = std::string_view(static_cast<const char *>(p), size);
        }
    }
    ::close(fd);
    if (!m_map) {
        m_copy = readTextFile(path);
        m_view = m_copy;
    }
}

void MappedFile::releaseResidentPages() const
{
    // The mapping is private and never written, so dropping its pages loses nothing: the next
    // read maps the page cache's copy again.
    if (m_map)
        ::madvise(m_map, m_mapSize, MADV_DONTNEED);
}

MappedFile::~MappedFile()
{
    if (m_map)
        ::munmap(m_map, m_mapSize);
}

} // namespace quorvane::engine

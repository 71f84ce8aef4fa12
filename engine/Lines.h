#pragma once

#include <algorithm>
#include <cstring>
#include <string_view>

namespace quorvane::engine {

// Calls f(line) for each line of text, without its "\n" or "\r\n". memchr finds the ends far
// faster than a byte loop over data files of megabytes.
template <typename F> void forEachLine(std::string_view text, F f)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        const void *nl = std::memchr(text.data() + pos, '\n', text.size() - pos);
        const std::size_t end =
            nl ? static_cast<std::size_t>(static_cast<const char *>(nl) - text.data()) : text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        f(line);
    }
}

struct FirstFields {
    std::size_t lines = 0;
    std::size_t bytes = 0; // of the first space-separated field of each line
};

// Sizes a table for a file of "key ..." lines before it is filled: a reserve of the exact size
// leaves no partly used huge page behind.
inline FirstFields countFirstFields(std::string_view text)
{
    FirstFields n;
    forEachLine(text, [&n](std::string_view line) {
        ++n.lines;
        n.bytes += std::min(line.find(' '), line.size());
    });
    return n;
}

} // namespace quorvane::engine

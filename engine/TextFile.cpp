#include "TextFile.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quorvane::engine {

std::string readTextFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    // Read straight into a buffer of the file's size; streams of unknown length the slow way.
    const auto size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size <= 0 || !in) {
        in.clear();
        in.seekg(0, std::ios::beg);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string out(static_cast<std::size_t>(size), '\0');
    in.read(out.data(), size);
    out.resize(static_cast<std::size_t>(in.gcount()));
    return out;
}

} // namespace quorvane::engine

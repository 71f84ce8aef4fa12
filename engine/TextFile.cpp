#include "TextFile.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quorvane::engine {

std::string readTextFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace quorvane::engine

#pragma once

#include <string>

namespace quorvane::engine {

// Reads a whole file; throws std::runtime_error naming the path when it cannot.
std::string readTextFile(const std::string &path);

} // namespace quorvane::engine

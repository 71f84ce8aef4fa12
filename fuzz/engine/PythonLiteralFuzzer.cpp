// The reader of jieba's model modules must refuse malformed input without crashing.
#include "PythonLiteral.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    try {
        (void)quorvane::engine::PythonLiteral::parseAssignment(
            std::string_view(reinterpret_cast<const char *>(data), size));
    } catch (const std::runtime_error &) {
    }
    return 0;
}

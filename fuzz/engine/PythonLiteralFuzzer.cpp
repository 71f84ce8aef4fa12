// The readers of jieba's model modules (the whole tree and the streamed nested numbers) must
// refuse malformed input without crashing.
#include "PythonLiteral.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view source(reinterpret_cast<const char *>(data), size);
    try {
        (void)quorvane::engine::PythonLiteral::parseAssignment(source);
    } catch (const std::runtime_error &) {
    }
    try {
        quorvane::engine::PythonLiteral::forEachNestedNumber(
            source, [](std::string_view, std::string_view, double) {});
    } catch (const std::runtime_error &) {
    }
    return 0;
}

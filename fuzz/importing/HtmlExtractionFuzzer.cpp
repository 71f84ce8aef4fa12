#include "importing/HtmlTextExtractor.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const TextResult result = HtmlTextExtractor::extract(body);
    // A success always carries text, a failure never does.
    if (result.ok() == result.text.isEmpty())
        __builtin_trap();
    return 0;
}

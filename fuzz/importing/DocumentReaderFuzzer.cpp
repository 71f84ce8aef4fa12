#include "importing/DocumentReader.h"

#include <cstddef>
#include <cstdint>

// libgsf's OLE2 reader leaks directory entries of some damaged files (allocated
// through GLib); those leaks are libgsf's, not the reader's.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libgsf-1.so\nleak:libglib-2.0.so\nleak:libgobject-2.0.so\n";
}

// The first byte picks the reader, the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const auto type = static_cast<DocumentReader::Type>(data[0] % 3);
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    DocumentLimits limits;
    limits.maxUncompressedSize = 16 * 1024 * 1024;
    limits.maxTextLength = 4 * 1024 * 1024;
    const TextResult result = DocumentReader::readData(bytes, type, limits);
    if (!result.ok() && !result.text.isEmpty())
        __builtin_trap();
    return 0;
}

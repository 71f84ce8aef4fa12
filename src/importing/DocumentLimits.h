#pragma once

#include <QtGlobal>

// Bounds that keep a damaged or hostile document from exhausting memory or time.
struct DocumentLimits {
    qint64 maxFileSize = 128 * 1024 * 1024;        // bytes read from disk
    qint64 maxUncompressedSize = 64 * 1024 * 1024; // one container member after inflation
    int maxZipEntries = 10000;
    int maxXmlDepth = 256;
    qint64 maxTextLength = 32 * 1024 * 1024; // UTF-16 code units of the result
};

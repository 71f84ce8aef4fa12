#pragma once

#include "service/RequestTarget.h"

// Template files of the content site, downloaded by DownloadClient into Documents.
class CreativeDownloadApi final {
public:
    CreativeDownloadApi() = delete;

    // GET <content>/res/<fileName>, the name unchanged (it is encoded as one path text).
    static RequestTarget downloadWebContent(const QString &fileName);
};

#pragma once

#include "service/RequestTarget.h"

// The summary panel's call on port 8888; one path for every language.
class AISummaryAPI final {
public:
    AISummaryAPI() = delete;

    static RequestTarget summary(const QString &content, const QString &targetContent);
};

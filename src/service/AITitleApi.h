#pragma once

#include "service/RequestTarget.h"

// Title generation on port 9998, under "/api/nlp/v1/". The text goes under "text".
class AITitleApi final {
public:
    AITitleApi() = delete;

    static QString basePath() { return QStringLiteral("/api/nlp/v1/"); }
    static RequestTarget title(const QString &content, const QString &targetContent);
};

#pragma once

#include "service/RequestTarget.h"

// The analysis calls on port 8888. Paths that depend on the language take the
// ContentLanguage ("zh_chs", "zh_cht", "en", "other") from the caller.
class AIForPaasApi final {
public:
    AIForPaasApi() = delete;

    static RequestTarget word(const QString &content, const QString &targetContent);
    // "/summaryCn" for "zh_chs", otherwise "/summarizationEn".
    static RequestTarget summary(const QString &content, const QString &targetContent,
                                 const QString &language);
    // `lang` is 1 for a text read as English, 0 otherwise; the caller decides.
    static RequestTarget read(const QString &content, int lang, const QString &targetContent);
    // "/sentimentCn" for "zh_chs", otherwise "/sentimentEn".
    static RequestTarget sentiment(const QString &content, const QString &targetContent,
                                   const QString &language);
    static RequestTarget detect(const QString &content, const QString &targetContent);
};

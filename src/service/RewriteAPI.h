#pragma once

#include "service/RequestTarget.h"

// The emotion panel's and the duplicate check's calls on port 8881. Paths depend on
// the ContentLanguage the caller passes (the panel's slot).
class RewriteAPI final {
public:
    RewriteAPI() = delete;

    // "/baseInfo" for "zh_chs", otherwise "/baseInfoEn". Sample data: the "accounts.json" resource.
    static RequestTarget quality(const QString &content, const QString &targetContent,
                                 const QString &language);
    // "/sentiment" for "zh_chs", otherwise "/sentimentEn"; 100 s timeout.
    static RequestTarget emotion(const QString &content, const QString &targetContent,
                                 const QString &language);
    // "/ocalSimi" for "zh_chs" and "zh_cht", otherwise "/ocalSimiEn".
    static RequestTarget calSimi(const QString &content, const QString &targetContent,
                                 const QString &language);
};

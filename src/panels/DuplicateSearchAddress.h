#pragma once

#include <QString>
#include <QUrl>

// The results page a duplicate check downloads: the opening of the text on the
// English search pages, or on the Chinese ones for Chinese text until two checks
// have failed. Hosts come from configuration; unconfigured, the embedded engine's
// content port serves both.
class DuplicateSearchAddress final {
public:
    static constexpr qsizetype queryLength = 80; // user-perceived characters

    DuplicateSearchAddress() = delete;

    // Invalid when no host is configured at all.
    static QUrl forText(const QString &text, const QString &panelLanguage, qint64 failureCount);
};

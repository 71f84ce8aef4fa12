#pragma once

#include "importing/TextResult.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

// The readable text of a downloaded web page: the text content of every p, h1, h2
// and code element in document order (an element nested in another selected one is
// selected as well), each followed by a line feed. Elements without text are skipped
// so that one empty paragraph does not hide the rest of the page.
// Fails for an empty body, a body that is not UTF-8, one larger than the size cap,
// an unparsable document or a page without any of those elements.
class HtmlTextExtractor final {
public:
    static constexpr qsizetype maxBodySize = 20 * 1024 * 1024;
    // UTF-16 units of all selected texts together (nested elements repeat their text).
    static constexpr qint64 maxTextLength = 64 * 1024 * 1024;

    HtmlTextExtractor() = delete;

    // libxml2 sets up its global state on first use, which is not safe to race:
    // call this on the main thread before extracting on workers.
    static void initialiseParser();

    static TextResult extract(const QByteArray &body);
    // The texts of the selected elements, in order, empty ones included.
    static std::optional<QStringList> selectedTexts(const QByteArray &body, QString *error = nullptr);
};

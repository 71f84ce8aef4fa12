#pragma once

#include <QList>
#include <QString>

#include <optional>

class QMimeData;

// The clipboard as a list of items of the kinds the pages paste: a URL
// ("text/uri-list", each URL an item), a URL with its title ("text/x-moz-url")
// and plain text. Other content becomes an item of no known kind.
class PasteboardItems final {
public:
    PasteboardItems() = delete;

    struct Item {
        std::optional<QString> url;
        std::optional<QString> urlName;
        std::optional<QString> plainText;
    };

    static QList<Item> items(const QMimeData *data);

    // What pasting the items gives: the text of the last item, or nothing when an
    // item of no known kind stops the paste (the items before it still applied).
    struct Result {
        std::optional<QString> text; // the content's new text, when any item set one
        bool unsupported = false;    // stopped at an item of no known kind
    };
    static Result paste(const QList<Item> &items);
};

/*
 * Turns clipboard MIME data into items: one per URL, plus one for plain text that does not merely
 * repeat those URLs. items() takes URLs from the uri list, or from the Mozilla URL format when
 * that list is empty, and attaches the Mozilla title to the URL equal to it. paste() replays the
 * items, keeps the last item's text and stops at the first item of no known kind.
 */
#include "core/PasteboardItems.h"

#include <QMimeData>
#include <QUrl>

QList<PasteboardItems::Item> PasteboardItems::items(const QMimeData *data)
{
    QList<Item> result;
    // Null or format-less data gives an empty list, not an item of no known kind.
    if (!data || data->formats().isEmpty())
        return result;

    QStringList urls;
    for (const QUrl &url : data->urls())
        urls << url.toString();
    QString mozUrl;
    QString mozName;
    if (data->hasFormat(QStringLiteral("text/x-moz-url"))) {
        // UTF-16 "URL\ntitle".
        const QByteArray raw = data->data(QStringLiteral("text/x-moz-url"));
        // The byte size is halved to count UTF-16 units; an odd trailing byte is ignored.
        const QStringList lines =
            QString::fromUtf16(reinterpret_cast<const char16_t *>(raw.constData()), raw.size() / 2)
                .split(QLatin1Char('\n'));
        mozUrl = lines.value(0).trimmed();
        mozName = lines.value(1).trimmed();
        if (urls.isEmpty() && !mozUrl.isEmpty())
            urls << mozUrl;
    }
    for (const QString &url : urls) {
        Item item;
        item.url = url;
        if (url == mozUrl && !mozName.isEmpty())
            item.urlName = mozName;
        result << item;
    }
    // Plain text that only repeats the URLs belongs to them; anything else is an item.
    if (data->hasText()) {
        const QString text = data->text();
        const QString trimmed = text.trimmed();
        // With URLs a and b, text "a\nb" or "a" adds nothing, while "see a" becomes its own item.
        if (urls.isEmpty() || (trimmed != urls.join(QLatin1Char('\n')) && !urls.contains(trimmed))) {
            Item item;
            item.plainText = text;
            result << item;
        }
    }
    if (result.isEmpty())
        result << Item{}; // content of a kind the page does not paste
    return result;
}

PasteboardItems::Result PasteboardItems::paste(const QList<Item> &items)
{
    Result result;
    for (const Item &item : items) {
        // Every known item overwrites text, so the last one wins. An item with a url ignores its
        // urlName.
        if (item.url)
            result.text = QStringLiteral("url: ") + *item.url;
        else if (item.urlName)
            result.text = QStringLiteral("url name: ") + *item.urlName;
        else if (item.plainText)
            result.text = *item.plainText;
        else {
            result.unsupported = true;
            return result;
        }
    }
    return result;
}

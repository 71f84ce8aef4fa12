/*
 * Extracts page text with libxml2. selectedTexts first rejects empty, oversized or non-UTF-8
 * bodies. It then parses leniently with network access off, selects p, h1, h2 and code elements by
 * XPath, and fills their texts in one pre-order walk of the tree. extract joins the non-empty
 * texts, each with a trailing line feed, and turns any failure reason into a TextResult. Both the
 * body-size cap and the text budget end the call with an error rather than truncating.
 */
#include "importing/HtmlTextExtractor.h"

#include <QStringDecoder>

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>

#include <QHash>

#include <memory>
#include <vector>

namespace {
struct DocFree {
    void operator()(xmlDoc *doc) const { xmlFreeDoc(doc); }
};
struct ContextFree {
    void operator()(xmlXPathContext *context) const { xmlXPathFreeContext(context); }
};
struct ObjectFree {
    void operator()(xmlXPathObject *object) const { xmlXPathFreeObject(object); }
};

// Decoding the whole body statelessly means a multi-byte sequence cut off at the end also counts
// as an error.
bool isValidUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    Q_UNUSED(text);
    return !decoder.hasError();
}

// The reason is written only when the caller passed a string, and nothing is ever returned.
std::optional<QStringList> fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return std::nullopt;
}
} // namespace

void HtmlTextExtractor::initialiseParser()
{
    xmlInitParser();
}

std::optional<QStringList> HtmlTextExtractor::selectedTexts(const QByteArray &body, QString *error)
{
    if (body.isEmpty())
        return fail(error, QStringLiteral("empty body"));
    if (body.size() > maxBodySize)
        return fail(error, QStringLiteral("page too large"));
    if (!isValidUtf8(body))
        return fail(error, QStringLiteral("page is not UTF-8"));

    // UTF-8 is forced, so a charset declared in the page cannot switch the decoder.
    const std::unique_ptr<xmlDoc, DocFree> doc(
        htmlReadMemory(body.constData(), int(body.size()), nullptr, "UTF-8",
                       HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING));
    if (!doc || !xmlDocGetRootElement(doc.get()))
        return fail(error, QStringLiteral("page cannot be parsed as HTML"));

    const std::unique_ptr<xmlXPathContext, ContextFree> context(xmlXPathNewContext(doc.get()));
    if (!context)
        return fail(error, QStringLiteral("out of memory"));
    const std::unique_ptr<xmlXPathObject, ObjectFree> result(
        xmlXPathEvalExpression(BAD_CAST "//p | //h1 | //h2 | //code", context.get()));
    const xmlNodeSet *nodes = result ? result->nodesetval : nullptr;
    if (!nodes || nodes->nodeNr == 0)
        return fail(error, QStringLiteral("no paragraph, heading or code element"));

    // The text content of each selected element, gathered in one walk over the tree:
    // every text node is appended to each selected element that encloses it. Asking
    // libxml2 for each element's content instead would cost the square of the nesting
    // depth on pages of deeply nested code elements.
    QHash<const xmlNode *, int> indexOf;
    indexOf.reserve(nodes->nodeNr);
    // Each selected node maps to its position in the XPath result, which is in document order, so
    // texts keep that order.
    for (int i = 0; i < nodes->nodeNr; ++i)
        indexOf.insert(nodes->nodeTab[i], i);
    // One slot per selected element; every slot stays empty until the walk appends to it.
    QStringList texts(nodes->nodeNr);
    // Holds the indices of the selected elements that enclose the current node, innermost last.
    std::vector<int> open;
    qint64 budget = maxTextLength;
    // The walk starts at the document's first child, which can be a doctype or comment before the
    // root element.
    const xmlNode *node = doc->children;
    while (node) {
        if (node->type == XML_ELEMENT_NODE) {
            const auto found = indexOf.constFind(node);
            if (found != indexOf.cend())
                open.push_back(*found);
        } else if ((node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) && !open.empty() &&
                   node->content) {
            const QString text = QString::fromUtf8(reinterpret_cast<const char *>(node->content));
            // Text is charged once per enclosing selected element: 10 units of text in a code
            // inside a p cost 20.
            budget -= qint64(text.size()) * qint64(open.size());
            if (budget < 0)
                return fail(error, QStringLiteral("page text too long"));
            for (int index : open)
                texts[index] += text;
        }
        // Only elements are descended into; text and other nodes go straight to the
        // sibling-or-parent step.
        if (node->type == XML_ELEMENT_NODE && node->children) {
            node = node->children;
            continue;
        }
        // Climbs until a next sibling exists, closing each selected element it leaves; reaching a
        // parent that is not an element, the document node, ends the walk.
        while (node) {
            // A selected element is always the innermost open one when its subtree is left; an
            // unselected element looks up -1 and closes nothing.
            if (node->type == XML_ELEMENT_NODE && !open.empty() && indexOf.value(node, -1) == open.back())
                open.pop_back();
            if (node->next) {
                node = node->next;
                break;
            }
            node = node->parent;
            if (node && node->type != XML_ELEMENT_NODE)
                node = nullptr;
        }
    }
    return texts;
}

TextResult HtmlTextExtractor::extract(const QByteArray &body)
{
    QString error;
    const std::optional<QStringList> texts = selectedTexts(body, &error);
    if (!texts)
        return TextResult::failure(error);
    QString text;
    for (const QString &node : *texts) {
        // Empty texts are skipped, so "<p></p><p>a</p>" gives "a\n".
        if (node.isEmpty())
            continue;
        text += node;
        text += QLatin1Char('\n');
    }
    // Only empty elements: nothing to import.
    if (text.isEmpty())
        return TextResult::failure(QStringLiteral("no element with text"));
    return TextResult::success(std::move(text));
}

/*
 * Extracts the text of a .docx package held in memory. read counts the zip entries from the end
 * record and refuses too many before libgsf opens the archive. It then finds the main part through
 * the package relationships, checks its size, inflates it, parses it with libxml2 and hands the
 * tree to BodyWalker. BodyWalker recurses through the elements and appends Word text, tabs and
 * breaks to one string, checking depth and length as it goes. The first failure stops the walk and
 * becomes the error message.
 */
#include "importing/DocxReader.h"

#include "importing/GsfSupport.h"

#include <gsf/gsf-infile-zip.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <QList>
#include <QStringList>
#include <QtEndian>

#include <optional>

namespace {

// Fallback whenever the relationships name no usable main part.
const QByteArray mainDocumentPath = QByteArrayLiteral("word/document.xml");

// Number of members announced by the zip's end-of-central-directory record (zip64
// included), read before libgsf builds its directory so a huge directory is refused
// up front. Nothing when there is no such record.
std::optional<quint64> zipEntryCount(const QByteArray &bytes)
{
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype size = bytes.size();
    if (size < 22)
        return std::nullopt;
    // The record is at least 22 bytes and may be followed by a comment of up to 0xFFFF bytes, so
    // only that window is searched, from the end backwards: for a 1000-byte buffer pos runs from
    // 978 down to 0.
    const qsizetype lowest = qMax<qsizetype>(0, size - 22 - 0xFFFF);
    for (qsizetype pos = size - 22; pos >= lowest; --pos) {
        if (qFromLittleEndian<quint32>(data + pos) != 0x06054b50)
            continue;
        // Offset 10 holds the total entry count; 0xFFFF there defers to a zip64 record.
        const quint16 total = qFromLittleEndian<quint16>(data + pos + 10);
        if (total != 0xFFFF)
            return total;
        // Zip64: the locator sits right before the record and points at the zip64 record.
        if (pos < 20 || qFromLittleEndian<quint32>(data + pos - 20) != 0x07064b50)
            return total;
        // Without a locator, 0xFFFF itself is returned. The zip64 offset must leave room for the
        // 56-byte record and point at its signature, or the buffer is refused; the count is then
        // read at offset 32 of that record.
        const quint64 offset = qFromLittleEndian<quint64>(data + pos - 20 + 8);
        if (offset > quint64(size) || quint64(size) - offset < 56 ||
            qFromLittleEndian<quint32>(data + offset) != 0x06064b50)
            return std::nullopt;
        return qFromLittleEndian<quint64>(data + offset + 32);
    }
    return std::nullopt;
}

struct XmlDocFree {
    void operator()(xmlDoc *doc) const { xmlFreeDoc(doc); }
};
using XmlDocPtr = std::unique_ptr<xmlDoc, XmlDocFree>;

XmlDocPtr parseXml(const QByteArray &bytes, const char *name)
{
    // xmlReadMemory takes an int length, so larger inputs are refused rather than truncated.
    if (bytes.size() > std::numeric_limits<int>::max())
        return {};
    // No network, no entity substitution; without XML_PARSE_HUGE libxml2 also bounds
    // the nesting depth and the size of text nodes.
    XmlDocPtr doc(xmlReadMemory(bytes.constData(), int(bytes.size()), name, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    // Word never writes a DTD; one here can only be an attempt at entity expansion.
    if (doc && doc->intSubset)
        return {};
    return doc;
}

QByteArray localName(const xmlNode *node)
{
    return QByteArray(reinterpret_cast<const char *>(node->name));
}

QByteArray namespaceUri(const xmlNode *node)
{
    return node->ns && node->ns->href ? QByteArray(reinterpret_cast<const char *>(node->ns->href))
                                      : QByteArray();
}

// The part the package's relationships name as the main document; the usual path otherwise.
QByteArray mainDocumentPart(GsfInfile *zip, const DocumentLimits &limits)
{
    const auto relsInput = GsfSupport::child(zip, QByteArrayLiteral("_rels/.rels"));
    if (!relsInput)
        return mainDocumentPath;
    // The relationships part is read with a bound of 1 MiB, or maxUncompressedSize when that is
    // smaller.
    const auto rels = GsfSupport::readAll(relsInput.get(), qMin<qint64>(limits.maxUncompressedSize, 1 << 20));
    if (!rels)
        return mainDocumentPath;
    const XmlDocPtr doc = parseXml(*rels, ".rels");
    if (!doc || !xmlDocGetRootElement(doc.get()))
        return mainDocumentPath;
    // Only direct children of the root are examined, in document order. The first Relationship
    // whose Type ends in /officeDocument and whose Target survives the checks below is returned.
    for (xmlNode *node = xmlDocGetRootElement(doc.get())->children; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE || localName(node) != "Relationship")
            continue;
        xmlChar *type = xmlGetProp(node, BAD_CAST "Type");
        xmlChar *target = xmlGetProp(node, BAD_CAST "Target");
        QByteArray result;
        if (type && target && QByteArray(reinterpret_cast<const char *>(type)).endsWith("/officeDocument"))
            result = QByteArray(reinterpret_cast<const char *>(target));
        xmlFree(type);
        xmlFree(target);
        // An absolute target such as "/word/document.xml" becomes the zip path
        // "word/document.xml".
        while (result.startsWith('/'))
            result.remove(0, 1);
        // A target with a ".." segment is skipped and the search moves to the next relationship.
        if (!result.isEmpty() && !result.split('/').contains(".."))
            return result;
    }
    return mainDocumentPath;
}

// Appends the text of a Word body tree to a caller's string. It holds the limits by reference, so
// it must not outlive them.
class BodyWalker {
public:
    explicit BodyWalker(const DocumentLimits &limits) : m_limits(limits) {}

    bool walkChildren(const xmlNode *node, QString &out, int depth)
    {
        // Each nested element raises depth by one from 0 at the root, so walking into an element
        // more than maxXmlDepth levels down fails.
        if (depth > m_limits.maxXmlDepth) {
            m_error = QStringLiteral("document nested too deeply");
            return false;
        }
        for (const xmlNode *child = node->children; child; child = child->next) {
            if (child->type == XML_ELEMENT_NODE && !walkElement(child, out, depth + 1))
                return false;
        }
        // The length is tested only after a node's children, so one large subtree can pass
        // maxTextLength before the walk fails.
        if (out.size() > m_limits.maxTextLength) {
            m_error = QStringLiteral("document text too long");
            return false;
        }
        return true;
    }

    QString error() const { return m_error; }

private:
    static bool isWordNamespace(const QByteArray &uri)
    {
        return uri.endsWith("/wordprocessingml/2006/main") || uri.endsWith("/wordprocessingml/main");
    }

    bool walkElement(const xmlNode *element, QString &out, int depth)
    {
        const QByteArray name = localName(element);
        const QByteArray uri = namespaceUri(element);
        // Elements outside the Word namespace are transparent: their children are walked in place,
        // which includes markup-compatibility Choice content.
        if (!isWordNamespace(uri)) {
            // Alternate content carries the same text twice; the choice is enough.
            if (name == "Fallback" && uri.endsWith("/markup-compatibility/2006"))
                return true;
            return walkChildren(element, out, depth);
        }
        if (name == "t") {
            xmlChar *content = xmlNodeGetContent(element);
            out += QString::fromUtf8(reinterpret_cast<const char *>(content));
            xmlFree(content);
            return true;
        }
        if (name == "tab") {
            out += QLatin1Char('\t');
            return true;
        }
        if (name == "br" || name == "cr") {
            out += QLatin1Char('\n');
            return true;
        }
        if (name == "noBreakHyphen") {
            out += QLatin1Char('-');
            return true;
        }
        // Properties (tab stops are "tab" elements too), deleted text and field codes.
        if (name.endsWith("Pr") || name == "tblGrid" || name == "delText" || name == "instrText" ||
            name == "del" || name == "moveFrom" || name == "delInstrText")
            return true;
        // The line feed follows the children, so an empty paragraph still yields one.
        if (name == "p") {
            if (!walkChildren(element, out, depth))
                return false;
            out += QLatin1Char('\n');
            return true;
        }
        // Each Word cell is walked into its own string and loses one final line feed. Cells "A\n"
        // and "B\nC\n" give "A\tB\nC\n". Other children go straight to out through walkElement, so
        // any text they carry lands ahead of the row.
        if (name == "tr") {
            QStringList cells;
            for (const xmlNode *child = element->children; child; child = child->next) {
                if (child->type != XML_ELEMENT_NODE)
                    continue;
                if (localName(child) == "tc" && isWordNamespace(namespaceUri(child))) {
                    QString cell;
                    // depth + 1 puts the cell at the level walkElement would have given it.
                    if (!walkChildren(child, cell, depth + 1))
                        return false;
                    if (cell.endsWith(QLatin1Char('\n')))
                        cell.chop(1);
                    cells.append(cell);
                } else if (!walkElement(child, out, depth + 1)) {
                    return false;
                }
            }
            out += cells.join(QLatin1Char('\t'));
            out += QLatin1Char('\n');
            return true;
        }
        return walkChildren(element, out, depth);
    }

    const DocumentLimits &m_limits;
    QString m_error;
};

} // namespace

TextResult DocxReader::read(const QByteArray &bytes, const DocumentLimits &limits)
{
    // Bytes with no end record fail here.
    const std::optional<quint64> entries = zipEntryCount(bytes);
    if (!entries)
        return TextResult::failure(QStringLiteral("not a zip archive"));
    if (*entries > quint64(limits.maxZipEntries))
        return TextResult::failure(QStringLiteral("too many archive entries"));

    const auto input = GsfSupport::memoryInput(bytes);
    if (!input)
        return TextResult::failure(QStringLiteral("cannot open archive"));
    GError *error = nullptr;
    GsfSupport::Ptr<GsfInfile> zip(gsf_infile_zip_new(input.get(), &error));
    // The GError is discarded; only a null archive means failure.
    if (error)
        g_error_free(error);
    if (!zip)
        return TextResult::failure(QStringLiteral("damaged zip archive"));

    // Never empty, because of the fallback path.
    const QByteArray partPath = mainDocumentPart(zip.get(), limits);
    const auto part = GsfSupport::child(zip.get(), partPath);
    if (!part)
        return TextResult::failure(QStringLiteral("no main document part"));
    // The size libgsf reports for the member is checked before inflation, and the same limit is
    // passed to readAll.
    if (gsf_input_size(part.get()) > limits.maxUncompressedSize)
        return TextResult::failure(QStringLiteral("main document part too large"));
    const auto xml = GsfSupport::readAll(part.get(), limits.maxUncompressedSize);
    if (!xml)
        return TextResult::failure(QStringLiteral("cannot inflate main document part"));

    const XmlDocPtr doc = parseXml(*xml, "document.xml");
    const xmlNode *root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!root)
        return TextResult::failure(QStringLiteral("main document part is not well-formed XML"));
    // Only the root's local name is checked, not its namespace.
    if (localName(root) != "document")
        return TextResult::failure(QStringLiteral("main document part is not a Word document"));

    BodyWalker walker(limits);
    QString text;
    if (!walker.walkChildren(root, text, 0))
        return TextResult::failure(walker.error());
    return TextResult::success(std::move(text));
}

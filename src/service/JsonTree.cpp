/*
 * Parses a JSON answer in one pass into a flat vector of nodes, where node 0 is the root and each
 * container links its children through first, last and nextSibling indices. parse resets the
 * state, then parseValue recurses, with parseString, parseNumber and parseLiteral all advancing
 * the shared cursor m_pos over m_data. Strings are not copied: they are kept as byte ranges with
 * an escape flag. decodeString turns a range into a QString only when a Ref asks for it through
 * toString, member or toJsonValue. The nodes point into the parsed bytes, so those bytes must
 * outlive the tree.
 */
#include "service/JsonTree.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

bool JsonTree::parse(const QByteArray &json)
{
    m_nodes.clear();
    // Sizes and offsets are stored as 32-bit values and 0xFFFFFFFF marks a missing index, so input
    // that large is refused before m_size would be cut short.
    if (json.size() >= qsizetype(none))
        return false;
    m_data = json.constData();
    m_size = std::uint32_t(json.size());
    m_pos = 0;
    // Guesses one node per eight bytes plus one, capped at maxValues; a 1000-byte answer reserves
    // 126 nodes. The vector can still grow past this, which is why parseValue takes node
    // references again after each recursive call.
    m_nodes.reserve(std::min<std::size_t>(std::size_t(m_size / 8) + 1, maxValues));
    // Slot 0 is the root, which parseValue(0, 0) fills in.
    m_nodes.emplace_back();
    skipSpace();
    if (!parseValue(0, 0)) {
        // Clearing the nodes on failure makes root() return an invalid Ref.
        m_nodes.clear();
        return false;
    }
    skipSpace();
    // Text after the value, as in "{} x", makes the whole input invalid.
    if (m_pos != m_size) {
        m_nodes.clear();
        return false;
    }
    return true;
}

std::size_t JsonTree::maxNodeBytes()
{
    return std::size_t(maxValues) * sizeof(Node);
}

void JsonTree::skipSpace()
{
    while (m_pos < m_size) {
        const char c = m_data[m_pos];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return;
        ++m_pos;
    }
}

bool JsonTree::parseLiteral(const char *word)
{
    const std::size_t length = std::strlen(word);
    // m_pos never passes m_size, so the subtraction cannot wrap; it checks that enough bytes
    // remain before the compare, so "tru" at the end fails.
    if (m_size - m_pos < length || std::memcmp(m_data + m_pos, word, length) != 0)
        return false;
    m_pos += std::uint32_t(length);
    return true;
}

bool JsonTree::parseValue(std::uint32_t index, int depth)
{
    // A value expected at the end of input, as in "[1,", fails here.
    if (m_pos >= m_size)
        return false;
    const char c = m_data[m_pos];
    switch (c) {
    case '{':
    case '[': {
        // The root is at depth 0 and each container passes depth + 1 to its children, so 256
        // nested brackets parse and the 257th fails.
        if (depth >= maxDepth)
            return false;
        const bool object = c == '{';
        m_nodes[index].type = object ? Type::Object : Type::Array;
        ++m_pos;
        skipSpace();
        const char close = object ? '}' : ']';
        // An empty "{}" or "[]" keeps count 0, and first and last stay none.
        if (m_pos < m_size && m_data[m_pos] == close) {
            ++m_pos;
            return true;
        }
        while (true) {
            const auto child = std::uint32_t(m_nodes.size());
            // The cap counts every node, the root included, so the total never exceeds maxValues.
            if (child >= maxValues)
                return false;
            // The child's slot is added before the child is parsed, so its own children take later
            // indices; siblings are therefore not contiguous and are reached only through
            // nextSibling.
            m_nodes.emplace_back();
            if (object) {
                // Object keys must be strings; the key's range and escape flag are stored on the
                // member's own node.
                if (m_pos >= m_size || m_data[m_pos] != '"')
                    return false;
                std::uint32_t begin = 0, length = 0;
                bool escaped = false;
                if (!parseString(begin, length, escaped))
                    return false;
                m_nodes[child].keyBegin = begin;
                m_nodes[child].keyLength = length;
                m_nodes[child].keyEscaped = escaped;
                skipSpace();
                if (m_pos >= m_size || m_data[m_pos] != ':')
                    return false;
                ++m_pos;
                skipSpace();
            }
            if (!parseValue(child, depth + 1))
                return false;
            // Taken only now, because the recursive call may have grown m_nodes and moved every
            // node.
            Node &parent = m_nodes[index];
            // Appending through last keeps the children in source order without walking the list.
            if (parent.last == none)
                parent.first = child;
            else
                m_nodes[parent.last].nextSibling = child;
            parent.last = child;
            ++parent.count;
            skipSpace();
            if (m_pos >= m_size)
                return false;
            if (m_data[m_pos] == ',') {
                ++m_pos;
                skipSpace();
                continue;
            }
            if (m_data[m_pos] == close) {
                ++m_pos;
                return true;
            }
            // Anything but a comma or the closing bracket fails. A trailing comma also fails: in
            // "[1,]" the loop calls parseValue on ']', which parseNumber rejects.
            return false;
        }
    }
    case '"': {
        std::uint32_t begin = 0, length = 0;
        bool escaped = false;
        if (!parseString(begin, length, escaped))
            return false;
        Node &node = m_nodes[index];
        node.type = Type::String;
        node.begin = begin;
        node.length = length;
        node.escaped = escaped;
        return true;
    }
    // The type is set before the literal is checked, but a failed check fails the whole parse;
    // "false" leaves integer at 0, so toBool gives false.
    case 't':
        m_nodes[index].type = Type::Bool;
        m_nodes[index].integer = 1;
        return parseLiteral("true");
    case 'f':
        m_nodes[index].type = Type::Bool;
        return parseLiteral("false");
    case 'n':
        // "null" leaves the node at its default Null type.
        return parseLiteral("null");
    // Anything else must be a number, and parseNumber rejects any other first character.
    default:
        return parseNumber(m_nodes[index]);
    }
}

bool JsonTree::parseString(std::uint32_t &begin, std::uint32_t &length, bool &escaped)
{
    // Both callers have already checked that the opening quote is here.
    ++m_pos; // opening quote
    begin = m_pos;
    escaped = false;
    while (m_pos < m_size) {
        const char c = m_data[m_pos];
        if (c == '"') {
            // The length counts the raw bytes between the quotes, escapes still in place.
            length = m_pos - begin;
            ++m_pos;
            return true;
        }
        // JSON requires control characters below 0x20 to be escaped, so a raw one fails.
        if (static_cast<unsigned char>(c) < 0x20)
            return false;
        if (c == '\\') {
            escaped = true;
            // Escapes are only checked here; decodeString later depends on this check for the
            // bytes it reads after each backslash.
            if (++m_pos >= m_size)
                return false;
            switch (m_data[m_pos]) {
            case '"':
            case '\\':
            case '/':
            case 'b':
            case 'f':
            case 'n':
            case 'r':
            case 't':
                break;
            case 'u':
                // From the 'u' there must be at least five bytes: the 'u' and four hex digits.
                if (m_size - m_pos < 5)
                    return false;
                for (int i = 1; i <= 4; ++i) {
                    if (hexValue(m_data[m_pos + i]) < 0)
                        return false;
                }
                // This moves onto the last hex digit, and the shared ++m_pos below steps past it.
                m_pos += 4;
                break;
            default:
                return false;
            }
        }
        ++m_pos;
    }
    // Input that ends before the closing quote fails.
    return false;
}

bool JsonTree::parseNumber(Node &node)
{
    const std::uint32_t start = m_pos;
    if (m_pos < m_size && m_data[m_pos] == '-')
        ++m_pos;
    if (m_pos >= m_size)
        return false;
    // A leading zero stands alone, so "01" reads as 0 and the caller then fails on the "1"; a lone
    // "-" or a leading "+" fails.
    if (m_data[m_pos] == '0') {
        ++m_pos;
    } else if (m_data[m_pos] >= '1' && m_data[m_pos] <= '9') {
        while (m_pos < m_size && m_data[m_pos] >= '0' && m_data[m_pos] <= '9')
            ++m_pos;
    } else {
        return false;
    }
    bool integral = true;
    if (m_pos < m_size && m_data[m_pos] == '.') {
        integral = false;
        ++m_pos;
        const std::uint32_t digits = m_pos;
        while (m_pos < m_size && m_data[m_pos] >= '0' && m_data[m_pos] <= '9')
            ++m_pos;
        // A fraction needs at least one digit, so "1." fails.
        if (m_pos == digits)
            return false;
    }
    if (m_pos < m_size && (m_data[m_pos] == 'e' || m_data[m_pos] == 'E')) {
        integral = false;
        ++m_pos;
        if (m_pos < m_size && (m_data[m_pos] == '+' || m_data[m_pos] == '-'))
            ++m_pos;
        const std::uint32_t digits = m_pos;
        while (m_pos < m_size && m_data[m_pos] >= '0' && m_data[m_pos] <= '9')
            ++m_pos;
        // An exponent needs digits, so "1e" and "1e+" fail.
        if (m_pos == digits)
            return false;
    }
    const char *first = m_data + start;
    const char *last = m_data + m_pos;
    // If a whole number overflows qint64, as 9223372036854775808 does, from_chars reports an error
    // and the text is read again as a double below.
    if (integral) {
        qint64 value = 0;
        const auto [end, error] = std::from_chars(first, last, value);
        if (error == std::errc() && end == last) {
            node.type = Type::Integer;
            node.integer = value;
            return true;
        }
    }
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // "1e400" becomes HUGE_VAL and "-1e-400" becomes negative zero.
    if (error == std::errc::result_out_of_range) {
        // Saturate: a negative exponent underflows to zero, anything else overflows.
        const std::string_view text(first, std::size_t(last - first));
        const std::size_t e = text.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-';
        value = tiny ? 0.0 : HUGE_VAL;
        if (*first == '-')
            value = -value;
    } else if (error != std::errc() || end != last) {
        return false;
    }
    node.type = Type::Double;
    node.number = value;
    return true;
}

QString JsonTree::decodeString(const char *data, std::uint32_t length, bool escaped)
{
    if (!escaped)
        return QString::fromUtf8(data, qsizetype(length));
    QString out;
    out.reserve(qsizetype(length));
    std::uint32_t runStart = 0;
    std::uint32_t i = 0;
    auto flush = [&](std::uint32_t end) {
        if (end > runStart)
            out += QString::fromUtf8(data + runStart, qsizetype(end - runStart));
    };
    while (i < length) {
        if (data[i] != '\\') {
            ++i;
            continue;
        }
        flush(i);
        const char kind = data[i + 1];
        // Skips the backslash and its letter; for "a\nb" the run "a" is flushed, a newline is
        // appended, and the final flush adds "b".
        i += 2;
        switch (kind) {
        case 'b':
            out += QChar(u'\b');
            break;
        case 'f':
            out += QChar(u'\f');
            break;
        case 'n':
            out += QChar(u'\n');
            break;
        case 'r':
            out += QChar(u'\r');
            break;
        case 't':
            out += QChar(u'\t');
            break;
        case 'u': {
            char16_t unit = 0;
            for (int k = 0; k < 4; ++k)
                unit = char16_t(unit * 16 + hexValue(data[i + k]));
            i += 4;
            out += QChar(unit);
            break;
        }
        default: // '"', '\\', '/'
            out += QLatin1Char(kind);
            break;
        }
        // The next run of plain bytes starts right after the escape.
        runStart = i;
    }
    flush(length);
    return out;
}

// Reads from the original bytes; a node that is not a string has length 0 and gives an empty
// string.
QString JsonTree::Ref::toString() const
{
    const Node &n = node();
    return decodeString(m_tree->m_data + n.begin, n.length, n.escaped);
}

JsonTree::Ref JsonTree::Ref::member(const char *key) const
{
    // The last of duplicate keys wins, as in Qt's reader.
    const std::size_t keyLength = std::strlen(key);
    Ref found;
    for (std::uint32_t child = node().first; child != none; child = m_tree->m_nodes[child].nextSibling) {
        const Node &n = m_tree->m_nodes[child];
        if (!n.keyEscaped) {
            if (n.keyLength == keyLength && std::memcmp(m_tree->m_data + n.keyBegin, key, keyLength) == 0)
                found = Ref(m_tree, child);
        } else if (decodeString(m_tree->m_data + n.keyBegin, n.keyLength, true) == QLatin1String(key)) {
            found = Ref(m_tree, child);
        }
    }
    return found;
}

JsonTree::Ref JsonTree::Ref::firstChild() const
{
    const std::uint32_t first = node().first;
    // An invalid Ref at the end of the list is what ends the callers' child loops.
    return first == none ? Ref() : Ref(m_tree, first);
}

JsonTree::Ref JsonTree::Ref::next() const
{
    const std::uint32_t sibling = node().nextSibling;
    return sibling == none ? Ref() : Ref(m_tree, sibling);
}

// Rebuilds a Qt value recursively; QJsonObject::insert replaces an earlier key, so repeated keys
// end with the last value, as in member.
QJsonValue JsonTree::Ref::toJsonValue() const
{
    switch (type()) {
    case Type::Null:
        return QJsonValue::Null;
    case Type::Bool:
        return toBool();
    case Type::Integer:
        return toInteger();
    case Type::Double:
        return toDouble();
    case Type::String:
        return toString();
    case Type::Array: {
        QJsonArray array;
        for (Ref child = firstChild(); child.isValid(); child = child.next())
            array.append(child.toJsonValue());
        return array;
    }
    case Type::Object: {
        QJsonObject object;
        for (Ref child = firstChild(); child.isValid(); child = child.next()) {
            const Node &n = m_tree->m_nodes[child.m_index];
            const QString key = decodeString(m_tree->m_data + n.keyBegin, n.keyLength, n.keyEscaped);
            object.insert(key, child.toJsonValue());
        }
        return object;
    }
    }
    return {};
}

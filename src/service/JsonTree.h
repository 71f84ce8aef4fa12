#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <cstdint>
#include <vector>

// A compact, read-only JSON tree over the answer's bytes, built for mapping records:
// one pass, no per-value allocation, strings decoded only when a field asks for
// them. Strict JSON (RFC 8259). Answers are untrusted, so the work is bounded: nesting
// deeper than maxDepth and more than maxValues values are refused (a 16 MB answer of
// tiny values would otherwise take hundreds of MB of nodes).
class JsonTree final {
public:
    static constexpr int maxDepth = 256;
    static constexpr std::uint32_t maxValues = 1u << 20;
    // The most memory the nodes of one tree take.
    static std::size_t maxNodeBytes();

    enum class Type : std::uint8_t { Null, Bool, Integer, Double, String, Array, Object };

private:
    static constexpr std::uint32_t none = 0xFFFFFFFF;
    struct Node {
        Type type = Type::Null;
        bool escaped = false;                // string value holds escapes
        bool keyEscaped = false;             // member key holds escapes
        std::uint32_t begin = 0, length = 0; // string value bytes (without quotes)
        std::uint32_t keyBegin = 0, keyLength = 0;
        std::uint32_t first = none, last = none, nextSibling = none, count = 0;
        qint64 integer = 0;
        double number = 0;
    };

public:
    class Ref {
    public:
        Ref() = default;
        bool isValid() const { return m_tree != nullptr; }
        Type type() const { return node().type; }
        bool isNull() const { return type() == Type::Null; }
        bool isBool() const { return type() == Type::Bool; }
        bool isNumber() const { return type() == Type::Integer || type() == Type::Double; }
        bool isInteger() const { return type() == Type::Integer; }
        bool isString() const { return type() == Type::String; }
        bool isArray() const { return type() == Type::Array; }
        bool isObject() const { return type() == Type::Object; }

        bool toBool() const { return node().integer != 0; }
        qint64 toInteger() const { return node().integer; }
        double toDouble() const
        {
            return node().type == Type::Integer ? double(node().integer) : node().number;
        }
        QString toString() const;

        // The member of an object with this key (the last, if repeated); invalid when missing.
        Ref member(const char *key) const;
        // Children of an array or object, in order.
        Ref firstChild() const;
        Ref next() const;
        int childCount() const { return int(node().count); }

        QJsonValue toJsonValue() const;

    private:
        friend class JsonTree;
        Ref(const JsonTree *tree, std::uint32_t index) : m_tree(tree), m_index(index) {}
        const Node &node() const { return m_tree->m_nodes[m_index]; }

        const JsonTree *m_tree = nullptr;
        std::uint32_t m_index = 0;
    };

    // Parses `json`, which must outlive the tree. False for anything that is not one
    // complete JSON value.
    bool parse(const QByteArray &json);
    Ref root() const { return m_nodes.empty() ? Ref() : Ref(this, 0); }

private:
    bool parseValue(std::uint32_t index, int depth);
    bool parseString(std::uint32_t &begin, std::uint32_t &length, bool &escaped);
    bool parseNumber(Node &node);
    bool parseLiteral(const char *word);
    void skipSpace();
    static QString decodeString(const char *data, std::uint32_t length, bool escaped);

    const char *m_data = nullptr;
    std::uint32_t m_size = 0;
    std::uint32_t m_pos = 0;
    std::vector<Node> m_nodes;
};

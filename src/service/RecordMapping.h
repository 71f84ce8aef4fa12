#pragma once

#include "service/JsonTree.h"

#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cmath>
#include <optional>
#include <tuple>

// Builds plain record structs from JSON objects (read through JsonTree, which keeps
// large answers fast to map). Each record type specialises
// RecordSchema with its field table:
//
//     template <> struct RecordSchema<GenerateTitleModel> {
//         static constexpr const char *requiredKey = nullptr;   // or "data"
//         static constexpr bool requiredNonNull = false;        // null counts as present
//         static constexpr auto fields = std::make_tuple(
//             recordField("code", &GenerateTitleModel::code),
//             recordField("title", &GenerateTitleModel::title));
//     };
//
// Every field is a std::optional and stays empty when its key is missing, null or of
// another JSON type. Integers refuse strings and fractions, numbers are read as the
// member's float type, strings refuse numbers. A nested record that fails leaves its
// field empty; an array keeps the elements that map and drops the others, in order;
// a value that is not an array leaves the field empty.
template <typename Record> struct RecordSchema;

template <typename Record, typename Value> struct RecordField {
    const char *key;
    std::optional<Value> Record::*member;
};

template <typename Record, typename Value>
constexpr RecordField<Record, Value> recordField(const char *key, std::optional<Value> Record::*member)
{
    return {key, member};
}

template <typename T>
concept MappedRecord = requires
{
    RecordSchema<T>::fields;
};

namespace RecordMapping {

using Value = JsonTree::Ref;

inline bool read(const Value &value, qint64 &out)
{
    if (value.isInteger()) {
        out = value.toInteger();
        return true;
    }
    // A whole number written with a fraction or exponent (3.0, 1e3) still counts.
    if (value.type() != JsonTree::Type::Double)
        return false;
    const double number = value.toDouble();
    if (!(number >= -9223372036854775808.0 && number < 9223372036854775808.0) || std::trunc(number) != number)
        return false;
    out = qint64(number);
    return true;
}

inline bool read(const Value &value, float &out)
{
    if (!value.isNumber())
        return false;
    out = static_cast<float>(value.toDouble());
    return true;
}

inline bool read(const Value &value, double &out)
{
    if (!value.isNumber())
        return false;
    out = value.toDouble();
    return true;
}

inline bool read(const Value &value, bool &out)
{
    if (!value.isBool())
        return false;
    out = value.toBool();
    return true;
}

inline bool read(const Value &value, QString &out)
{
    if (!value.isString())
        return false;
    out = value.toString();
    return true;
}

// Arrays of strings keep the strings and drop the rest.
inline bool read(const Value &value, QStringList &out)
{
    if (!value.isArray())
        return false;
    out.clear();
    out.reserve(value.childCount());
    for (Value element = value.firstChild(); element.isValid(); element = element.next()) {
        if (element.isString())
            out.append(element.toString());
    }
    return true;
}

// Arrays of raw arrays (passages whose first element is an object) keep the arrays.
inline bool read(const Value &value, QList<QJsonArray> &out)
{
    if (!value.isArray())
        return false;
    out.clear();
    out.reserve(value.childCount());
    for (Value element = value.firstChild(); element.isValid(); element = element.next()) {
        if (element.isArray())
            out.append(element.toJsonValue().toArray());
    }
    return true;
}

template <MappedRecord Record> std::optional<Record> fromObject(const Value &object);

template <MappedRecord Record> bool read(const Value &value, Record &out)
{
    if (!value.isObject())
        return false;
    std::optional<Record> record = fromObject<Record>(value);
    if (!record)
        return false;
    out = std::move(*record);
    return true;
}

template <MappedRecord Record> bool read(const Value &value, QList<Record> &out)
{
    if (!value.isArray())
        return false;
    out.clear();
    out.reserve(value.childCount());
    for (Value element = value.firstChild(); element.isValid(); element = element.next()) {
        if (!element.isObject())
            continue;
        if (std::optional<Record> record = fromObject<Record>(element))
            out.append(std::move(*record));
    }
    return true;
}

template <MappedRecord Record> std::optional<Record> fromObject(const Value &object)
{
    using Schema = RecordSchema<Record>;
    if (!object.isValid() || !object.isObject())
        return std::nullopt;
    if constexpr (Schema::requiredKey != nullptr) {
        const Value found = object.member(Schema::requiredKey);
        if (!found.isValid())
            return std::nullopt;
        if (Schema::requiredNonNull && found.isNull())
            return std::nullopt;
    }
    Record record;
    std::apply(
        [&](const auto &...field) {
            auto one = [&](const auto &f) {
                const Value value = object.member(f.key);
                if (!value.isValid() || value.isNull())
                    return;
                typename std::remove_reference_t<decltype(record.*(f.member))>::value_type parsed{};
                if (read(value, parsed))
                    record.*(f.member) = std::move(parsed);
            };
            (one(field), ...);
        },
        Schema::fields);
    return record;
}

// Parses JSON text and maps its top-level object; nothing for text that is not a
// JSON object (or nests deeper than JsonTree::maxDepth) or for a record that fails.
template <MappedRecord Record> std::optional<Record> fromJson(const QByteArray &json)
{
    JsonTree tree;
    if (!tree.parse(json))
        return std::nullopt;
    return fromObject<Record>(tree.root());
}

} // namespace RecordMapping

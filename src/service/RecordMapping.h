#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <tuple>

// Builds plain record structs from JSON objects. Each record type specialises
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

// The largest nesting QJsonDocument accepts is its own limit; answers are parsed once
// and mapped from the tree, so mapping depth follows the record types, not the input.

inline bool read(const QJsonValue &value, qint64 &out)
{
    if (!value.isDouble())
        return false;
    // toInteger() answers the default for fractions and out-of-range values; two
    // different defaults tell those apart from a real value.
    const qint64 a = value.toInteger(0);
    const qint64 b = value.toInteger(1);
    if (a != b)
        return false;
    out = a;
    return true;
}

inline bool read(const QJsonValue &value, float &out)
{
    if (!value.isDouble())
        return false;
    out = static_cast<float>(value.toDouble());
    return true;
}

inline bool read(const QJsonValue &value, double &out)
{
    if (!value.isDouble())
        return false;
    out = value.toDouble();
    return true;
}

inline bool read(const QJsonValue &value, bool &out)
{
    if (!value.isBool())
        return false;
    out = value.toBool();
    return true;
}

inline bool read(const QJsonValue &value, QString &out)
{
    if (!value.isString())
        return false;
    out = value.toString();
    return true;
}

// Arrays of strings keep the strings and drop the rest.
inline bool read(const QJsonValue &value, QStringList &out)
{
    if (!value.isArray())
        return false;
    const QJsonArray array = value.toArray();
    out.clear();
    out.reserve(array.size());
    for (const QJsonValue &element : array) {
        if (element.isString())
            out.append(element.toString());
    }
    return true;
}

// Arrays of raw arrays (passages whose first element is an object) keep the arrays.
inline bool read(const QJsonValue &value, QList<QJsonArray> &out)
{
    if (!value.isArray())
        return false;
    const QJsonArray array = value.toArray();
    out.clear();
    out.reserve(array.size());
    for (const QJsonValue &element : array) {
        if (element.isArray())
            out.append(element.toArray());
    }
    return true;
}

template <MappedRecord Record> std::optional<Record> fromObject(const QJsonObject &object);

template <MappedRecord Record> bool read(const QJsonValue &value, Record &out)
{
    if (!value.isObject())
        return false;
    std::optional<Record> record = fromObject<Record>(value.toObject());
    if (!record)
        return false;
    out = std::move(*record);
    return true;
}

template <MappedRecord Record> bool read(const QJsonValue &value, QList<Record> &out)
{
    if (!value.isArray())
        return false;
    const QJsonArray array = value.toArray();
    out.clear();
    out.reserve(array.size());
    for (const QJsonValue &element : array) {
        if (!element.isObject())
            continue;
        if (std::optional<Record> record = fromObject<Record>(element.toObject()))
            out.append(std::move(*record));
    }
    return true;
}

template <MappedRecord Record> std::optional<Record> fromObject(const QJsonObject &object)
{
    using Schema = RecordSchema<Record>;
    if constexpr (Schema::requiredKey != nullptr) {
        const auto found = object.constFind(QLatin1String(Schema::requiredKey));
        if (found == object.constEnd())
            return std::nullopt;
        if (Schema::requiredNonNull && found.value().isNull())
            return std::nullopt;
    }
    Record record;
    std::apply(
        [&](const auto &...field) {
            auto one = [&](const auto &f) {
                const QJsonValue value = object.value(QLatin1String(f.key));
                if (value.isUndefined() || value.isNull())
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
// JSON object or for a record that fails.
template <MappedRecord Record> std::optional<Record> fromJson(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return fromObject<Record>(document.object());
}

} // namespace RecordMapping

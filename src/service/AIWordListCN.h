/*
 * Maps the keyword call's answer into typed records. AIWordListCN holds the status code and a list
 * in "data", and each list element is read into an AIWordModelCN whose members carry the same
 * names as its JSON keys. Every member is optional, so a word entry lacking a key keeps that
 * member empty.
 */
#pragma once

#include "service/RecordMapping.h"

// One analysed word.
struct AIWordModelCN {
    std::optional<QStringList> loc_details;
    std::optional<qint64> byte_offset;
    std::optional<QString> uri;
    std::optional<QString> pos;
    std::optional<QString> ne;
    std::optional<QString> item;
    std::optional<QStringList> basic_words;
    std::optional<qint64> byte_length;
    std::optional<QString> formal;
};

// requiredKey is null, so unlike CreativeListModel no key decides whether an element is kept.
template <> struct RecordSchema<AIWordModelCN> {
    static constexpr const char *requiredKey = nullptr;
    static constexpr bool requiredNonNull = false;
    static constexpr auto fields = std::make_tuple(
        recordField("loc_details", &AIWordModelCN::loc_details),
        recordField("byte_offset", &AIWordModelCN::byte_offset), recordField("uri", &AIWordModelCN::uri),
        recordField("pos", &AIWordModelCN::pos), recordField("ne", &AIWordModelCN::ne),
        recordField("item", &AIWordModelCN::item), recordField("basic_words", &AIWordModelCN::basic_words),
        recordField("byte_length", &AIWordModelCN::byte_length),
        recordField("formal", &AIWordModelCN::formal));
};

// Answer of the keyword call. Fails without the key "data".
struct AIWordListCN {
    std::optional<qint64> code;
    std::optional<QList<AIWordModelCN>> data;
};

template <> struct RecordSchema<AIWordListCN> {
    static constexpr const char *requiredKey = "data";
    static constexpr bool requiredNonNull = false;
    static constexpr auto fields =
        std::make_tuple(recordField("code", &AIWordListCN::code), recordField("data", &AIWordListCN::data));
};

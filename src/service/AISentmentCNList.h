/*
 * Maps the Chinese sentiment answer under the type names AISentmentCNList and AISentmentCNModel.
 * RecordMapping fills the outer record's code and data, then the probabilities and sentiment value
 * of the inner object, using the JSON key each RecordSchema names for every member. All members
 * are optional, so absent keys leave them empty.
 */
#pragma once

#include "service/RecordMapping.h"

// Chinese sentiment values.
struct AISentmentCNModel {
    std::optional<float> positive_prob;
    std::optional<float> confidence;
    std::optional<float> negative_prob;
    std::optional<float> sentiment;
};

template <> struct RecordSchema<AISentmentCNModel> {
    static constexpr const char *requiredKey = nullptr;
    static constexpr bool requiredNonNull = false;
    static constexpr auto fields =
        std::make_tuple(recordField("positive_prob", &AISentmentCNModel::positive_prob),
                        recordField("confidence", &AISentmentCNModel::confidence),
                        recordField("negative_prob", &AISentmentCNModel::negative_prob),
                        recordField("sentiment", &AISentmentCNModel::sentiment));
};

// Answer of the Chinese sentiment call. Fails without the key "data".
struct AISentmentCNList {
    std::optional<qint64> code;
    std::optional<AISentmentCNModel> data;
};

// Only the outer record demands a key; the inner schema's requiredKey is null.
template <> struct RecordSchema<AISentmentCNList> {
    static constexpr const char *requiredKey = "data";
    static constexpr bool requiredNonNull = false;
    static constexpr auto fields = std::make_tuple(recordField("code", &AISentmentCNList::code),
                                                   recordField("data", &AISentmentCNList::data));
};

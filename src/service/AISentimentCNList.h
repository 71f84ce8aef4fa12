/*
 * Maps the JSON answer of the Chinese sentiment call into typed records. RecordMapping reads the
 * outer object into AISentimentCNList and its "data" object into AISentimentCNModel, and each
 * RecordSchema pairs a JSON key with the member that receives it. Every member is optional, so a
 * key the answer leaves out stays empty.
 */
#pragma once

#include "service/RecordMapping.h"

// Chinese sentiment values.
struct AISentimentCNModel {
    std::optional<float> positive_prob;
    std::optional<float> confidence;
    std::optional<float> negative_prob;
    std::optional<float> sentiment;
};

// requiredKey is null here, so no key of the inner object is demanded.
template <> struct RecordSchema<AISentimentCNModel> {
    static constexpr const char *requiredKey = nullptr;
    static constexpr bool requiredNonNull = false;
    static constexpr auto fields =
        std::make_tuple(recordField("positive_prob", &AISentimentCNModel::positive_prob),
                        recordField("confidence", &AISentimentCNModel::confidence),
                        recordField("negative_prob", &AISentimentCNModel::negative_prob),
                        recordField("sentiment", &AISentimentCNModel::sentiment));
};

// Answer of the Chinese sentiment call. Fails without the key "data".
struct AISentimentCNList {
    std::optional<qint64> code;
    std::optional<AISentimentCNModel> data;
};

template <> struct RecordSchema<AISentimentCNList> {
    static constexpr const char *requiredKey = "data";
    static constexpr bool requiredNonNull = false;
    static constexpr auto fields = std::make_tuple(recordField("code", &AISentimentCNList::code),
                                                   recordField("data", &AISentimentCNList::data));
};

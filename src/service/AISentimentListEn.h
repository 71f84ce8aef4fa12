/*
 * Maps the English sentiment answer into typed records. The outer object becomes
 * AISentimentListEn, and its "data" object becomes AISentimentModelEN with the neutral, positive
 * and negative shares; each RecordSchema ties a JSON key to its member. Members are optional, so
 * keys the answer omits stay empty.
 */
#pragma once

#include "service/RecordMapping.h"

// English sentiment shares.
struct AISentimentModelEN {
    std::optional<float> neutral;
    std::optional<float> positive;
    std::optional<float> negative;
};

template <> struct RecordSchema<AISentimentModelEN> {
    static constexpr const char *requiredKey = nullptr;
    static constexpr bool requiredNonNull = false;
    static constexpr auto fields = std::make_tuple(recordField("neutral", &AISentimentModelEN::neutral),
                                                   recordField("positive", &AISentimentModelEN::positive),
                                                   recordField("negative", &AISentimentModelEN::negative));
};

// Answer of the English sentiment call. Fails without the key "data".
struct AISentimentListEn {
    // DecodeLadder::decode compares this with 200 while its checkCode is true; a missing code
    // reads as 0 and fails.
    std::optional<qint64> code;
    std::optional<AISentimentModelEN> data;
};

template <> struct RecordSchema<AISentimentListEn> {
    static constexpr const char *requiredKey = "data";
    static constexpr bool requiredNonNull = false;
    static constexpr auto fields = std::make_tuple(recordField("code", &AISentimentListEn::code),
                                                   recordField("data", &AISentimentListEn::data));
};

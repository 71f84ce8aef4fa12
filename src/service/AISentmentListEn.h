/*
 * Maps the English sentiment answer under the names AISentmentListEn and AISentmentModeEN. The
 * outer code and data come from the top-level object, and the three shares come from the "data"
 * object, following the key-to-member pairs of each RecordSchema. Absent keys leave their optional
 * members empty.
 */
#pragma once

#include "service/RecordMapping.h"

// English sentiment shares.
struct AISentmentModeEN {
    std::optional<float> neutral;
    std::optional<float> positive;
    std::optional<float> negative;
};

template <> struct RecordSchema<AISentmentModeEN> {
    static constexpr const char *requiredKey = nullptr;
    static constexpr bool requiredNonNull = false;
    static constexpr auto fields = std::make_tuple(recordField("neutral", &AISentmentModeEN::neutral),
                                                   recordField("positive", &AISentmentModeEN::positive),
                                                   recordField("negative", &AISentmentModeEN::negative));
};

// Answer of the English sentiment call. Fails without the key "data".
struct AISentmentListEn {
    // DecodeLadder::decode rejects the answer unless this equals 200, when its checkCode is set.
    std::optional<qint64> code;
    std::optional<AISentmentModeEN> data;
};

template <> struct RecordSchema<AISentmentListEn> {
    static constexpr const char *requiredKey = "data";
    static constexpr bool requiredNonNull = false;
    static constexpr auto fields = std::make_tuple(recordField("code", &AISentmentListEn::code),
                                                   recordField("data", &AISentmentListEn::data));
};

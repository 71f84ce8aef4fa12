/*
 * Declares the English emotion answer, a code plus the scores under "POS", "NEG" and "NEU", and a
 * RecordSchema that maps each key to the field of the same name.
 */
#pragma once

#include "service/RecordMapping.h"

// Emotion answer for English text. Fails without the key "POS".
struct SimiModelEn {
    std::optional<qint64> code;
    std::optional<float> POS;
    std::optional<float> NEG;
    std::optional<float> NEU;
};

template <> struct RecordSchema<SimiModelEn> {
    static constexpr const char *requiredKey = "POS";
    static constexpr bool requiredNonNull = false;
    static constexpr auto fields =
        std::make_tuple(recordField("code", &SimiModelEn::code), recordField("POS", &SimiModelEn::POS),
                        recordField("NEG", &SimiModelEn::NEG), recordField("NEU", &SimiModelEn::NEU));
};

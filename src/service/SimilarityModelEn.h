/*
 * Declares an emotion answer with a code and the "POS", "NEG" and "NEU" scores, mapped key for key
 * by its RecordSchema; its shape matches SimiModelEn.
 */
#pragma once

#include "service/RecordMapping.h"

// Emotion answer for English text. Fails without the key "POS".
struct SimilarityModelEn {
    std::optional<qint64> code;
    std::optional<float> POS;
    std::optional<float> NEG;
    std::optional<float> NEU;
};

template <> struct RecordSchema<SimilarityModelEn> {
    static constexpr const char *requiredKey = "POS";
    static constexpr bool requiredNonNull = false;
    static constexpr auto fields =
        std::make_tuple(recordField("code", &SimilarityModelEn::code), recordField("POS", &SimilarityModelEn::POS),
                        recordField("NEG", &SimilarityModelEn::NEG), recordField("NEU", &SimilarityModelEn::NEU));
};

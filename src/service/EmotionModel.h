/*
 * Maps the flat emotion answer, whose values sit at the top level rather than under "data".
 * sentiment and code are read as integers and the two probabilities as floats, each optional
 * member filled from the JSON key of the same name.
 */
#pragma once

#include "service/RecordMapping.h"

// Emotion answer for Chinese text. Fails without the key "sentiment".
struct EmotionModel {
    std::optional<qint64> sentiment;
    std::optional<qint64> code;
    std::optional<float> positive_probs;
    std::optional<float> negative_probs;
};

template <> struct RecordSchema<EmotionModel> {
    static constexpr const char *requiredKey = "sentiment";
    static constexpr bool requiredNonNull = false;
    static constexpr auto fields = std::make_tuple(
        recordField("sentiment", &EmotionModel::sentiment), recordField("code", &EmotionModel::code),
        recordField("positive_probs", &EmotionModel::positive_probs),
        recordField("negative_probs", &EmotionModel::negative_probs));
};

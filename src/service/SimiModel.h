/*
 * Declares the records for the similarity call's answer: a code plus a list of web passages, each
 * with text, index, distance, similarity score and source URL. RecordSchema specializations tie
 * each JSON key to its field through recordField.
 */
#pragma once

#include "service/RecordMapping.h"

// One passage found on the web.
struct SimiDataModel {
    std::optional<QString> content;
    std::optional<qint64> index;
    std::optional<qint64> distance;
    std::optional<float> similarity;
    std::optional<QString> url;
};

template <> struct RecordSchema<SimiDataModel> {
    // Neither schema names a required key, unlike SimiModelEn's "POS".
    static constexpr const char *requiredKey = nullptr;
    static constexpr bool requiredNonNull = false;
    static constexpr auto fields = std::make_tuple(
        recordField("content", &SimiDataModel::content), recordField("index", &SimiDataModel::index),
        recordField("distance", &SimiDataModel::distance),
        recordField("similarity", &SimiDataModel::similarity), recordField("url", &SimiDataModel::url));
};

// Answer of the similarity call.
struct SimiModel {
    std::optional<qint64> code;
    std::optional<QList<SimiDataModel>> data;
};

template <> struct RecordSchema<SimiModel> {
    static constexpr const char *requiredKey = nullptr;
    static constexpr bool requiredNonNull = false;
    static constexpr auto fields =
        std::make_tuple(recordField("code", &SimiModel::code), recordField("data", &SimiModel::data));
};

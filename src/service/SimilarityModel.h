/*
 * Declares the similarity answer under the Similarity names: a code and a list of passages with
 * text, index, distance, similarity score and URL. RecordSchema specializations map each JSON key
 * to its field through recordField. The keys and field types match those in SimiModel.h.
 */
#pragma once

#include "service/RecordMapping.h"

// One passage found on the web.
struct SimilarityDataModel {
    std::optional<QString> content;
    std::optional<qint64> index;
    std::optional<qint64> distance;
    std::optional<float> similarity;
    std::optional<QString> url;
};

template <> struct RecordSchema<SimilarityDataModel> {
    // Neither schema names a required key.
    static constexpr const char *requiredKey = nullptr;
    static constexpr bool requiredNonNull = false;
    static constexpr auto fields = std::make_tuple(
        recordField("content", &SimilarityDataModel::content), recordField("index", &SimilarityDataModel::index),
        recordField("distance", &SimilarityDataModel::distance),
        recordField("similarity", &SimilarityDataModel::similarity), recordField("url", &SimilarityDataModel::url));
};

// Answer of the similarity call.
struct SimilarityModel {
    std::optional<qint64> code;
    std::optional<QList<SimilarityDataModel>> data;
};

template <> struct RecordSchema<SimilarityModel> {
    static constexpr const char *requiredKey = nullptr;
    static constexpr bool requiredNonNull = false;
    static constexpr auto fields =
        std::make_tuple(recordField("code", &SimilarityModel::code), recordField("data", &SimilarityModel::data));
};

#pragma once

#include "service/RecordMapping.h"

// One article of the content site; an element without a non-null "post_id" is dropped.
struct PostAPIModel {
    std::optional<QString> id;        // "post_id"
    std::optional<QString> name;      // "title"
    std::optional<QString> url_image; // "imageUrl"
    std::optional<QString> res;
    std::optional<double> limit;
    std::optional<QString> post_status;
    std::optional<QString> postUrl;
};

template <> struct RecordSchema<PostAPIModel> {
    static constexpr const char *requiredKey = "post_id";
    static constexpr bool requiredNonNull = true;
    static constexpr auto fields = std::make_tuple(
        recordField("post_id", &PostAPIModel::id), recordField("title", &PostAPIModel::name),
        recordField("imageUrl", &PostAPIModel::url_image), recordField("res", &PostAPIModel::res),
        recordField("limit", &PostAPIModel::limit), recordField("post_status", &PostAPIModel::post_status),
        recordField("postUrl", &PostAPIModel::postUrl));
};

// Article list answer; needs a non-null "app".
struct PostArrayModel {
    std::optional<QList<PostAPIModel>> category; // "app"
};

template <> struct RecordSchema<PostArrayModel> {
    static constexpr const char *requiredKey = "app";
    static constexpr bool requiredNonNull = true;
    static constexpr auto fields = std::make_tuple(recordField("app", &PostArrayModel::category));
};

/*
 * Maps the template list answer of the content site. The "app" array becomes
 * CreativeArrayModel::category, and each element becomes a CreativeListModel whose members take
 * their values from the JSON keys named in its schema, several of them under other names. Both
 * schemas set requiredNonNull, so the required key must carry a non-null value, not merely be
 * present.
 */
#pragma once

#include "service/RecordMapping.h"

// One template of the content site; an element without a non-null "post_id" is dropped.
struct CreativeListModel {
    std::optional<QString> id;        // "post_id"
    std::optional<QString> name;      // "title"
    std::optional<QString> url_image; // "imageUrl"
    std::optional<QString> res;
    // limit is read as a double, the only numeric member.
    std::optional<double> limit;
    std::optional<QString> post_status;
    std::optional<QString> postUrl;
};

template <> struct RecordSchema<CreativeListModel> {
    static constexpr const char *requiredKey = "post_id";
    static constexpr bool requiredNonNull = true;
    static constexpr auto fields = std::make_tuple(
        recordField("post_id", &CreativeListModel::id), recordField("title", &CreativeListModel::name),
        recordField("imageUrl", &CreativeListModel::url_image), recordField("res", &CreativeListModel::res),
        recordField("limit", &CreativeListModel::limit),
        recordField("post_status", &CreativeListModel::post_status),
        recordField("postUrl", &CreativeListModel::postUrl));
};

// Template list answer; needs a non-null "app".
struct CreativeArrayModel {
    std::optional<QList<CreativeListModel>> category; // "app"
};

template <> struct RecordSchema<CreativeArrayModel> {
    static constexpr const char *requiredKey = "app";
    static constexpr bool requiredNonNull = true;
    static constexpr auto fields = std::make_tuple(recordField("app", &CreativeArrayModel::category));
};

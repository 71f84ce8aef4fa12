/*
 * Declares the title-generation answer record and its field table, so RecordMapping fills code and
 * title from the JSON keys of those names, with no key required.
 */
#pragma once

#include "service/RecordMapping.h"

// Answer of title generation.
struct GenerateTitleModel {
    std::optional<qint64> code;
    std::optional<QString> title;
};

template <> struct RecordSchema<GenerateTitleModel> {
    static constexpr const char *requiredKey = nullptr;
    static constexpr bool requiredNonNull = false;
    static constexpr auto fields = std::make_tuple(recordField("code", &GenerateTitleModel::code),
                                                   recordField("title", &GenerateTitleModel::title));
};

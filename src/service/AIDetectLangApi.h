#pragma once

#include "service/RecordMapping.h"

// The detected ContentLanguage. Fails without the key "lang".
struct AIDetectLangMode {
    std::optional<QString> lang;
};

template <> struct RecordSchema<AIDetectLangMode> {
    static constexpr const char *requiredKey = "lang";
    static constexpr bool requiredNonNull = false;
    static constexpr auto fields = std::make_tuple(recordField("lang", &AIDetectLangMode::lang));
};

// Answer of the language detection call. Fails without the key "data".
struct AIDetectLangApi {
    std::optional<qint64> code;
    std::optional<AIDetectLangMode> data;
};

template <> struct RecordSchema<AIDetectLangApi> {
    static constexpr const char *requiredKey = "data";
    static constexpr bool requiredNonNull = false;
    static constexpr auto fields = std::make_tuple(recordField("code", &AIDetectLangApi::code),
                                                   recordField("data", &AIDetectLangApi::data));
};

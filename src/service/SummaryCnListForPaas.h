/*
 * Declares the Chinese summary answer: an outer record with a code and a nested data record
 * holding log_id and the summary text. Each is paired with a RecordSchema that maps JSON keys to
 * fields through recordField.
 */
#pragma once

#include "service/RecordMapping.h"

// A Chinese summary.
struct SummaryCnModelForPaas {
    std::optional<float> log_id;
    std::optional<QString> summary;
};

template <> struct RecordSchema<SummaryCnModelForPaas> {
    // The inner record names no required key; only the outer one requires "data".
    static constexpr const char *requiredKey = nullptr;
    static constexpr bool requiredNonNull = false;
    static constexpr auto fields = std::make_tuple(recordField("log_id", &SummaryCnModelForPaas::log_id),
                                                   recordField("summary", &SummaryCnModelForPaas::summary));
};

// Answer of the Chinese summary call. Fails without the key "data".
struct SummaryCnListForPaas {
    std::optional<qint64> code;
    std::optional<SummaryCnModelForPaas> data;
};

template <> struct RecordSchema<SummaryCnListForPaas> {
    static constexpr const char *requiredKey = "data";
    static constexpr bool requiredNonNull = false;
    static constexpr auto fields = std::make_tuple(recordField("code", &SummaryCnListForPaas::code),
                                                   recordField("data", &SummaryCnListForPaas::data));
};

/*
 * Describes the English readability answer as four nested records, each paired with a RecordSchema
 * that maps answer keys to members and names the one key whose absence fails decoding.
 * AIReadListEN holds the figures and a list of AIReadDataEn parts; each part's result is an
 * AIReadresultEN, whose edits list holds AIReadeditsEN entries. Every schema here sets
 * requiredNonNull to false.
 */
#pragma once

#include "service/RecordMapping.h"

// One proposed edit. Fails without the key "tgt".
struct AIReadeditsEN {
    std::optional<QString> tgt;
    std::optional<QString> src;
    std::optional<qint64> pos;
    std::optional<QString> type;
    std::optional<float> confidence;
};

template <> struct RecordSchema<AIReadeditsEN> {
    static constexpr const char *requiredKey = "tgt";
    static constexpr bool requiredNonNull = false;
    static constexpr auto fields =
        std::make_tuple(recordField("tgt", &AIReadeditsEN::tgt), recordField("src", &AIReadeditsEN::src),
                        recordField("pos", &AIReadeditsEN::pos), recordField("type", &AIReadeditsEN::type),
                        recordField("confidence", &AIReadeditsEN::confidence));
};

// Result of one check. Fails without the key "edits".
struct AIReadresultEN {
    std::optional<bool> success;
    std::optional<QString> tracerId;
    std::optional<QList<AIReadeditsEN>> edits;
};

template <> struct RecordSchema<AIReadresultEN> {
    static constexpr const char *requiredKey = "edits";
    static constexpr bool requiredNonNull = false;
    static constexpr auto fields = std::make_tuple(recordField("success", &AIReadresultEN::success),
                                                   recordField("tracerId", &AIReadresultEN::tracerId),
                                                   recordField("edits", &AIReadresultEN::edits));
};

// One checked part. Fails without the key "result".
struct AIReadDataEn {
    // result is the required key of a part; success and tracerId appear both here and inside
    // result.
    std::optional<AIReadresultEN> result;
    std::optional<bool> success;
    std::optional<QString> tracerId;
};

template <> struct RecordSchema<AIReadDataEn> {
    static constexpr const char *requiredKey = "result";
    static constexpr bool requiredNonNull = false;
    static constexpr auto fields = std::make_tuple(recordField("result", &AIReadDataEn::result),
                                                   recordField("success", &AIReadDataEn::success),
                                                   recordField("tracerId", &AIReadDataEn::tracerId));
};

// Readability answer for English text. Fails without the key "data".
struct AIReadListEN {
    std::optional<qint64> code;
    // score feeds the gauge call, not the table.
    std::optional<float> score;
    // The key is spelled "wordcout" in the answer; ReadabilityAnalysis copies it into Figures with
    // the other counts.
    std::optional<qint64> wordcout;
    std::optional<qint64> spellError;
    std::optional<qint64> sentence;
    std::optional<float> readTime;
    std::optional<float> readAloudTime;
    // ReadabilityAnalysis::accept treats an answer whose data is nullopt like a failure, ending
    // the wait with a missing-data alert.
    std::optional<QList<AIReadDataEn>> data;
};

template <> struct RecordSchema<AIReadListEN> {
    static constexpr const char *requiredKey = "data";
    static constexpr bool requiredNonNull = false;
    static constexpr auto fields = std::make_tuple(
        recordField("code", &AIReadListEN::code), recordField("score", &AIReadListEN::score),
        recordField("wordcout", &AIReadListEN::wordcout),
        recordField("spellError", &AIReadListEN::spellError),
        recordField("sentence", &AIReadListEN::sentence), recordField("readTime", &AIReadListEN::readTime),
        recordField("readAloudTime", &AIReadListEN::readAloudTime), recordField("data", &AIReadListEN::data));
};

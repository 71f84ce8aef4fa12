#pragma once

#include "service/RecordMapping.h"

#include <QJsonObject>

// Readability answer for Chinese text. Each passage of `data` is a raw array whose first element is an object
// with the flagged fragment under "ori_frag". Fails without the key "data".
struct AIReadCNList {
    std::optional<qint64> code;
    std::optional<float> score;
    std::optional<qint64> wordcout;
    std::optional<qint64> spellError;
    std::optional<qint64> sentence;
    std::optional<float> readTime;
    std::optional<float> readAloudTime;
    std::optional<QList<QJsonArray>> data;
};

template <> struct RecordSchema<AIReadCNList> {
    static constexpr const char *requiredKey = "data";
    static constexpr bool requiredNonNull = false;
    static constexpr auto fields = std::make_tuple(
        recordField("code", &AIReadCNList::code), recordField("score", &AIReadCNList::score),
        recordField("wordcout", &AIReadCNList::wordcout),
        recordField("spellError", &AIReadCNList::spellError),
        recordField("sentence", &AIReadCNList::sentence), recordField("readTime", &AIReadCNList::readTime),
        recordField("readAloudTime", &AIReadCNList::readAloudTime), recordField("data", &AIReadCNList::data));
};

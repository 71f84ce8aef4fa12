#pragma once

#include <QtGlobal>

#include <optional>

struct AIReadCNList;
struct AIReadListEN;

// The five figures of a readability answer, in either language's form, and its score.
struct ReadabilityFigures {
    std::optional<qint64> spellError;
    std::optional<qint64> wordcout;
    std::optional<qint64> sentence;
    std::optional<float> readTime;
    std::optional<float> readAloudTime;
    // The Chinese form counts characters, the English form words.
    bool chineseForm = false;
    // The gauge's value, as the answer gave it.
    std::optional<float> score;

    static ReadabilityFigures from(const AIReadCNList &record);
    static ReadabilityFigures from(const AIReadListEN &record);
};

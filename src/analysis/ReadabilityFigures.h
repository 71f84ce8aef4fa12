#pragma once

#include <QtGlobal>

#include <optional>

struct AIReadCNList;
struct AIReadListEN;

// The five figures of the latest readability answer, in either language's form.
struct ReadabilityFigures {
    std::optional<qint64> spellError;
    std::optional<qint64> wordcout;
    std::optional<qint64> sentence;
    std::optional<float> readTime;
    std::optional<float> readAloudTime;
    // The Chinese form counts characters, the English form words.
    bool chineseForm = false;

    static ReadabilityFigures from(const AIReadCNList &record);
    static ReadabilityFigures from(const AIReadListEN &record);

    // The process-wide latest figures, read by the readability table; none before
    // the first readability answer.
    static std::optional<ReadabilityFigures> &latest();
};

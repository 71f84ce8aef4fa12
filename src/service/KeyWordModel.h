/*
 * Declares the text-quality answer records and their field tables for RecordMapping. KeyWordModel
 * maps only when "duration4Read" is present, and a null value still counts because requiredNonNull
 * is false. Its keywords and wordFreq arrays keep only the elements that are objects, each mapped
 * through the KeywordsModel or WordFreqModel table. Those tables require no key, so even an empty
 * object element gives an entry with all fields empty.
 */
#pragma once

#include "service/RecordMapping.h"

// A keyword and its weight.
struct KeywordsModel {
    std::optional<QString> word;
    // Any JSON number is accepted and narrowed to float.
    std::optional<float> weights;
};

template <> struct RecordSchema<KeywordsModel> {
    static constexpr const char *requiredKey = nullptr;
    static constexpr bool requiredNonNull = false;
    static constexpr auto fields = std::make_tuple(recordField("word", &KeywordsModel::word),
                                                   recordField("weights", &KeywordsModel::weights));
};

// A word and its frequency.
struct WordFreqModel {
    std::optional<QString> word;
    // A whole double such as 3.0 is accepted; 3.5 and strings leave the field empty.
    std::optional<qint64> freq;
};

template <> struct RecordSchema<WordFreqModel> {
    static constexpr const char *requiredKey = nullptr;
    static constexpr bool requiredNonNull = false;
    static constexpr auto fields =
        std::make_tuple(recordField("word", &WordFreqModel::word), recordField("freq", &WordFreqModel::freq));
};

// Text quality answer. Fails without the key "duration4Read".
struct KeyWordModel {
    std::optional<qint64> lenth;
    std::optional<float> duration4Read;
    std::optional<float> duration4Aloud;
    std::optional<float> sentenceAvLenth;
    std::optional<QList<KeywordsModel>> keywords;
    std::optional<QList<WordFreqModel>> wordFreq;
};

template <> struct RecordSchema<KeyWordModel> {
    static constexpr const char *requiredKey = "duration4Read";
    static constexpr bool requiredNonNull = false;
    static constexpr auto fields = std::make_tuple(
        recordField("lenth", &KeyWordModel::lenth),
        recordField("duration4Read", &KeyWordModel::duration4Read),
        recordField("duration4Aloud", &KeyWordModel::duration4Aloud),
        recordField("sentenceAvLenth", &KeyWordModel::sentenceAvLenth),
        recordField("keywords", &KeyWordModel::keywords), recordField("wordFreq", &KeyWordModel::wordFreq));
};

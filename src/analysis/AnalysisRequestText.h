#pragma once

#include <QString>

// The two texts of every analysis call: `content`, the cleaned text cut to the
// call's limit in user-perceived characters, and `targetContent`, the whole
// cleaned text.
class AnalysisRequestText final {
public:
    AnalysisRequestText() = delete;

    enum class Call { title, detect, sentment, word, read, summary };

    struct Texts {
        QString content;
        QString targetContent;
    };

    // The limit of a call for the language of the text ("zh_chs" cuts sentiment and
    // summary shorter).
    static qsizetype limit(Call call, const QString &analysisLanguage);
    static Texts prepare(const QString &text, Call call, const QString &analysisLanguage);
};

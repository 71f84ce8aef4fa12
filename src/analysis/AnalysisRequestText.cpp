/*
 * Gives each analysis call its text limit, and cuts the cleaned text to that limit for the
 * request.
 */
#include "analysis/AnalysisRequestText.h"

#include "core/StringExtension.h"

qsizetype AnalysisRequestText::limit(Call call, const QString &analysisLanguage)
{
    // Only "zh_chs" changes a limit; "zh_cht" and other languages get the same limits as English.
    const bool simplified = analysisLanguage == QLatin1String("zh_chs");
    switch (call) {
    case Call::title:
        return 3000;
    case Call::detect:
        return 2500;
    case Call::sentment:
        return simplified ? 1024 : 5000;
    case Call::word:
        return 10000;
    case Call::read:
        return 5000;
    case Call::summary:
        return simplified ? 3000 : 10000;
    }
    // Reached only for a value outside the enum.
    return 0;
}

AnalysisRequestText::Texts AnalysisRequestText::prepare(const QString &text, Call call,
                                                        const QString &analysisLanguage)
{
    const QString cleaned = cleanText(text);
    // The text is cleaned once, so the cut text is always a prefix of targetContent.
    return {prefix(cleaned, limit(call, analysisLanguage)), cleaned};
}

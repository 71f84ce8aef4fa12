/*
 * Copies a readability record of either language into ReadabilityFigures in field order, setting
 * chineseForm only for the Chinese record.
 */
#include "analysis/ReadabilityFigures.h"

#include "service/AIReadCNList.h"
#include "service/AIReadListEN.h"

ReadabilityFigures ReadabilityFigures::from(const AIReadCNList &r)
{
    return {r.spellError, r.wordcout, r.sentence, r.readTime, r.readAloudTime, true, r.score};
}

ReadabilityFigures ReadabilityFigures::from(const AIReadListEN &r)
{
    return {r.spellError, r.wordcout, r.sentence, r.readTime, r.readAloudTime, false, r.score};
}

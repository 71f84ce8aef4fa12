#include "analysis/ReadabilityFigures.h"

#include "service/AIReadCNList.h"
#include "service/AIReadListEN.h"

ReadabilityFigures ReadabilityFigures::from(const AIReadCNList &r)
{
    return {r.spellError, r.wordcout, r.sentence, r.readTime, r.readAloudTime, true};
}

ReadabilityFigures ReadabilityFigures::from(const AIReadListEN &r)
{
    return {r.spellError, r.wordcout, r.sentence, r.readTime, r.readAloudTime, false};
}

std::optional<ReadabilityFigures> &ReadabilityFigures::latest()
{
    static std::optional<ReadabilityFigures> figures;
    return figures;
}

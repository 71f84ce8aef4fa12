/*
 * Holds the results of the last Analyze run and announces keyword and readability changes. The
 * constructor seeds a sample keyword list with counts 4, 2, 1 and 1 while m_keywordsFound stays
 * false.
 */
#include "analysis/LastAnalysis.h"

#include "core/Localisation.h"

LastAnalysis::LastAnalysis(QObject *parent)
    : QObject(parent), m_keywords{QStringLiteral("SaaS"), L("Internet"), L("software"), L("service")},
      m_keywordCounts{{m_keywords[0], 4}, {m_keywords[1], 2}, {m_keywords[2], 1}, {m_keywords[3], 1}}
{
}

void LastAnalysis::setKeywords(const QStringList &keywords, const Counts &counts)
{
    m_keywords = keywords;
    m_keywordCounts = counts;
    m_keywordsFound = true;
    emit keywordsChanged(m_keywords, m_keywordCounts);
}

void LastAnalysis::setReadability(const ReadabilityFigures &figures)
{
    m_readability = figures;
    emit readabilityChanged(m_readability);
}

/*
 * Builds the summary request: a POST to the Paas endpoint's "/summarizationEn", with both
 * arguments sent under their own keys.
 */
#include "service/AISummaryAPI.h"

RequestTarget AISummaryAPI::summary(const QString &content, const QString &targetContent)
{
    const QJsonObject body{{QStringLiteral("content"), content},
                           {QStringLiteral("targetContent"), targetContent}};
    return RequestTarget::nlpPost(QStringLiteral("AISummaryAPI.summary"), ServiceConfig::Endpoint::Paas,
                                  QStringLiteral("/summarizationEn"), body);
}

/*
 * Builds the title request: a POST to the Title endpoint at the joined path
 * "/api/nlp/v1/text2title", with targetContent sent unchanged beside the text.
 */
#include "service/AITitleApi.h"

RequestTarget AITitleApi::title(const QString &content, const QString &targetContent)
{
    const QJsonObject body{{QStringLiteral("text"), content},
                           {QStringLiteral("targetContent"), targetContent}};
    return RequestTarget::nlpPost(QStringLiteral("AITtileApi.title"), ServiceConfig::Endpoint::Title,
                                  basePath() + QStringLiteral("text2title"), body);
}

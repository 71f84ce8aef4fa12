/*
 * Builds the RequestTargets for the rewrite family's three calls. Each sends {"content",
 * "targetContent"} as a JSON POST through RequestTarget::nlpPost on the Rewrite endpoint, named
 * "RewriteAPI.<call>", with a path chosen by the language.
 */
#include "service/RewriteAPI.h"

#include <QFile>

namespace {

QJsonObject task(const QString &content, const QString &targetContent)
{
    return {{QStringLiteral("content"), content}, {QStringLiteral("targetContent"), targetContent}};
}

RequestTarget build(const char *name, const QString &path, const QString &content,
                    const QString &targetContent)
{
    return RequestTarget::nlpPost(QLatin1String("RewriteAPI.") + QLatin1String(name),
                                  ServiceConfig::Endpoint::Rewrite, path, task(content, targetContent));
}

} // namespace

RequestTarget RewriteAPI::quality(const QString &content, const QString &targetContent,
                                  const QString &language)
{
    // Only "zh_chs" picks the Chinese path; "zh_cht" and every other value, an empty one included,
    // fall to "/baseInfoEn".
    RequestTarget target = build("quality",
                                 language == QLatin1String("zh_chs") ? QStringLiteral("/baseInfo")
                                                                     : QStringLiteral("/baseInfoEn"),
                                 content, targetContent);
    // The canned answer is read from the accounts.json resource; if it cannot be opened,
    // sampleData stays empty and the request itself is unchanged.
    QFile accounts(QStringLiteral(":/accounts.json"));
    target.sampleData = accounts.open(QIODevice::ReadOnly) ? accounts.readAll() : QByteArray();
    return target;
}

RequestTarget RewriteAPI::emotion(const QString &content, const QString &targetContent,
                                  const QString &language)
{
    RequestTarget target = build("emotion",
                                 language == QLatin1String("zh_chs") ? QStringLiteral("/sentiment")
                                                                     : QStringLiteral("/sentimentEn"),
                                 content, targetContent);
    // Raises the timeout that nlpPost sets for this call alone, to 100 000 ms.
    target.timeoutMs = 100'000;
    return target;
}

RequestTarget RewriteAPI::calSimi(const QString &content, const QString &targetContent,
                                  const QString &language)
{
    // Unlike quality and emotion, both "zh_chs" and "zh_cht" select the Chinese path here.
    const bool chinese = language == QLatin1String("zh_chs") || language == QLatin1String("zh_cht");
    return build("calSimi", chinese ? QStringLiteral("/ocalSimi") : QStringLiteral("/ocalSimiEn"), content,
                 targetContent);
}

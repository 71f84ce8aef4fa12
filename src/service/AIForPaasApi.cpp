/*
 * Builds the request targets for the analysis calls: every body holds content and targetContent,
 * read adds an integer lang, and summary and sentiment pick their path by language. Each target is
 * an nlpPost on the Paas endpoint, named "AIForPaasApi." plus the call's name.
 */
#include "service/AIForPaasApi.h"

namespace {

QJsonObject task(const QString &content, const QString &targetContent)
{
    return {{QStringLiteral("content"), content}, {QStringLiteral("targetContent"), targetContent}};
}

bool isSimplifiedChinese(const QString &language)
{
    // Only the exact "zh_chs" counts, so "zh_cht", "en" and "other" all take the English paths.
    return language == QLatin1String("zh_chs");
}

RequestTarget build(const char *name, const QString &path, const QJsonObject &body)
{
    return RequestTarget::nlpPost(QLatin1String("AIForPaasApi.") + QLatin1String(name),
                                  ServiceConfig::Endpoint::Paas, path, body);
}

} // namespace

RequestTarget AIForPaasApi::word(const QString &content, const QString &targetContent)
{
    return build("word", QStringLiteral("/keyPhraseCn"), task(content, targetContent));
}

RequestTarget AIForPaasApi::summary(const QString &content, const QString &targetContent,
                                    const QString &language)
{
    return build("summary",
                 isSimplifiedChinese(language) ? QStringLiteral("/summaryCn")
                                               : QStringLiteral("/summarizationEn"),
                 task(content, targetContent));
}

RequestTarget AIForPaasApi::read(const QString &content, int lang, const QString &targetContent)
{
    QJsonObject body = task(content, targetContent);
    // Inserted after task(), so the body carries three keys: content, targetContent and lang.
    body.insert(QStringLiteral("lang"), lang);
    return build("read", QStringLiteral("/read"), body);
}

RequestTarget AIForPaasApi::sentiment(const QString &content, const QString &targetContent,
                                      const QString &language)
{
    // The request name is "sentment" as written, giving "AIForPaasApi.sentment".
    return build("sentment",
                 isSimplifiedChinese(language) ? QStringLiteral("/sentimentCn")
                                               : QStringLiteral("/sentimentEn"),
                 task(content, targetContent));
}

RequestTarget AIForPaasApi::detect(const QString &content, const QString &targetContent)
{
    return build("detect", QStringLiteral("/detectLang"), task(content, targetContent));
}

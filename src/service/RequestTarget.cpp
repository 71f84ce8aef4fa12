/*
 * Builds a request's full URL from its base URL, path and query, and creates POST targets that
 * carry a compact JSON task with an 80-second timeout.
 */
#include "service/RequestTarget.h"

#include <QJsonDocument>

#include <cstdio>

QUrl RequestTarget::url() const
{
    // An empty or invalid base gives an empty QUrl, as does an invalid result below.
    if (baseUrl.isEmpty() || !baseUrl.isValid())
        return {};
    QUrl result = baseUrl;
    QString joined = result.path();
    if (!path.isEmpty()) {
        // Joins with exactly one slash: "/api/" with "/x" and "/api" with "x" both give "/api/x".
        if (joined.endsWith(QLatin1Char('/')) && path.startsWith(QLatin1Char('/')))
            joined += path.mid(1);
        else if (!joined.endsWith(QLatin1Char('/')) && !path.startsWith(QLatin1Char('/')))
            joined += QLatin1Char('/') + path;
        else
            joined += path;
    }
    // Path text goes in decoded, so a "?" or "#" in it stays part of the path.
    result.setPath(joined, QUrl::DecodedMode);
    if (!query.isEmpty())
        result.setQuery(query);
    return result.isValid() ? result : QUrl();
}

QByteArray RequestTarget::defaultSampleData()
{
    return QByteArrayLiteral("Half measures are as bad as nothing at all.");
}

RequestTarget RequestTarget::nlpPost(const QString &name, ServiceConfig::Endpoint endpoint,
                                     const QString &path, const QJsonObject &task)
{
    RequestTarget target;
    target.name = name;
    target.endpoint = endpoint;
    target.baseUrl = ServiceConfig::baseUrl(endpoint);
    target.path = path;
    target.method = Method::Post;
    // The task is serialised without spaces or line breaks.
    target.body = QJsonDocument(task).toJson(QJsonDocument::Compact);
    target.headers = {{QByteArrayLiteral("Content-type"), QByteArrayLiteral("application/json")}};
    target.sampleData = defaultSampleData();
    target.timeoutMs = 80'000;
    // Each POST target built here prints its body to stdout and flushes it at once.
    std::fputs("Json Str:", stdout);
    std::fwrite(target.body.constData(), 1, size_t(target.body.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    return target;
}

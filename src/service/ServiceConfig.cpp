/*
 * Resolves each endpoint's base URL from run-time addresses, then the environment, then
 * compile-time defaults. The run-time addresses live in a process-wide hash keyed by the
 * endpoint's enum value. parseAddress normalises all configuration text and nlpFamilyUrl adds a
 * family port to it. clearBaseUrls empties only the hash, so the environment and build defaults
 * apply again.
 */
#include "service/ServiceConfig.h"

#include <QHash>
#include <QHostAddress>

namespace {

QHash<int, QUrl> &runtimeUrls()
{
    static QHash<int, QUrl> urls;
    return urls;
}

bool isNlp(ServiceConfig::Endpoint endpoint)
{
    // Only Paas, Title and Rewrite have a port, so only they share the QUORVANE_NLP_HOST fallback.
    return ServiceConfig::nlpPort(endpoint) != 0;
}

QString environment(const char *name)
{
    return qEnvironmentVariable(name).trimmed();
}

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

const char *buildDefault(ServiceConfig::Endpoint endpoint)
{
    switch (endpoint) {
    case ServiceConfig::Endpoint::Paas:
    case ServiceConfig::Endpoint::Title:
    case ServiceConfig::Endpoint::Rewrite:
        return QUORVANE_DEFAULT_NLP_HOST;
    case ServiceConfig::Endpoint::Content:
        return QUORVANE_DEFAULT_CONTENT_HOST;
    case ServiceConfig::Endpoint::BingSearch:
        return QUORVANE_DEFAULT_BING_SEARCH_URL;
    case ServiceConfig::Endpoint::BaiduSearch:
        return QUORVANE_DEFAULT_BAIDU_SEARCH_URL;
    case ServiceConfig::Endpoint::Site:
        return QUORVANE_DEFAULT_SITE_URL;
    }
    return "";
}

// Environment first, then the build default.
QUrl configuredUrl(ServiceConfig::Endpoint endpoint)
{
    // An endpoint's own variable wins and is taken as a full address, with no family port added.
    const QString own = environment(ServiceConfig::environmentVariable(endpoint).toLatin1().constData());
    if (!own.isEmpty())
        return ServiceConfig::parseAddress(own);
    if (isNlp(endpoint)) {
        const QString host = environment("QUORVANE_NLP_HOST");
        // Values are trimmed, so a whitespace-only variable counts as unset; with
        // QUORVANE_NLP_HOST unset, Rewrite takes the build's NLP host and nlpFamilyUrl gives it
        // port 8881.
        const QString chosen = host.isEmpty() ? QString::fromUtf8(buildDefault(endpoint)).trimmed() : host;
        return chosen.isEmpty() ? QUrl()
                                : ServiceConfig::nlpFamilyUrl(chosen, ServiceConfig::nlpPort(endpoint));
    }
    return ServiceConfig::parseAddress(QString::fromUtf8(buildDefault(endpoint)));
}

} // namespace

QUrl ServiceConfig::baseUrl(Endpoint endpoint)
{
    const QUrl runtime = runtimeUrls().value(int(endpoint));
    if (!runtime.isEmpty())
        return runtime;
    return configuredUrl(endpoint);
}

bool ServiceConfig::isConfiguredByUser(Endpoint endpoint)
{
    // Ignores the run-time hash, so an address set with setBaseUrl does not make this true.
    return !configuredUrl(endpoint).isEmpty();
}

void ServiceConfig::setBaseUrl(Endpoint endpoint, const QUrl &url)
{
    if (url.isEmpty())
        runtimeUrls().remove(int(endpoint));
    else
        runtimeUrls().insert(int(endpoint), url);
}

void ServiceConfig::setNlpHost(const QString &host)
{
    for (Endpoint endpoint : {Endpoint::Paas, Endpoint::Title, Endpoint::Rewrite})
        setBaseUrl(endpoint, host.isEmpty() ? QUrl() : nlpFamilyUrl(host, nlpPort(endpoint)));
}

void ServiceConfig::clearBaseUrls()
{
    runtimeUrls().clear();
}

quint16 ServiceConfig::nlpPort(Endpoint endpoint)
{
    switch (endpoint) {
    case Endpoint::Paas:
        return 8888;
    case Endpoint::Title:
        return 9998;
    case Endpoint::Rewrite:
        return 8881;
    default:
        return 0;
    }
}

QString ServiceConfig::environmentVariable(Endpoint endpoint)
{
    switch (endpoint) {
    case Endpoint::Paas:
        return QStringLiteral("QUORVANE_PAAS_URL");
    case Endpoint::Title:
        return QStringLiteral("QUORVANE_TITLE_URL");
    case Endpoint::Rewrite:
        return QStringLiteral("QUORVANE_REWRITE_URL");
    case Endpoint::Content:
        return QStringLiteral("QUORVANE_CONTENT_HOST");
    case Endpoint::BingSearch:
        return QStringLiteral("QUORVANE_BING_SEARCH_URL");
    case Endpoint::BaiduSearch:
        return QStringLiteral("QUORVANE_BAIDU_SEARCH_URL");
    case Endpoint::Site:
        return QStringLiteral("QUORVANE_SITE_URL");
    }
    return {};
}

QUrl ServiceConfig::nlpFamilyUrl(const QString &host, quint16 port)
{
    QUrl url = parseAddress(host);
    if (url.isEmpty())
        return {};
    url.setPort(port);
    return url;
}

QUrl ServiceConfig::parseAddress(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    QUrl url(trimmed.contains(QLatin1String("://")) ? trimmed : QStringLiteral("https://") + trimmed,
             QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return {};
    // A bare loopback host is the local engine or a proxy beside it: plain HTTP.
    if (!trimmed.contains(QLatin1String("://")) && isLoopbackHost(url.host()))
        url.setScheme(QStringLiteral("http"));
    return url;
}

/*
 * Builds the address of a search results page for the start of a text. Chinese panel languages use
 * the Chinese endpoint's /s page while fewer than two checks have failed; every other case uses
 * the English endpoint's /search page. Either endpoint falls back to the content endpoint when
 * unconfigured, and an empty base gives an empty URL.
 */
#include "panels/DuplicateSearchAddress.h"

#include "core/StringExtension.h"
#include "panels/PanelTextRules.h"
#include "service/ServiceConfig.h"

namespace {
QUrl searchBase(ServiceConfig::Endpoint endpoint)
{
    const QUrl configured = ServiceConfig::baseUrl(endpoint);
    return configured.isEmpty() ? ServiceConfig::baseUrl(ServiceConfig::Endpoint::Content) : configured;
}

// The user's text is one query component: "&", "=", "?" and "#" in it must not end it.
QUrl withPathAndQuery(QUrl base, const QString &path, const QString &query)
{
    if (base.isEmpty())
        return {};
    QString basePath = base.path();
    // Trailing slashes are dropped before the path is added: a base path "/api//" with "/s" gives
    // "/api/s".
    while (basePath.endsWith(QLatin1Char('/')))
        basePath.chop(1);
    base.setPath(basePath + path);
    base.setQuery(query, QUrl::StrictMode);
    return base;
}

QString component(const QString &text)
{
    // Percent-encodes every byte outside the unreserved set, so "a&b=c" becomes "a%26b%3Dc", which
    // the StrictMode query keeps as one component.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}
} // namespace

QUrl DuplicateSearchAddress::forText(const QString &text, const QString &panelLanguage, qint64 failureCount)
{
    const QString shortened = prefix(text, queryLength);
    const bool chinese = panelLanguage == QLatin1String("zh_chs") || panelLanguage == QLatin1String("zh_cht");
    if (chinese && failureCount < 2)
        return withPathAndQuery(searchBase(ServiceConfig::Endpoint::BaiduSearch), QStringLiteral("/s"),
                                QStringLiteral("ie=utf-8&f=8&rsv_bp=1&rsv_idx=1&tn=baidu&wd=") +
                                    component(shortened));
    // Only the English query trims spaces then line breaks; the Chinese one sends the cut text as
    // it is.
    return withPathAndQuery(searchBase(ServiceConfig::Endpoint::BingSearch), QStringLiteral("/search"),
                            QStringLiteral("q=") + component(trimSpacesThenLineBreaks(shortened)) +
                                QStringLiteral("&go=Search&qs=ds&FORM=BESBTB&ensearch=1"));
}

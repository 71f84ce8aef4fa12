/*
 * Builds the GET request for one page of a content-site list, using the content endpoint's base
 * URL, a JSON content-type header and the default sample data.
 */
#include "service/PostListAPI.h"

RequestTarget PostListAPI::list(int category, int pageIndex)
{
    RequestTarget target;
    target.name = QStringLiteral("PostListAPI.list");
    target.endpoint = ServiceConfig::Endpoint::Content;
    target.baseUrl = ServiceConfig::baseUrl(target.endpoint);
    target.path = QStringLiteral("/my-api/marketingapi/maclist.php");
    target.method = RequestTarget::Method::Get;
    // Numbers go in as decimal text, so category 3 and page 0 give ?category=3&pageIndex=0.
    target.query.addQueryItem(QStringLiteral("category"), QString::number(category));
    target.query.addQueryItem(QStringLiteral("pageIndex"), QString::number(pageIndex));
    target.headers = {{QByteArrayLiteral("Content-type"), QByteArrayLiteral("application/json")}};
    target.sampleData = RequestTarget::defaultSampleData();
    return target;
}

/*
 * Builds the template download target field by field: a GET on the Content endpoint's base
 * address, with path "/res/" plus the file name and the default sample data.
 */
#include "service/CreativeDownloadApi.h"

RequestTarget CreativeDownloadApi::downloadWebContent(const QString &fileName)
{
    RequestTarget target;
    target.name = QStringLiteral("CreativeDownloadApi.downloadWebContent");
    target.endpoint = ServiceConfig::Endpoint::Content;
    target.baseUrl = ServiceConfig::baseUrl(target.endpoint);
    target.path = QStringLiteral("/res/") + fileName;
    target.method = RequestTarget::Method::Get;
    target.sampleData = RequestTarget::defaultSampleData();
    return target;
}

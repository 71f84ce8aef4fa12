#pragma once

#include "ContentLibrary.h"
#include "SearchIndex.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quorvane::engine {

// The content site's answers: the list calls of the app, article and template pages, pictures,
// downloads and the search result pages. No networking here; ContentServer carries it.
class ContentService {
public:
    static constexpr int kArticlesSimplified = 93593;
    static constexpr int kArticlesTraditional = 93596;
    static constexpr int kArticlesEnglish = 93594;
    static constexpr int kTemplates = 93216;
    static constexpr int kTemplatesPerPage = 12; // three rows of the gallery
    static constexpr std::string_view kDefaultPicturePath = "/wp-content/uploads/2019/03/201903192.001.jpeg";

    struct Request {
        std::string method;
        std::string path;   // decoded
        std::string target; // as sent, before decoding
        std::multimap<std::string, std::string> params;
        std::string base; // scheme://host:port of this site as the client addressed it
    };
    struct Response {
        int status = 200;
        std::string contentType;
        std::string body;
        const MappedFile *file = nullptr; // sent instead of body when set
        std::vector<std::pair<std::string, std::string>> headers;
        std::string note; // why a request was refused, for the log line
    };
    // Waits for the search index (built in the background at start); null when it failed.
    using IndexProvider = std::function<std::shared_ptr<const SearchIndex>()>;

    ContentService(std::shared_ptr<const ContentLibrary> library, IndexProvider index);

    Response handle(const Request &request) const;

    // The documents the search index is built from: every article of the library.
    static std::vector<SearchIndex::Document> searchDocuments(const ContentLibrary &library);

private:
    Response list(const Request &request) const;
    Response download(const Request &request) const;
    Response picture(std::string_view relativePath, std::string_view contentType) const;
    Response search(const Request &request, bool chinese) const;
    static Response error(int status, std::string_view message, bool json = false);

    std::shared_ptr<const ContentLibrary> m_library;
    IndexProvider m_index;
};

} // namespace quorvane::engine

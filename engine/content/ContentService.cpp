/*
 * Turns one decoded request into a status, headers, and either an HTML or JSON body or a mapped
 * library file. handle checks the method, then dispatches on the path to the app's JSON listing,
 * downloads under res/, pictures, the article and template pages that ContentPages renders, and
 * the two search pages. Every refusal goes through error, which stores the reason as the log note
 * and answers in JSON only for the listing path. The index provider is called only by search, so
 * other pages never wait for the background build.
 */
#include "ContentService.h"

#include "ContentPages.h"
#include "MarkdownRenderer.h"
#include "SearchResultPages.h"
#include "Utf8.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

namespace quorvane::engine {

namespace {
constexpr std::string_view kHtml = "text/html; charset=utf-8";
constexpr std::string_view kJson = "application/json; charset=utf-8";

// When a name repeats, the first value is returned, and null when the name is absent. The pointer
// is valid as long as request is.
const std::string *param(const ContentService::Request &request, const char *name)
{
    const auto it = request.params.find(name);
    return it == request.params.end() ? nullptr : &it->second;
}

// A whole decimal number that fits comfortably in an int, nothing else.
std::optional<int> parseInteger(const std::string &text)
{
    // An optional minus and at most nine digits keep stoi inside int range, with "-999999999" at
    // the extreme. Inputs such as "", "-", "+5", " 5" and "1e3" are refused.
    std::size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
    if (text.size() == i || text.size() - i > 9)
        return std::nullopt;
    for (std::size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9')
            return std::nullopt;
    return std::stoi(text);
}

// Lowercases ASCII only; every other byte, UTF-8 included, passes unchanged.
std::string lower(std::string_view s)
{
    std::string out(s);
    for (char &c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Why a download name is refused, or null when it names a plain file of the res folder. The name
// is checked as decoded and as sent, so that encoded separators ("%2F", "%252F") fail as well.
const char *refusedName(std::string_view decoded, std::string_view sent)
{
    if (decoded.empty())
        return "no file name";
    if (decoded.size() > 255)
        return "file name too long";
    for (const char c : decoded)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '"')
            return "path separator or control character in the file name";
    // Besides "..", a leading dot refuses "." and names such as ".hidden".
    if (decoded.find("..") != std::string_view::npos || decoded[0] == '.')
        return "dot segment in the file name";
    // A '%' that survives decoding means it was encoded twice: "%252F" decodes to "%2F".
    if (decoded.find('%') != std::string_view::npos)
        return "percent-encoded form in the file name";
    // Lowercasing makes "%2F" and "%2f" match alike. Any encoded dot is refused even where the
    // decoded name looks plain, such as "a%2Epdf".
    const std::string raw = lower(sent);
    for (const char *encoded : {"%2f", "%5c", "%00", "%2e"})
        if (raw.find(encoded) != std::string::npos)
            return "percent-encoded separator in the file name";
    if (!utf8::isValid(decoded))
        return "file name is not UTF-8";
    return nullptr;
}

// Suffixes are compared case-insensitively, so "A.PDF" is application/pdf. Any unknown suffix is
// sent as octet-stream.
std::string_view typeOfFile(std::string_view name)
{
    const auto endsWith = [&](std::string_view suffix) {
        return name.size() >= suffix.size() && lower(name.substr(name.size() - suffix.size())) == suffix;
    };
    if (endsWith(".pptx"))
        return "application/vnd.openxmlformats-officedocument.presentationml.presentation";
    if (endsWith(".ppt"))
        return "application/vnd.ms-powerpoint";
    if (endsWith(".odp"))
        return "application/vnd.oasis.opendocument.presentation";
    if (endsWith(".pdf"))
        return "application/pdf";
    if (endsWith(".png"))
        return "image/png";
    if (endsWith(".jpeg") || endsWith(".jpg"))
        return "image/jpeg";
    return "application/octet-stream";
}
} // namespace

ContentService::ContentService(std::shared_ptr<const ContentLibrary> library, IndexProvider index)
    : m_library(std::move(library)), m_index(std::move(index))
{
}

// The JSON form looks like {"code":404,"message":"no such page"}.
ContentService::Response ContentService::error(int status, std::string_view message, bool json)
{
    Response r;
    r.status = status;
    r.note = std::string(message);
    if (json) {
        r.contentType = kJson;
        r.body = nlohmann::json{{"code", status}, {"message", message}}.dump();
    } else {
        r.contentType = kHtml;
        r.body = ContentPages::message(status, message);
    }
    return r;
}

ContentService::Response ContentService::handle(const Request &request) const
{
    const std::string &path = request.path;
    // The listing path is checked before the method, so its 405 is JSON like its other answers.
    const bool isList = path == "/my-api/marketingapi/maclist.php";
    if (request.method != "GET" && request.method != "HEAD") {
        Response r = error(405, "method not allowed", isList);
        r.headers.emplace_back("Allow", "GET, HEAD");
        return r;
    }
    if (isList)
        return list(request);
    // An rfind at position 0 is a prefix test.
    if (path.rfind("/res/", 0) == 0)
        return download(request);
    if (path == kDefaultPicturePath)
        return picture(ContentLibrary::kDefaultPicture, "image/jpeg");
    if (path.rfind("/pictures/", 0) == 0) {
        // Dropping "/pictures/" turns "/pictures/articles/en/tea.png" into "articles/en/tea.png".
        // Only .png files under articles/ or templates/ pass, and the suffix test is
        // case-sensitive.
        const std::string_view relative = std::string_view(path).substr(10);
        const bool allowed = (relative.rfind("articles/", 0) == 0 || relative.rfind("templates/", 0) == 0) &&
                             relative.size() > 4 && relative.substr(relative.size() - 4) == ".png";
        return allowed ? picture(relative, "image/png") : error(404, "no such picture");
    }
    if (path == "/article") {
        const std::string *language = param(request, "lang");
        const std::string *slug = param(request, "slug");
        if (!language || !slug)
            return error(400, "lang and slug are required");
        const auto *article = m_library->article(*language, *slug);
        if (!article)
            return error(404, "no such article");
        // request.base lets the page build absolute addresses for the host the client used.
        return {200, std::string(kHtml), ContentPages::article(*m_library, *article, request.base)};
    }
    if (path == "/template") {
        const std::string *slug = param(request, "slug");
        if (!slug)
            return error(400, "slug is required");
        const auto *item = m_library->findTemplate(*slug);
        if (!item)
            return error(404, "no such template");
        return {200, std::string(kHtml), ContentPages::templatePage(*item, request.base)};
    }
    // /search reads the parameter q, and /s reads wd.
    if (path == "/search")
        return search(request, false);
    if (path == "/s")
        return search(request, true);
    if (path == "/")
        return {200, std::string(kHtml), ContentPages::home(*m_library, request.base)};
    return error(404, "no such page");
}

ContentService::Response ContentService::list(const Request &request) const
{
    const std::string *categoryText = param(request, "category");
    const std::string *pageText = param(request, "pageIndex");
    if (!categoryText)
        return error(400, "category is required", true);
    const auto category = parseInteger(*categoryText);
    // A missing pageIndex means page 0, while a missing category is refused.
    const auto page = pageText ? parseInteger(*pageText) : std::optional<int>(0);
    if (!category)
        return error(400, "category is not an integer", true);
    if (!page || *page < 0)
        return error(400, "pageIndex is not a non-negative integer", true);

    nlohmann::json items = nlohmann::json::array();
    const std::string &base = request.base;
    const auto pictureUrl = [&](const std::string &relative) -> std::optional<std::string> {
        if (!m_library->file(relative))
            return std::nullopt;
        return base + "/pictures/" + relative;
    };
    // Any other category number yields 200 with an empty "app" array. So do article categories on
    // pages after 0 and template pages past the end.
    std::string_view language;
    if (*category == kArticlesSimplified)
        language = "zh-Hans";
    else if (*category == kArticlesTraditional)
        language = "zh-Hant";
    else if (*category == kArticlesEnglish)
        language = "en";
    if (!language.empty() && *page == 0) {
        // The article list asks for page 0 only: the whole language is there.
        for (const auto &a : m_library->articles()) {
            if (a.language != language)
                continue;
            nlohmann::json item{{"post_id", std::to_string(a.id)},
                                {"title", a.title},
                                {"res", ""},
                                {"postUrl", ContentPages::articleAddress(base, a.language, a.slug)},
                                {"limit", 0},
                                {"post_status", "publish"}};
            // The imageUrl key is left out when the library has no such picture.
            if (auto url = pictureUrl("articles/" + a.language + "/" + a.slug + ".png"))
                item["imageUrl"] = *url;
            items.push_back(std::move(item));
        }
    } else if (*category == kTemplates) {
        const auto &templates = m_library->templates();
        // Pages hold kTemplatesPerPage items, so page 2 lists templates 24 to 35.
        const std::size_t first = static_cast<std::size_t>(*page) * kTemplatesPerPage;
        for (std::size_t i = first; i < templates.size() && i < first + kTemplatesPerPage; ++i) {
            const auto &t = templates[i];
            nlohmann::json item{{"post_id", std::to_string(t.id)},
                                {"title", t.title},
                                {"postUrl", ContentPages::templateAddress(base, t.slug)},
                                {"limit", 0},
                                {"post_status", "publish"}};
            // Without a file the key is left out, and the app falls back to its default name.
            if (!t.res.empty())
                item["res"] = t.res;
            if (auto url = pictureUrl("templates/" + t.slug + "/tile.png"))
                item["imageUrl"] = *url;
            items.push_back(std::move(item));
        }
    }
    return {200, std::string(kJson), nlohmann::json{{"app", std::move(items)}}.dump()};
}

ContentService::Response ContentService::download(const Request &request) const
{
    // Dropping "/res/" leaves the decoded file name.
    const std::string_view name = std::string_view(request.path).substr(5);
    std::string_view sent = request.target;
    // The query string and the literal "/res/" prefix are removed so that both forms name the same
    // part. When the raw target does not start with "/res/", the whole raw target is checked.
    sent = sent.substr(0, sent.find('?'));
    sent = sent.rfind("/res/", 0) == 0 ? sent.substr(5) : sent;
    if (const char *why = refusedName(name, sent))
        return error(400, why);
    const MappedFile *file = m_library->file("res/" + std::string(name));
    if (!file)
        return error(404, "no such file");
    Response r;
    r.contentType = typeOfFile(name);
    r.file = file;
    // refusedName keeps quotes and control characters out of name, so this header value stays one
    // quoted token.
    r.headers.emplace_back("Content-Disposition", "attachment; filename=\"" + std::string(name) + "\"");
    return r;
}

ContentService::Response ContentService::picture(std::string_view relativePath,
                                                 std::string_view contentType) const
{
    const MappedFile *file = m_library->file(std::string(relativePath));
    if (!file)
        return error(404, "no such picture");
    Response r;
    r.contentType = contentType;
    r.file = file;
    // Pictures may be cached for an hour. Downloads carry no such header.
    r.headers.emplace_back("Cache-Control", "max-age=3600");
    return r;
}

ContentService::Response ContentService::search(const Request &request, bool chinese) const
{
    const std::string *query = param(request, chinese ? "wd" : "q");
    // A missing parameter gives empty text. The cut comes before the UTF-8 check, so that check
    // sees the text that will actually be searched.
    const std::string text = query ? SearchResultPages::cutQuery(*query) : std::string();
    if (!utf8::isValid(text))
        return error(400, "query is not UTF-8");
    // An empty query still renders its page with a null index. Only a query with text needs the
    // index.
    const auto index = m_index ? m_index() : nullptr;
    if (!index && !text.empty())
        return error(503, "search index unavailable");
    Response r;
    r.contentType = kHtml;
    r.body = chinese ? SearchResultPages::chinese(index.get(), text, request.base)
                     : SearchResultPages::english(index.get(), text, request.base);
    // The note is set only when cutQuery shortened the query.
    if (query && query->size() > text.size())
        r.note = "query cut to " + std::to_string(SearchResultPages::kMaxQueryBytes) + " bytes";
    return r;
}

std::vector<SearchIndex::Document> ContentService::searchDocuments(const ContentLibrary &library)
{
    std::vector<SearchIndex::Document> documents;
    for (const auto &a : library.articles())
        documents.push_back(
            {a.language, a.slug, a.title, a.summary + "\n" + MarkdownRenderer::plainText(a.markdown)});
    return documents;
}

} // namespace quorvane::engine

// The content site over HTTP, against the library the build derived from engine/library: every
// expectation is read from the library's own files, so articles can be added without editing it.
#include "ContentLibrary.h"
#include "EngineServer.h"
#include "MarkdownRenderer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

using namespace quorvane::engine;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {
// Folder fixed at build time; every expected value below is read from it.
const std::string kLibrary = QUORVANE_LIBRARY_BUILD_DIR;

std::string readFile(const fs::path &path)
{
    // Binary mode keeps the bytes exactly as on disk, so downloads can be compared byte for byte.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// One article file: slug is the file name without extension, fields are the front matter, and body
// is the text after it.
struct SourceArticle {
    std::string slug;
    std::map<std::string, std::string> fields;
    std::string body;
};

// The articles of one language as the files say, by slug.
std::map<std::string, SourceArticle> sourceArticles(const std::string &language)
{
    std::map<std::string, SourceArticle> out;
    const fs::path folder = fs::path(kLibrary) / "articles" / language;
    // A language with no folder yields an empty map, so its list is expected to be empty.
    if (!fs::is_directory(folder))
        return out;
    for (const auto &entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".md")
            continue;
        SourceArticle a;
        a.slug = entry.path().stem().string();
        const std::string text = readFile(entry.path());
        // The returned offset is where the body starts; npos means no front matter was found, and
        // the whole text is then treated as body.
        const std::size_t body = ContentLibrary::parseFrontMatter(text, a.fields);
        a.body = text.substr(body == std::string::npos ? 0 : body);
        out[a.slug] = a;
    }
    return out;
}

std::vector<json> sourceTemplates()
{
    std::vector<json> out;
    // Each subfolder holding a template.json counts as one template; json::parse throws on a
    // malformed file, which fails the test.
    for (const auto &entry : fs::directory_iterator(fs::path(kLibrary) / "templates"))
        if (fs::exists(entry.path() / "template.json"))
            out.push_back(json::parse(readFile(entry.path() / "template.json")));
    return out;
}

// The part of an absolute address after scheme and host.
std::string pathOf(const std::string &url)
{
    const std::size_t start = url.find('/', url.find("://") + 3);
    return start == std::string::npos ? "/" : url.substr(start);
}

// A single server is shared by every test in the suite. It is started once with port 0 for each
// listener, and get() asks contentPort() for the port actually bound.
class ContentSiteTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server = std::make_unique<EngineServer>();
        ServerOptions options;
        options.nlpPort = 0;
        options.titlePort = 0;
        options.contentPort = 0;
        options.libraryDir = kLibrary;
        options.logRequests = false;
        ASSERT_TRUE(server->start(options));
    }
    static void TearDownTestSuite() { server.reset(); }

    // A new client per request with a long read timeout. Turning off URL encoding lets malformed
    // and pre-encoded paths reach the server exactly as written, which the path tests depend on.
    static httplib::Result get(const std::string &path)
    {
        httplib::Client client("127.0.0.1", server->contentPort());
        client.set_read_timeout(60, 0);
        client.set_url_encode(false); // paths go out exactly as written here
        return client.Get(path);
    }

    // Returns the "app" array of one list page. The response must be 200 with a JSON content type.
    // Parsing with exceptions off turns a non-JSON body into a discarded value, which fails the
    // contains check instead of throwing; any failure returns an empty array.
    static json list(int category, int page)
    {
        auto res = get("/my-api/marketingapi/maclist.php?category=" + std::to_string(category) +
                       "&pageIndex=" + std::to_string(page));
        EXPECT_TRUE(res);
        if (!res)
            return json();
        EXPECT_EQ(res->status, 200) << res->body;
        EXPECT_EQ(res->get_header_value("Content-Type").rfind("application/json", 0), 0u);
        json doc = json::parse(res->body, nullptr, false);
        EXPECT_TRUE(doc.contains("app") && doc["app"].is_array()) << res->body;
        return doc.value("app", json::array());
    }

    // Only the path is requested, so the host in the address does not matter. The picture must
    // have the given content type, more than 1000 bytes, and start with the given signature bytes.
    static void expectPicture(const std::string &url, const std::string &type, const std::string &magic)
    {
        auto res = get(pathOf(url));
        ASSERT_TRUE(res) << url;
        EXPECT_EQ(res->status, 200) << url;
        EXPECT_EQ(res->get_header_value("Content-Type"), type) << url;
        EXPECT_GT(res->body.size(), 1000u) << url;
        EXPECT_EQ(res->body.substr(0, magic.size()), magic) << url;
    }

    // Inline so the static member needs no separate definition.
    static inline std::unique_ptr<EngineServer> server;
};
} // namespace

TEST_F(ContentSiteTest, articleListsCarryEveryArticleOfTheirLanguageOnPageZero)
{
    // The eight-byte PNG file signature.
    const std::string png("\x89PNG\r\n\x1a\n", 8);
    // Each list category is paired with the language folder it must mirror.
    for (const auto &[category, language] :
         std::vector<std::pair<int, std::string>>{{93594, "en"}, {93593, "zh-Hans"}, {93596, "zh-Hant"}}) {
        SCOPED_TRACE(language);
        const auto sources = sourceArticles(language);
        const json items = list(category, 0);
        ASSERT_EQ(items.size(), sources.size());
        std::set<std::string> ids;
        for (const json &item : items) {
            for (const char *key : {"post_id", "title", "imageUrl", "res", "postUrl", "limit", "post_status"})
                EXPECT_TRUE(item.contains(key)) << key << " in " << item.dump();
            ids.insert(item.value("post_id", ""));
            // The app appends "&app=…", so the address must already carry a query.
            const std::string postUrl = item.value("postUrl", "");
            EXPECT_NE(postUrl.find('?'), std::string::npos) << postUrl;
            // The slug is taken after the last '=', which assumes slug is the final query
            // parameter.
            const std::string slug = postUrl.substr(postUrl.rfind('=') + 1);
            ASSERT_TRUE(sources.count(slug)) << postUrl;
            // fields.at throws if an article lacks a title or id, failing the test.
            EXPECT_EQ(item.value("title", ""), sources.at(slug).fields.at("title"));
            EXPECT_EQ(item.value("post_id", ""), sources.at(slug).fields.at("id"));
        }
        EXPECT_EQ(ids.size(), items.size()) << "ids are unique";
        if (!items.empty())
            expectPicture(items[0].value("imageUrl", ""), "image/png", png);
        // Articles are not paged: page 1 must already be empty.
        EXPECT_TRUE(list(category, 1).empty()) << "the whole language is on page 0";
    }
}

TEST_F(ContentSiteTest, templatesComeInPagesUntilAnEmptyPage)
{
    const auto sources = sourceTemplates();
    // At least 24 templates must exist, so the paging below spans more than one page.
    ASSERT_GE(sources.size(), 24u);
    std::set<std::string> seen;
    int page = 0;
    std::size_t firstPageSize = 0;
    // Pages are fetched until an empty one arrives; no page may exceed the first, and no id may
    // repeat.
    for (;; ++page) {
        const json items = list(93216, page);
        if (page == 0)
            firstPageSize = items.size();
        if (items.empty())
            break;
        EXPECT_LE(items.size(), firstPageSize);
        for (const json &item : items) {
            EXPECT_TRUE(seen.insert(item.value("post_id", "")).second)
                << "no template twice: " << item.dump();
            EXPECT_NE(item.value("postUrl", "").find('?'), std::string::npos);
            EXPECT_FALSE(item.value("imageUrl", "").empty());
        }
        // Stops the test if the server never returns an empty page.
        ASSERT_LT(page, 100);
    }
    EXPECT_GT(firstPageSize, 1u);
    EXPECT_LT(firstPageSize, sources.size()) << "more than one page";
    EXPECT_EQ(seen.size(), sources.size());
    for (const json &t : sources)
        EXPECT_TRUE(seen.count(std::to_string(t.value("id", 0)))) << t.dump();
    // Pages past the end and unknown categories answer with an empty list rather than an error.
    EXPECT_TRUE(list(93216, page + 5).empty());
    EXPECT_TRUE(list(12345, 0).empty()) << "unknown category";
}

TEST_F(ContentSiteTest, badListParametersAre400WithAJsonBody)
{
    // Each query is malformed: a non-numeric, missing or empty category, a negative page, an
    // exponent form, a category too large for its type, and an invalid percent escape. Each must
    // get 400 with a JSON code and message.
    for (const std::string query : {"category=abc&pageIndex=0", "pageIndex=0", "category=93216&pageIndex=-1",
                                    "category=93216&pageIndex=1e3", "category=99999999999&pageIndex=0",
                                    "category=&pageIndex=0", "category=93216&pageIndex=%FF"}) {
        auto res = get("/my-api/marketingapi/maclist.php?" + query);
        ASSERT_TRUE(res) << query;
        EXPECT_EQ(res->status, 400) << query;
        const json doc = json::parse(res->body, nullptr, false);
        EXPECT_EQ(doc.value("code", 0), 400) << query << " " << res->body;
        EXPECT_FALSE(doc.value("message", "").empty());
    }
}

TEST_F(ContentSiteTest, articlePagesRenderTheMarkdownWithWorkingLinks)
{
    for (const std::string_view languageName : ContentLibrary::kLanguages) {
        const std::string language(languageName);
        const auto sources = sourceArticles(language);
        // Inverse of the category-to-language pairs used in the list test.
        const int category = language == "en" ? 93594 : language == "zh-Hans" ? 93593 : 93596;
        for (const json &item : list(category, 0)) {
            // Extra app parameters are appended as the app does, and the page must still render.
            const std::string url = item.value("postUrl", "") + "&app=mac&sp=pro&version=1.0&cp=zh";
            SCOPED_TRACE(url);
            auto res = get(pathOf(url));
            ASSERT_TRUE(res);
            ASSERT_EQ(res->status, 200);
            EXPECT_EQ(res->get_header_value("Content-Type"), "text/html; charset=utf-8");
            const std::string &html = res->body;
            // The slug lies between "slug=" and the next '&'. The suffix appended above guarantees
            // there is such an '&'.
            const std::string slug =
                url.substr(url.find("slug=") + 5, url.find('&', url.find("slug=")) - url.find("slug=") - 5);
            const SourceArticle &source = sources.at(slug);
            EXPECT_NE(html.find("<html lang=\"" + language + "\""), std::string::npos);
            EXPECT_NE(html.find("prefers-color-scheme: dark"), std::string::npos);
            // The body as the Markdown library renders it, headings and all.
            const std::string rendered = MarkdownRenderer::toHtml(source.body);
            // Only the rendered text up to the first closing paragraph tag is required to appear
            // in the page.
            const std::size_t firstParagraphEnd = rendered.find("</p>");
            ASSERT_NE(firstParagraphEnd, std::string::npos);
            EXPECT_NE(html.find(rendered.substr(0, firstParagraphEnd)), std::string::npos);
            if (source.body.find("\n## ") != std::string::npos)
                EXPECT_NE(html.find("<h2>"), std::string::npos);
            // Every link to another article of the library leads to its page in the same language.
            static const std::regex mdLink(R"(\]\(([a-z0-9-]+)\.md(#[^)]*)?\))");
            for (auto it = std::sregex_iterator(source.body.begin(), source.body.end(), mdLink);
                 it != std::sregex_iterator(); ++it) {
                const std::string target = (*it)[1];
                // Links to files outside this language's articles are not checked.
                if (!sources.count(target))
                    continue;
                // Inside HTML the '&' is written as "&amp;", while the request below uses a raw
                // '&'.
                const std::string address = "/article?lang=" + language + "&amp;slug=" + target;
                EXPECT_NE(html.find(address), std::string::npos) << target;
                EXPECT_EQ(html.find("href=\"" + target + ".md"), std::string::npos) << target;
                auto linked = get("/article?lang=" + language + "&slug=" + target);
                ASSERT_TRUE(linked);
                EXPECT_EQ(linked->status, 200) << target;
            }
        }
    }
    // An unknown slug and an unknown language both give 404 with a short body; a missing language
    // gives 400.
    for (const std::string path :
         {"/article?lang=en&slug=no-such-article", "/article?lang=xx&slug=headlines"}) {
        auto res = get(path);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 404) << path;
        EXPECT_LT(res->body.size(), 400u) << "short body";
    }
    auto missing = get("/article?slug=headlines");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 400);
}

TEST_F(ContentSiteTest, templatePagesShowPictureAndSlidesAndDownloadsAreTheFiles)
{
    const std::string png("\x89PNG\r\n\x1a\n", 8);
    std::map<std::string, json> byId;
    for (const json &t : sourceTemplates())
        byId[std::to_string(t.value("id", 0))] = t;
    bool sawMissingRes = false;
    for (int page = 0;; ++page) {
        const json items = list(93216, page);
        if (items.empty())
            break;
        for (const json &item : items) {
            const json &source = byId.at(item.value("post_id", ""));
            SCOPED_TRACE(source.value("title", ""));
            for (const std::string suffix :
                 {"&app=mac&sp=pro&version=1&io=us", "?app=mac&sp=pro&version=1&io=us"}) {
                // Only one of the two joins is what the app builds; the other must not break the page.
                auto res = get(pathOf(item.value("postUrl", "")) + (suffix[0] == '?' ? "" : suffix));
                ASSERT_TRUE(res);
                ASSERT_EQ(res->status, 200);
                EXPECT_NE(res->body.find(source.value("title", "")), std::string::npos);
                for (const json &slide : source["slides"])
                    EXPECT_NE(res->body.find(slide.value("title", "")), std::string::npos);
                // The template page's own picture is taken from its img tag with class "picture"
                // and must be a PNG.
                const std::smatch m = [&] {
                    std::smatch found;
                    std::regex_search(res->body, found,
                                      std::regex("<img class=\"picture\" src=\"([^\"]+)\""));
                    return found;
                }();
                ASSERT_FALSE(m.empty());
                expectPicture(m[1], "image/png", png);
            }
            expectPicture(item.value("imageUrl", ""), "image/png", png);
            // A template without "res" relies on the app's default file, so there is nothing of
            // its own to download.
            if (!item.contains("res")) {
                sawMissingRes = true;
                continue;
            }
            const std::string name = item.value("res", "");
            auto file = get("/res/" + name);
            ASSERT_TRUE(file);
            ASSERT_EQ(file->status, 200);
            // The download must equal the file in the library's res folder: same length header,
            // attachment name and bytes, starting with the zip signature.
            const std::string onDisk = readFile(fs::path(kLibrary) / "res" / name);
            EXPECT_EQ(file->get_header_value("Content-Length"), std::to_string(onDisk.size()));
            EXPECT_EQ(file->get_header_value("Content-Disposition"), "attachment; filename=\"" + name + "\"");
            EXPECT_EQ(file->body, onDisk);
            EXPECT_EQ(file->body.substr(0, 4), std::string("PK\x03\x04", 4)) << "a presentation package";
        }
    }
    EXPECT_TRUE(sawMissingRes) << "one template uses the app's default file";
    // The name the app asks for when a template has no file of its own.
    auto fallback = get("/res/20190317.ppt");
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->status, 200);
    EXPECT_EQ(fallback->get_header_value("Content-Disposition"), "attachment; filename=\"20190317.ppt\"");
    EXPECT_EQ(fallback->body.substr(0, 4), std::string("PK\x03\x04", 4));
    // pathOf drops the host, so only the path is requested from the test server.
    expectPicture("http://x/wp-content/uploads/2019/03/201903192.001.jpeg", "image/jpeg", "\xFF\xD8\xFF");
}

TEST_F(ContentSiteTest, downloadNamesThatLeaveTheFolderAreRefused)
{
    // Names that escape the folder in raw, percent-encoded, double-encoded or backslash form, an
    // embedded NUL, and an empty name are all refused with 400. The body must be short and must
    // not contain "root:".
    for (const std::string path :
         {"/res/..%2F..%2F..%2Fetc%2Fpasswd", "/res/%2e%2e%2fCMakeCache.txt", "/res/..", "/res/..%5Cx.pptx",
          "/res/a%5Cb.pptx", "/res/a\\b.pptx", "/res/x%00.pptx", "/res/%252e%252e%252fetc%252fpasswd",
          "/res/..%252Fx", "/res/%2E%2E/%2E%2E/etc/passwd", "/res/../../etc/passwd", "/res/"}) {
        auto res = get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 400) << path;
        EXPECT_EQ(res->body.find("root:"), std::string::npos) << path;
        EXPECT_LT(res->body.size(), 400u) << path;
    }
    // Requests that are not refused but find nothing, including ".." under /pictures, give 404.
    for (const std::string path : {"/res/no-such-file.pptx", "/pictures/../../../etc/passwd",
                                   "/pictures/templates/../../res/20190317.ppt", "/no/such/page"}) {
        auto res = get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 404) << path;
        EXPECT_EQ(res->body.find("root:"), std::string::npos) << path;
    }
}

TEST_F(ContentSiteTest, otherMethodsAndOverlongAddressesGetShortAnswers)
{
    // A client with default settings, since these requests need no verbatim paths.
    httplib::Client client("127.0.0.1", server->contentPort());
    auto post =
        client.Post("/my-api/marketingapi/maclist.php?category=93216&pageIndex=0", "{}", "application/json");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->status, 405);
    // 405 names the allowed methods and keeps the JSON error shape of the list.
    EXPECT_EQ(post->get_header_value("Allow"), "GET, HEAD");
    EXPECT_EQ(json::parse(post->body, nullptr, false).value("code", 0), 405);
    auto del = client.Delete("/res/20190317.ppt");
    ASSERT_TRUE(del);
    EXPECT_EQ(del->status, 405);
    auto head = client.Head("/res/20190317.ppt");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_TRUE(head->body.empty());
    // A 20000-character address is refused with 414 and a body of under 100 bytes.
    auto longAddress = get("/search?q=" + std::string(20000, 'a'));
    ASSERT_TRUE(longAddress);
    EXPECT_EQ(longAddress->status, 414);
    EXPECT_LT(longAddress->body.size(), 100u);
}

// The similarity extractor reads these pages the way it reads the public ones: the markup of
// each result is fixed.
TEST_F(ContentSiteTest, searchPagesFindArticlesInBothLayouts)
{
    const auto english = sourceArticles("en");
    ASSERT_FALSE(english.empty());
    // Result markup must match this pattern exactly: group 1 is the address, group 2 the title,
    // group 3 the snippet.
    static const std::regex bingResult(
        R"re(<li class="b_algo"><h2><a href="([^"]+)">([^<]+)</a></h2><div class="b_caption"><p>(.*?)</p></div></li>)re");
    for (const auto &[slug, article] : english) {
        const std::string title = article.fields.at("title");
        std::string query;
        // Spaces become '+', as in a form-encoded query.
        for (const char c : title)
            query += c == ' ' ? '+' : c;
        auto res = get("/search?q=" + query);
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200);
        ASSERT_NE(res->body.find("<ol id=\"b_results\">"), std::string::npos);
        std::vector<std::smatch> results;
        for (auto it = std::sregex_iterator(res->body.begin(), res->body.end(), bingResult);
             it != std::sregex_iterator(); ++it)
            results.push_back(*it);
        ASSERT_FALSE(results.empty()) << title;
        EXPECT_LE(results.size(), 10u);
        // The part from "/article" onwards is compared, so the port does not matter; the article
        // searched for by its own title must rank first.
        EXPECT_EQ(results[0][1].str().substr(results[0][1].str().find("/article")),
                  "/article?lang=en&amp;slug=" + slug)
            << "its own article first for " << title;
        EXPECT_NE(results[0][3].str().find("<strong>"), std::string::npos) << "matches marked in the snippet";
        EXPECT_EQ(results[0][1].str().rfind("http://127.0.0.1:", 0), 0u) << "absolute address";
    }

    // Group 1 is the mu attribute, which must equal the href in group 2; group 4 is the abstract,
    // where matches are wrapped in em tags.
    static const std::regex baiduResult(
        R"re(<div class="result c-container" mu="([^"]+)"><h3 class="t"><a href="([^"]+)">([^<]+)</a></h3><div class="c-abstract">(.*?)</div></div>)re");
    for (const std::string language : {"zh-Hans", "zh-Hant"}) {
        for (const auto &[slug, article] : sourceArticles(language)) {
            const std::string title = article.fields.at("title");
            auto res = get("/s?ie=utf-8&f=8&rsv_bp=1&wd=" + httplib::detail::encode_query_param(title));
            ASSERT_TRUE(res);
            ASSERT_EQ(res->status, 200);
            std::smatch first;
            ASSERT_TRUE(std::regex_search(res->body, first, baiduResult)) << title;
            EXPECT_EQ(first[1].str(), first[2].str());
            // Both scripts are searched through their simplified form: either version of the topic may lead.
            EXPECT_NE(first[1].str().find("slug=" + slug), std::string::npos) << title << " -> " << first[1];
            EXPECT_NE(first[4].str().find("<em>"), std::string::npos);
        }
    }
}

TEST_F(ContentSiteTest, emptyUnmatchedAndMalformedQueries)
{
    // Empty, missing, unmatched and punctuation-only queries still answer 200, with an empty
    // result container in the matching layout.
    for (const std::string path : {"/search?q=", "/search", "/search?q=zzqxvw+qqjjkk",
                                   "/s?ie=utf-8&wd=", "/s?wd=%E3%80%82%E3%80%82", "/search?q=%20%20%2C"}) {
        auto res = get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 200) << path;
        const bool chinese = path.rfind("/s?", 0) == 0;
        EXPECT_NE(res->body.find(chinese ? "<div id=\"content_left\"></div>" : "<ol id=\"b_results\"></ol>"),
                  std::string::npos)
            << path << res->body;
    }
    // Far past the query limit but within the address limit: cut, still answered.
    std::string longQuery;
    // "headline+" is 9 characters, so the loop stops at 6003 characters: longer than the query
    // limit but shorter than the address limit.
    while (longQuery.size() < 6000)
        longQuery += "headline+";
    auto cut = get("/search?q=" + longQuery);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->status, 200);
    EXPECT_NE(cut->body.find("class=\"b_algo\""), std::string::npos);
    EXPECT_LT(cut->body.find("<title>"), cut->body.find("</title>"));
    // The title shows the cut query, so it stays under 400 characters.
    EXPECT_LT(cut->body.find("</title>") - cut->body.find("<title>"), 400u)
        << "the query shown is the cut one";
    // Percent-decoding to invalid UTF-8 is refused with 400.
    auto invalid = get("/search?q=%FF%FE");
    ASSERT_TRUE(invalid);
    EXPECT_EQ(invalid->status, 400);
    auto scriptQuery = get("/search?q=%3Cscript%3Ealert(1)%3C%2Fscript%3E");
    ASSERT_TRUE(scriptQuery);
    EXPECT_EQ(scriptQuery->body.find("<script>"), std::string::npos) << "the query is escaped";
}

// Another folder of the same layout is served instead: a team's own library.
TEST(ContentSiteLibrary, anotherFolderIsServedAndBadFilesAreLeftOut)
{
    // The process id keeps parallel runs apart; the folder is emptied first so files left from an
    // earlier run cannot change the counts.
    const fs::path root = fs::temp_directory_path() / ("quorvane-library-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "articles" / "en");
    fs::create_directories(root / "templates" / "team-deck");
    fs::create_directories(root / "res");
    // Starts with a UTF-8 byte order mark, and carries HTML in both the title and the body.
    std::ofstream(root / "articles" / "en" / "our-voice.md")
        << "\xEF\xBB\xBF---\nid: 7\ntitle: Our <voice> & tone\nsummary: How we write.\n---\n\n"
           "Intro with <script>alert(1)</script> raw HTML and a [link](style.md).\n\n## Rules\n\nBe brief.\n";
    std::ofstream(root / "articles" / "en" / "style.md") << "---\nid: 8\ntitle: Style\n---\nShort.\n";
    // A file without front matter and a name with a space and capitals are both expected to be
    // left out, so the list holds only two articles.
    std::ofstream(root / "articles" / "en" / "broken.md") << "no front matter at all\n";
    std::ofstream(root / "articles" / "en" / "Bad Name.md") << "---\ntitle: x\n---\n";
    std::ofstream(root / "templates" / "team-deck" / "template.json")
        << R"({"id": 9, "title": "Team deck", "purpose": "Ours.", "res": "team-deck.pptx", "slides": [{"title": "One"}]})";
    std::ofstream(root / "res" / "team-deck.pptx") << "PK\x03\x04 not really";
    std::ofstream(root / "secret.txt") << "outside the res folder";

    EngineServer server;
    ServerOptions options;
    options.nlpPort = options.titlePort = options.contentPort = 0;
    options.libraryDir = root.string();
    options.logRequests = false;
    ASSERT_TRUE(server.start(options));
    httplib::Client client("127.0.0.1", server.contentPort());
    client.set_url_encode(false);

    auto articles = client.Get("/my-api/marketingapi/maclist.php?category=93594&pageIndex=0");
    ASSERT_TRUE(articles);
    // Parsed with exceptions on, so a non-JSON body throws and fails the test.
    const json items = json::parse(articles->body)["app"];
    ASSERT_EQ(items.size(), 2u) << items.dump();
    // our-voice, id 7, is expected first.
    EXPECT_EQ(items[0]["title"], "Our <voice> & tone");
    EXPECT_EQ(items[0]["post_id"], "7");
    EXPECT_TRUE(
        json::parse(client.Get("/my-api/marketingapi/maclist.php?category=93593&pageIndex=0")->body)["app"]
            .empty());

    auto page = client.Get("/article?lang=en&slug=our-voice");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("<h1>Our &lt;voice&gt; &amp; tone</h1>"), std::string::npos);
    // The script tag is dropped from the body, while the title is shown escaped.
    EXPECT_EQ(page->body.find("<script>"), std::string::npos) << "raw HTML in Markdown is dropped";
    EXPECT_NE(page->body.find("/article?lang=en&amp;slug=style\""), std::string::npos);
    EXPECT_NE(page->body.find("<h2>Rules</h2>"), std::string::npos);

    const json templates =
        json::parse(client.Get("/my-api/marketingapi/maclist.php?category=93216&pageIndex=0")->body)["app"];
    ASSERT_EQ(templates.size(), 1u);
    EXPECT_EQ(templates[0]["res"], "team-deck.pptx");
    // The template has no picture file, so no imageUrl is sent.
    EXPECT_FALSE(templates[0].contains("imageUrl")) << "no picture: the app shows its default";
    EXPECT_EQ(client.Get("/res/team-deck.pptx")->status, 200);
    // A file outside res is 404 by direct name; reaching it through ".." is 400.
    EXPECT_EQ(client.Get("/res/secret.txt")->status, 404);
    EXPECT_EQ(client.Get("/res/..%2Fsecret.txt")->status, 400);
    // The default picture comes only from the build's library and is absent here.
    EXPECT_EQ(client.Get("/wp-content/uploads/2019/03/201903192.001.jpeg")->status, 404);
    server.stop();
    fs::remove_all(root);
}

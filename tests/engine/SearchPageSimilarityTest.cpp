// The duplicate check's two stages against the engine's own search pages: a passage of a library
// article, searched by its opening as the app does, is found on the result page and scored first.
#include "EngineServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

using namespace quorvane::engine;
using nlohmann::json;

namespace {
// The article's first paragraph after its front matter and headings.
std::string firstParagraph(const std::string &path)
{
    std::ifstream in(path);
    std::string line;
    int rules = 0;
    while (std::getline(in, line)) {
        if (line == "---") {
            ++rules;
            continue;
        }
        if (rules >= 2 && !line.empty() && line[0] != '#')
            return line;
    }
    return {};
}

// The opening the duplicate check searches with: its first 80 characters.
std::string opening(const std::string &text)
{
    std::size_t bytes = 0;
    for (int chars = 0; bytes < text.size() && chars < 80; ++chars)
        do
            ++bytes;
        while (bytes < text.size() && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80);
    return text.substr(0, bytes);
}
} // namespace

TEST(SearchPageSimilarity, aLibraryPassageIsFoundOnTheEnginesOwnSearchPages)
{
    EngineServer server;
    ServerOptions options;
    options.nlpPort = options.titlePort = options.rewritePort = options.contentPort = 0;
    options.logRequests = false;
    options.libraryDir = QUORVANE_LIBRARY_SOURCE; // the repository's library, whatever the build derived
    ASSERT_TRUE(server.start(options));
    struct Case {
        const char *article;
        const char *search;
        const char *similarity;
    };
    for (const Case &c : {Case{"en/headlines.md", "/search?q=", "/ocalSimiEn"},
                          Case{"zh-Hans/headlines.md", "/s?ie=utf-8&wd=", "/ocalSimi"}}) {
        const std::string passage =
            firstParagraph(std::string(QUORVANE_LIBRARY_SOURCE) + "/articles/" + c.article);
        ASSERT_FALSE(passage.empty()) << c.article;
        httplib::Client content("127.0.0.1", server.contentPort());
        content.set_read_timeout(60, 0);
        const auto page = content.Get(c.search + httplib::detail::encode_query_param(opening(passage)));
        ASSERT_TRUE(page) << c.article;
        ASSERT_EQ(page->status, 200) << c.article;

        httplib::Client rewrite("127.0.0.1", server.rewritePort());
        rewrite.set_read_timeout(60, 0);
        const auto res =
            rewrite.Post(c.similarity, json{{"content", page->body}, {"targetContent", passage}}.dump(),
                         "application/json");
        ASSERT_TRUE(res);
        const json answer = json::parse(res->body);
        ASSERT_FALSE(answer["data"].empty()) << c.article << " " << page->body.substr(0, 400);
        const json &first = answer["data"][0];
        EXPECT_NE(first["url"].get<std::string>().find("headlines"), std::string::npos) << first;
        EXPECT_GT(first["similarity"].get<double>(), 0.5) << first;
    }
}

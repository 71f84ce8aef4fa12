/*
 * Drives the EngineServer's rewrite port over HTTP with cpp-httplib and checks the JSON record
 * each path returns: text statistics, sentiment, similarity against a result page, offline
 * rewriting with UTF-16 offsets, synonyms, CORS headers, error codes and size limits. One server
 * serves all RewriteServerTest cases. The time-limit and language-model tests each start their
 * own; the latter points it at FakeLanguageModel, an in-process chat-completions endpoint whose
 * status, delay and reply are set before each request. Every answer must be a JSON object whose
 * "code" repeats the HTTP status.
 */
#include "EngineServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

using namespace quorvane::engine;
using nlohmann::json;

namespace {
const std::string kZh = "我们的营销平台帮助中小企业提升转化率。客户非常满意，但是物流有点慢！";
const std::string kEn =
    "Our marketing platform helps small teams lift conversion. Customers love the support team, "
    "but shipping is slow!";

// Every family gets port 0, and the tests read the actual port back through rewritePort().
// requestTimeout keeps ServerOptions' own default unless a test passes a shorter one. A failed
// start counts as a test failure, but the server is still returned.
std::unique_ptr<EngineServer>
startServer(std::chrono::milliseconds requestTimeout = ServerOptions().requestTimeout)
{
    auto server = std::make_unique<EngineServer>();
    ServerOptions options;
    options.requestTimeout = requestTimeout;
    options.nlpPort = 0;
    options.titlePort = 0;
    options.rewritePort = 0;
    options.contentPort = 0;
    options.logRequests = false;
    EXPECT_TRUE(server->start(options));
    return server;
}

httplib::Result post(int port, const std::string &path, const std::string &body)
{
    // The 60-second read timeout gives slow analysis room. The Result is empty when no response
    // arrives, so callers test it before using it.
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(60, 0);
    return client.Post(path, body, "application/json");
}

// The decoded answer; the test fails unless it is a 200 JSON object.
json answer(int port, const std::string &path, const json &body)
{
    // Returns a null json when no response arrives, and the caller's lookups then find nothing.
    // The status and the body's "code" are checked separately, since each can differ.
    auto res = post(port, path, body.dump());
    EXPECT_TRUE(res) << path;
    if (!res)
        return json();
    EXPECT_EQ(res->status, 200) << path << " " << res->body;
    json doc = json::parse(res->body, nullptr, false);
    EXPECT_TRUE(doc.is_object()) << res->body;
    EXPECT_EQ(doc.value("code", 0), 200) << res->body;
    return doc;
}

// The server starts once before the suite's first test and is destroyed after its last. The static
// inline member needs no definition outside the class.
class RewriteServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = startServer(); }
    static void TearDownTestSuite() { server.reset(); }
    static int port() { return server->rewritePort(); }
    static inline std::unique_ptr<EngineServer> server;
};

// True only for a JSON number between 0 and 1, with both ends included.
bool isProbability(const json &v)
{
    return v.is_number() && v.get<double>() >= 0 && v.get<double>() <= 1;
}
} // namespace

TEST_F(RewriteServerTest, qualityAndEmotionRecords)
{
    // Both languages must return the same record shape. targetContent repeats content so both
    // fields are filled.
    for (const auto &[path, text] : {std::pair{"/baseInfo", kZh}, std::pair{"/baseInfoEn", kEn}}) {
        const json q = answer(port(), path, {{"content", text}, {"targetContent", text}});
        ASSERT_TRUE(q.contains("duration4Read")) << q;
        EXPECT_GT(q["duration4Read"].get<double>(), 0);
        EXPECT_GT(q["duration4Aloud"].get<double>(), q["duration4Read"].get<double>())
            << "reading aloud is slower";
        // The field names are spelt exactly as the server sends them, "lenth" included.
        EXPECT_TRUE(q["lenth"].is_number_integer());
        EXPECT_GT(q["sentenceAvLenth"].get<double>(), 1);
        ASSERT_FALSE(q["keywords"].empty());
        EXPECT_TRUE(q["keywords"][0]["word"].is_string() && q["keywords"][0]["weights"].is_number());
        ASSERT_FALSE(q["wordFreq"].empty());
        EXPECT_TRUE(q["wordFreq"][0]["freq"].is_number_integer());
    }
    // "数字营销" is four characters but twelve bytes in UTF-8, so lenth counts characters, not bytes.
    EXPECT_EQ(answer(port(), "/baseInfo", {{"content", "数字营销"}})["lenth"], 4);
    // The three "team" occurrences, comma included, must count as one word with freq 3. The first
    // wordFreq entry must be an object holding only word and freq.
    EXPECT_EQ(answer(port(), "/baseInfoEn", {{"content", "team team, team"}})["wordFreq"][0],
              (json{{"word", "team"}, {"freq", 3}}));

    const json cn =
        answer(port(), "/sentiment", {{"content", "产品很好，我非常喜欢！"}, {"targetContent", ""}});
    // A positive Chinese text gives sentiment 2, with both class probabilities in [0,1] and the
    // positive one higher.
    EXPECT_EQ(cn["sentiment"], 2);
    EXPECT_TRUE(isProbability(cn["positive_probs"]) && isProbability(cn["negative_probs"]));
    EXPECT_GT(cn["positive_probs"].get<double>(), cn["negative_probs"].get<double>());
    const json en = answer(port(), "/sentimentEn", {{"content", "This is a terrible, awful product."}});
    // The English record uses POS, NEG and NEU keys in place of the Chinese field names.
    ASSERT_TRUE(en.contains("POS")) << en;
    EXPECT_GT(en["NEG"].get<double>(), en["POS"].get<double>());
    EXPECT_TRUE(isProbability(en["NEU"]));
}

TEST_F(RewriteServerTest, similarityRanksTheCopiedPassageFirst)
{
    const std::string page =
        R"(<ol id="b_results"><li class="b_algo"><h2><a href="http://127.0.0.1:1/tone.html">Tone</a></h2>)"
        R"(<div class="b_caption"><p>Tone of voice is how a brand sounds: friendly, expert or playful.</p></div></li>)"
        R"(<li class="b_algo"><h2><a href="http://127.0.0.1:1/headlines.html">Headlines</a></h2><div class="b_caption">)"
        R"(<p>A good headline promises one clear benefit and names the reader. Keep it under ten words.</p></div></li></ol>)";
    const std::string text =
        "A good headline promises one clear benefit and names its reader. Keep it under ten "
        "words, and test two versions.";
    // content carries the result page's HTML and targetContent the text to compare, so the path
    // extracts the entries itself.
    const json simi = answer(port(), "/ocalSimiEn", {{"content", page}, {"targetContent", text}});
    ASSERT_EQ(simi["data"].size(), 2u) << simi;
    const json &first = simi["data"][0];
    // data is ordered by similarity, highest first. index keeps the entry's place in the page (1
    // is the second entry), while url and content come from extraction.
    EXPECT_EQ(first["url"], "http://127.0.0.1:1/headlines.html");
    EXPECT_EQ(first["index"], 1);
    EXPECT_GT(first["similarity"].get<double>(), 0.5);
    EXPECT_TRUE(first["content"].get<std::string>().rfind("A good headline", 0) == 0);
    EXPECT_TRUE(first["distance"].is_number_integer());
    EXPECT_LT(simi["data"][1]["similarity"].get<double>(), 0.2);

    // Empty, entry-less and cut-off pages must each still give an array, and a completely empty
    // page gives an empty array.
    for (const std::string &empty : {std::string(), std::string("<html><body>nothing</body></html>"),
                                     std::string("<li class=\"b_algo\"><h2><a href=")})
        EXPECT_TRUE(
            answer(port(), "/ocalSimi", {{"content", empty}, {"targetContent", kZh}})["data"].is_array());
    EXPECT_EQ(answer(port(), "/ocalSimi", {{"content", ""}, {"targetContent", kZh}})["data"], json::array());
}

TEST_F(RewriteServerTest, rewriteChangesCarryUtf16Offsets)
{
    // The emoji takes four bytes in UTF-8 but only two UTF-16 units. So every byte offset after it
    // differs from the JavaScript offset the changes must carry.
    const std::string text = "😀 Our team really helps small shops. 我们其实，非常满意。";
    const json r = answer(port(), "/rewrite", {{"text", text}, {"language", "en"}, {"strength", 3}});
    const json &data = r["data"];
    EXPECT_EQ(data["source"], "offline");
    ASSERT_FALSE(data["changes"].empty()) << r;
    // Rebuild the answer from the source with JavaScript (UTF-16) offsets.
    std::u16string source, rewritten;
    // Decodes UTF-8 by its lead byte: below 0x80 is one byte, below 0xE0 two, below 0xF0 three,
    // otherwise four. It keeps the lead's low 7, 5, 4 or 3 bits and six bits from each
    // continuation byte.
    const auto toU16 = [](const std::string &s) {
        std::u16string out;
        for (std::size_t i = 0; i < s.size();) {
            unsigned char c = s[i];
            char32_t cp = c < 0x80 ? c : c < 0xE0 ? c & 0x1F : c < 0xF0 ? c & 0x0F : c & 0x07;
            const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
            for (int k = 1; k <= extra; ++k)
                cp = (cp << 6) | (s[i + k] & 0x3F);
            i += extra + 1;
            // A code point from 0x10000 up becomes a surrogate pair built from the high and low
            // ten bits of cp - 0x10000. For example, 0x10000 itself gives 0xD800 then 0xDC00.
            if (cp >= 0x10000) {
                out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
                out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
            } else {
                out += static_cast<char16_t>(cp);
            }
        }
        return out;
    };
    source = toU16(text);
    // pos marks where the next unchanged stretch of source begins. last enforces that each change
    // starts at or after the previous one's end.
    std::size_t pos = 0, last = 0;
    for (const auto &c : data["changes"]) {
        const std::size_t from = c["from"], to = c["to"];
        ASSERT_GE(from, last) << "sorted, not overlapping";
        // The original text must match the source slice. at must equal the rebuilt length so far,
        // so it is the change's offset in the rewritten text.
        EXPECT_EQ(source.substr(from, to - from), toU16(c["original"].get<std::string>()));
        rewritten += source.substr(pos, from - pos);
        EXPECT_EQ(rewritten.size(), c["at"].get<std::size_t>());
        rewritten += toU16(c["replacement"].get<std::string>());
        pos = last = to;
    }
    // After the last change the tail of the source is appended, and the rebuilt string must then
    // equal the returned text.
    rewritten += source.substr(pos);
    EXPECT_EQ(rewritten, toU16(data["text"].get<std::string>()));
    EXPECT_EQ(answer(port(), "/rewrite", {{"text", text}, {"language", "en"}, {"strength", 3}}), r)
        << "deterministic";
}

TEST_F(RewriteServerTest, synonymsInThreeLanguages)
{
    // The capitalised "Big" still finds senses, and the part of speech is reported as a word.
    const json en = answer(port(), "/synonyms", {{"word", "Big"}, {"language", "en"}})["data"];
    ASSERT_FALSE(en["senses"].empty());
    EXPECT_EQ(en["senses"][0]["pos"], "adjective");
    EXPECT_TRUE(en["senses"][0]["gloss"].is_string());
    const json inflected = answer(port(), "/synonyms", {{"word", "helped"}, {"language", "en"}})["data"];
    EXPECT_FALSE(inflected["senses"].empty()) << "looked up by its base form";

    const json zhs = answer(port(), "/synonyms", {{"word", "提高"}, {"language", "zh_chs"}})["data"];
    ASSERT_FALSE(zhs["senses"].empty());
    const json zht = answer(port(), "/synonyms", {{"word", "提高"}, {"language", "zh_cht"}})["data"];
    ASSERT_FALSE(zht["senses"].empty());
    // With zh_cht the traditional form must appear in the record and the simplified form must
    // appear nowhere in it.
    EXPECT_NE(zht.dump().find("改進"), std::string::npos) << zht;
    EXPECT_EQ(zht.dump().find("改进"), std::string::npos) << "traditional characters only";
    // An unknown word gives 200 with an empty senses array, not an error.
    EXPECT_EQ(answer(port(), "/synonyms", {{"word", "qzxvw"}, {"language", "en"}})["data"]["senses"],
              json::array());
}

TEST_F(RewriteServerTest, pagesMayCallFromAnotherOrigin)
{
    httplib::Client client("127.0.0.1", port());
    for (const char *path : {"/rewrite", "/synonyms"}) {
        // A preflight with the "null" Origin that browsers send from opaque origins must still get
        // 204 and the allow headers.
        const auto pre =
            client.Options(path, {{"Origin", "null"}, {"Access-Control-Request-Method", "POST"}});
        ASSERT_TRUE(pre);
        EXPECT_EQ(pre->status, 204);
        EXPECT_EQ(pre->get_header_value("Access-Control-Allow-Origin"), "*");
        // The header must be sent exactly once, because repeated values reach the browser joined
        // by a comma.
        EXPECT_EQ(pre->get_header_value_count("Access-Control-Allow-Origin"), 1u)
            << "a browser refuses \"*, *\"";
        EXPECT_EQ(pre->get_header_value("Access-Control-Allow-Methods"), "POST, OPTIONS");
        EXPECT_EQ(pre->get_header_value("Access-Control-Allow-Headers"), "Content-Type");
        // One body serves both paths: word is read by /synonyms and text by /rewrite.
        const auto res = client.Post(path, R"({"word":"big","text":"big"})", "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->get_header_value("Access-Control-Allow-Origin"), "*");
        EXPECT_EQ(res->get_header_value_count("Access-Control-Allow-Origin"), 1u);
        // Truncated JSON gets 400, and the error still carries the allow-origin header.
        const auto bad = client.Post(path, "{", "application/json");
        ASSERT_TRUE(bad);
        EXPECT_EQ(bad->status, 400);
        EXPECT_EQ(bad->get_header_value("Access-Control-Allow-Origin"), "*") << "errors are readable too";
    }
}

TEST_F(RewriteServerTest, badInputsGetJsonErrors)
{
    struct Case {
        const char *path;
        std::string body;
        int status;
    };
    // The cases cover bodies that are not JSON, a non-object body, missing content or
    // targetContent, an invalid UTF-8 byte, a non-string content, missing text, an unknown
    // language, strength 4 (tests elsewhere accept only 1 to 3), a strength sent as a string, a
    // numeric word and a 300-letter word.
    const Case cases[] = {
        {"/baseInfo", "not json", 400},
        {"/baseInfoEn", "[1,2]", 400},
        {"/sentiment", R"({"targetContent":"x"})", 400},
        {"/sentimentEn", std::string("{\"content\":\"\xff\"}"), 400},
        {"/ocalSimi", R"({"content":"<p>x</p>"})", 400},
        {"/ocalSimiEn", R"({"targetContent":"x","content":5})", 400},
        {"/rewrite", R"({"language":"en"})", 400},
        {"/rewrite", R"({"text":"x","language":"fr"})", 400},
        {"/rewrite", R"({"text":"x","strength":4})", 400},
        {"/rewrite", R"({"text":"x","strength":"2"})", 400},
        {"/synonyms", R"({"word":7})", 400},
        {"/synonyms", R"({"word":")" + std::string(300, 'a') + R"("})", 400},
        {"/ocalSimi", R"({"content":")" + std::string(11 * 1024 * 1024, 'a') + R"(","targetContent":"x"})",
         413},
        {"/rewrite", R"({"text":")" + std::string(1024 * 1024 + 1, 'a') + R"("})", 413},
    };
    // Errors keep the shape of successful answers: an object whose code equals the HTTP status.
    // For 413, /rewrite already refuses text of one mebibyte plus one byte, while /ocalSimi is
    // tested with an 11 MiB page.
    for (const auto &c : cases) {
        const auto res = post(port(), c.path, c.body);
        ASSERT_TRUE(res) << c.path;
        EXPECT_EQ(res->status, c.status) << c.path << " " << c.body.substr(0, 60);
        const json doc = json::parse(res->body, nullptr, false);
        EXPECT_TRUE(doc.is_object()) << res->body;
        EXPECT_EQ(doc.value("code", 0), c.status) << res->body;
    }
    // Empty text with neither language nor strength gives 200 and empty text.
    EXPECT_EQ(answer(port(), "/rewrite", {{"text", ""}})["data"]["text"], "")
        << "language and strength have defaults";
}

// Long texts cannot hold a worker for minutes: past the request time limit every path of this port
// answers 503 with a JSON record, as the analysis families do.
TEST(RewriteServerTimeLimit, longTextsPastTheLimitAre503WithJson)
{
    // A 1 ms limit makes every request below run out of time.
    const auto server = startServer(std::chrono::milliseconds(1));
    std::string text;
    // The 88-byte sentence repeats 11364 times, giving 1,000,032 bytes. That stays under the
    // /rewrite size limit tested above, so these requests get 503 rather than 413.
    while (text.size() < 1000 * 1000)
        text += "Our marketing platform really helps small teams lift conversion and write clearer copy. ";
    // The page is a JSON string value, so it can go straight into the ocalSimiEn body.
    const json page =
        "<ol id=\"b_results\"><li class=\"b_algo\"><h2><a href=\"http://127.0.0.1:1/a\">A</a></h2>"
        "<div class=\"b_caption\"><p>Small teams write clearer copy.</p></div></li></ol>";
    const std::pair<const char *, json> requests[] = {
        {"/rewrite", {{"text", text}, {"language", "en"}, {"strength", 3}}},
        {"/baseInfoEn", {{"content", text}}},
        {"/sentimentEn", {{"content", text}}},
        {"/ocalSimiEn", {{"content", page}, {"targetContent", text}}},
    };
    for (const auto &[path, body] : requests) {
        const auto res = post(server->rewritePort(), path, body.dump());
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 503) << path;
        const json doc = json::parse(res->body, nullptr, false);
        EXPECT_EQ(doc.value("code", 0), 503) << res->body;
        // msg must state the configured limit in milliseconds.
        EXPECT_NE(doc.value("msg", "").find("1 ms"), std::string::npos) << res->body;
        EXPECT_EQ(res->get_header_value("Access-Control-Allow-Origin"), "*") << "the page can read it";
    }
}

// A fake chat-completions endpoint: answers as told, after an optional delay.
class FakeLanguageModel {
public:
    // Binds an unused loopback port and serves from its own thread. The loop waits until the
    // server is listening, so no test request can arrive before it is ready.
    FakeLanguageModel()
    {
        // Counts the request before anything else. It records the second message's content as the
        // user text, or an empty string when the body does not parse. It then sleeps delayMs and
        // answers with the current status and reply, all read per request, so tests change them
        // between calls.
        m_server.Post("/v1/chat/completions", [this](const httplib::Request &req, httplib::Response &res) {
            ++requests;
            const json body = json::parse(req.body, nullptr, false);
            lastUserText = body.is_object() ? body["messages"][1]["content"].get<std::string>() : "";
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs.load()));
            res.status = status.load();
            res.set_content(reply, "application/json");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // stop makes listen_after_bind return, so the join below can finish.
    ~FakeLanguageModel()
    {
        m_server.stop();
        m_thread.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/v1/chat/completions"; }
    // Builds the smallest completion with a single choice whose message content is the given text.
    static std::string completion(const std::string &content)
    {
        return json{{"choices", {{{"index", 0}, {"message", {{"role", "assistant"}, {"content", content}}}}}}}
            .dump();
    }

    // These are atomics because the handler thread reads them while the test thread writes them.
    std::atomic<int> status{200};
    std::atomic<int> delayMs{0};
    std::atomic<int> requests{0};
    std::string reply;
    std::string lastUserText;

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
};

TEST(RewriteLanguageModel, usesTheEndpointAndFallsBackOnAnyFailure)
{
    FakeLanguageModel model;
    // The endpoint and the 500 ms timeout are set before startServer, so the server starts with
    // them in place.
    setenv("QUORVANE_REWRITE_LLM_URL", model.url().c_str(), 1);
    setenv("QUORVANE_REWRITE_LLM_TIMEOUT_MS", "500", 1);
    auto server = startServer();
    const std::string text = "Our team ships 3 orders fast.";
    const json body = {{"text", text}, {"language", "en"}, {"strength", 2}};

    model.reply = FakeLanguageModel::completion("Our crew ships 3 orders quickly.");
    json r = answer(server->rewritePort(), "/rewrite", body)["data"];
    EXPECT_EQ(r["source"], "llm");
    EXPECT_EQ(r["text"], "Our crew ships 3 orders quickly.");
    // The model's answer is turned into word edits, so the first change is kind "llm" and covers
    // "team". The model must receive the text verbatim.
    EXPECT_EQ(r["changes"][0]["kind"], "llm");
    EXPECT_EQ(r["changes"][0]["original"], "team");
    EXPECT_EQ(model.lastUserText, text);

    struct Failure {
        const char *name;
        int status;
        int delayMs;
        std::string reply;
    };
    // The failures are: an error status, a body that is not JSON, no choices, a reply that drops
    // the protected number 3, and a reply that arrives 1500 ms late against the 500 ms timeout.
    // Each must fall back to the offline rewriter, keep "3 orders" and answer within five seconds.
    const Failure failures[] = {
        {"error status", 500, 0, FakeLanguageModel::completion("x")},
        {"not JSON", 200, 0, "<html>"},
        {"no choices", 200, 0, R"({"choices":[]})"},
        {"lost a number", 200, 0, FakeLanguageModel::completion("Our crew ships orders quickly.")},
        {"too slow", 200, 1500, FakeLanguageModel::completion("Our crew ships 3 orders quickly.")},
    };
    for (const auto &f : failures) {
        model.status = f.status;
        model.delayMs = f.delayMs;
        model.reply = f.reply;
        const auto started = std::chrono::steady_clock::now();
        r = answer(server->rewritePort(), "/rewrite", body)["data"];
        EXPECT_EQ(r["source"], "offline") << f.name;
        EXPECT_NE(r["text"].get<std::string>().find("3 orders"), std::string::npos) << f.name;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << f.name;
    }
    // The variables are cleared so servers started later in the process do not see the endpoint.
    unsetenv("QUORVANE_REWRITE_LLM_URL");
    unsetenv("QUORVANE_REWRITE_LLM_TIMEOUT_MS");
    // The server is shut down before the count is read. Six requests means one for the success and
    // one for each of the five failures, so a /rewrite tries the endpoint once and never retries.
    server.reset();
    EXPECT_EQ(model.requests.load(), 6);
}

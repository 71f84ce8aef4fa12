/*
 * Tests the in-process EngineServer. The suite shares one server started on system-chosen ports
 * with request logging off; tests post JSON to its NLP and title ports and check the shape of each
 * answer, error codes and bodies, body size limits, concurrent clients, /health readiness and the
 * listen backlog. The post and answer helpers open a new client for each call; answer also fails
 * the test on anything but a 200 JSON object whose code is 200. listenBacklog asks the kernel
 * through a sock_diag netlink socket. The last two tests use their own objects: one checks that
 * busy ports make start fail and that stop frees them, the other checks how GrowingThreadPool adds
 * workers.
 */
#include "EngineServer.h"
#include "GrowingThreadPool.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

using namespace quorvane::engine;
using nlohmann::json;

namespace {
// Simplified Chinese sample used by most NLP tests.
const std::string kZh =
    "我们的营销平台帮助中小企业提升转化率。客户非常满意，但是物流有点慢！自然语言处理让文案分析更简单。";
// English sample of three sentences. Its one misspelling, "suport", is the single edit
// readRecordsInBothForms expects.
const std::string kEn =
    "Our marketing platform helps small teams lift conversion. Customers love the suport team, "
    "but shipping is slow! Clear copy makes every campaign easier to read.";

class EngineServerTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so every test talks to the same server and
    // ports.
    static void SetUpTestSuite()
    {
        server = std::make_unique<EngineServer>();
        ServerOptions options;
        options.nlpPort = 0;
        options.titlePort = 0;
        options.rewritePort = 0;
        options.contentPort = 0;
        options.logRequests = false;
        ASSERT_TRUE(server->start(options));
    }
    // Destroying the server after the last test stops it and frees its ports.
    static void TearDownTestSuite() { server.reset(); }

    static httplib::Result post(int port, const std::string &path, const std::string &body)
    {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(60, 0);
        return client.Post(path, body, "application/json");
    }

    // Posts and returns the decoded answer, failing the test when it is not a 200 JSON object with code 200.
    static json answer(int port, const std::string &path, const json &body)
    {
        auto res = post(port, path, body.dump());
        EXPECT_TRUE(res) << path;
        if (!res)
            return json();
        EXPECT_EQ(res->status, 200) << path << " " << res->body;
        // With exceptions off, a body that is not JSON parses to a discarded value instead of
        // throwing, so is_object reports the failure.
        json doc = json::parse(res->body, nullptr, false);
        EXPECT_TRUE(doc.is_object()) << res->body;
        EXPECT_EQ(doc.value("code", 0), 200) << res->body;
        return doc;
    }

    // Shared by every test in the suite; inline lets the static member be defined in the class.
    static inline std::unique_ptr<EngineServer> server;
};

// Accepts any number in the closed range 0 to 1, both ends included.
bool isProbability(const json &v)
{
    return v.is_number() && v.get<double>() >= 0 && v.get<double>() <= 1;
}

// The accept backlog of the IPv4 TCP socket listening on port, as the kernel reports it (what
// `ss -lt` shows as Send-Q); -1 when there is none.
int listenBacklog(int port)
{
    // A sock_diag netlink socket that lists the kernel's sockets; failing to open it gives -1.
    const int fd = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (fd < 0)
        return -1;
    struct {
        nlmsghdr header;
        inet_diag_req_v2 request;
    } query{};
    query.header.nlmsg_len = sizeof query;
    query.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    query.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    query.request.sdiag_family = AF_INET;
    query.request.sdiag_protocol = IPPROTO_TCP;
    query.request.idiag_states = 1u << 10; // TCP_LISTEN
    int backlog = -1;
    // If the request cannot be sent whole, done is set at once, the loop is skipped, and -1 is
    // returned.
    bool done = ::send(fd, &query, sizeof query, 0) != static_cast<ssize_t>(sizeof query);
    // Aligned for the nlmsghdr casts below; one recv may carry several messages.
    alignas(nlmsghdr) char buffer[32768];
    while (!done) {
        int length = static_cast<int>(::recv(fd, buffer, sizeof buffer, 0));
        if (length <= 0)
            break;
        // NLMSG_OK and NLMSG_NEXT walk the messages in this buffer and reduce length as they go;
        // the outer loop calls recv again until NLMSG_DONE or an error message.
        for (auto *h = reinterpret_cast<nlmsghdr *>(buffer); NLMSG_OK(h, length); h = NLMSG_NEXT(h, length)) {
            if (h->nlmsg_type == NLMSG_DONE || h->nlmsg_type == NLMSG_ERROR) {
                done = true;
                break;
            }
            const auto *socket = static_cast<const inet_diag_msg *>(NLMSG_DATA(h));
            // The port arrives in network byte order. If several listening sockets match, the last
            // one reported wins.
            if (ntohs(socket->id.idiag_sport) == port)
                backlog = static_cast<int>(socket->idiag_wqueue);
        }
    }
    ::close(fd);
    return backlog;
}
} // namespace

TEST_F(EngineServerTest, detectLangAnswersTheLanguageClass)
{
    EXPECT_EQ(
        answer(server->nlpPort(), "/detectLang", {{"content", kZh}, {"targetContent", kZh}})["data"]["lang"],
        "zh_chs");
    EXPECT_EQ(
        answer(server->nlpPort(), "/detectLang", {{"content", kEn}, {"targetContent", kEn}})["data"]["lang"],
        "en");
}

TEST_F(EngineServerTest, sentimentRecords)
{
    const json cn =
        answer(server->nlpPort(), "/sentimentCn", {{"content", kZh}, {"targetContent", kZh}})["data"];
    EXPECT_TRUE(isProbability(cn["positive_prob"]));
    EXPECT_TRUE(isProbability(cn["negative_prob"]));
    EXPECT_TRUE(isProbability(cn["confidence"]));
    // The two shares are complements, so their sum must be 1 within rounding.
    EXPECT_NEAR(cn["positive_prob"].get<double>() + cn["negative_prob"].get<double>(), 1.0, 1e-6);
    EXPECT_TRUE(cn["sentiment"] == 0 || cn["sentiment"] == 1 || cn["sentiment"] == 2);

    // Traditional Chinese goes to the English path too; every text gets shares summing to 1.
    for (const std::string &text : {kEn, std::string("這個產品非常好用，客戶很滿意。")}) {
        const json en =
            answer(server->nlpPort(), "/sentimentEn", {{"content", text}, {"targetContent", text}})["data"];
        for (const char *key : {"positive", "negative", "neutral"})
            EXPECT_TRUE(isProbability(en[key])) << key;
        EXPECT_NEAR(en["positive"].get<double>() + en["negative"].get<double>() + en["neutral"].get<double>(),
                    1.0, 0.002);
        // Both sample texts are positive, so positive must outweigh negative for each.
        EXPECT_GT(en["positive"].get<double>(), en["negative"].get<double>()) << text;
    }
}

TEST_F(EngineServerTest, keyPhraseRecordsLocateEachWordInTheContent)
{
    for (const std::string &text : {kZh, kEn}) {
        const json data =
            answer(server->nlpPort(), "/keyPhraseCn", {{"content", text}, {"targetContent", text}})["data"];
        ASSERT_TRUE(data.is_array());
        ASSERT_FALSE(data.empty()) << text;
        for (const auto &w : data) {
            const auto item = w["item"].get<std::string>();
            const auto offset = w["byte_offset"].get<std::size_t>();
            const auto length = w["byte_length"].get<std::size_t>();
            // byte_offset and byte_length count UTF-8 bytes, so each record must cut its own word
            // back out of the text.
            EXPECT_EQ(text.substr(offset, length), item);
            EXPECT_TRUE(w["pos"].is_string());
            // No record may carry the tag "w".
            EXPECT_NE(w["pos"], "w");
            EXPECT_TRUE(w["basic_words"].is_array());
            EXPECT_TRUE(w["formal"].is_string());
            EXPECT_TRUE(w["ne"].is_string());
        }
    }
}

TEST_F(EngineServerTest, keyPhraseRecordsRepeatAKeywordAtEachOccurrence)
{
    // The app counts a keyword by how often it comes in the answer.
    const std::string text = "平台让营销更简单。我们的平台支持多个团队。选择平台，就是选择效率。";
    const json data =
        answer(server->nlpPort(), "/keyPhraseCn", {{"content", text}, {"targetContent", text}})["data"];
    std::vector<std::size_t> offsets;
    for (const auto &w : data)
        if (w["item"] == "平台")
            offsets.push_back(w["byte_offset"].get<std::size_t>());
    // Each Chinese character here is 3 UTF-8 bytes. The first sentence is 9 characters (27 bytes)
    // and "我们的" adds 9, giving 36; the second sentence adds 27 and "选择" 6, giving 69.
    EXPECT_EQ(offsets, (std::vector<std::size_t>{0, 36, 69}));
}

TEST_F(EngineServerTest, keyPhraseRecordsOfEnglishPreferTopicalWordsToFrequentCommonOnes)
{
    // More distinct words than the 20 keywords the answer lists; "use" and "make" are the most
    // frequent, and by term frequency alone they would be listed first.
    const std::string text =
        "Use our newsletter builder to plan a campaign. Use the headline tester, use the subject "
        "checker, and make every landing page convert. Brands use templates to make a slogan, a "
        "tagline, a storyboard and a mockup; marketers use analytics, personas, testimonials, "
        "giveaways, influencers and coupons to make loyal customers.";
    const json data =
        answer(server->nlpPort(), "/keyPhraseCn", {{"content", text}, {"targetContent", text}})["data"];
    // The comparison uses the formal form, so "testimonials" in the text is expected as
    // "testimonial".
    std::set<std::string> listed;
    for (const auto &w : data)
        listed.insert(w["formal"].get<std::string>());
    for (const char *topical : {"newsletter", "slogan", "storyboard", "testimonial"})
        EXPECT_TRUE(listed.count(topical)) << topical;
    for (const char *common : {"use", "make"})
        EXPECT_FALSE(listed.count(common)) << common;
}

TEST_F(EngineServerTest, readRecordsInBothForms)
{
    // lang 0 selects the Chinese checks and lang 1 the English ones.
    const json cn =
        answer(server->nlpPort(), "/read", {{"content", kZh}, {"lang", 0}, {"targetContent", kZh}});
    const json en =
        answer(server->nlpPort(), "/read", {{"content", kEn}, {"lang", 1}, {"targetContent", kEn}});
    for (const json *r : {&cn, &en}) {
        EXPECT_TRUE((*r)["score"].is_number());
        EXPECT_GE((*r)["score"].get<double>(), 0);
        EXPECT_LE((*r)["score"].get<double>(), 100);
        for (const char *key : {"wordcout", "sentence", "spellError"})
            EXPECT_TRUE((*r)[key].is_number_integer()) << key;
        EXPECT_TRUE((*r)["readTime"].is_number());
        EXPECT_TRUE((*r)["readAloudTime"].is_number());
        EXPECT_TRUE((*r)["data"].is_array());
    }
    // kEn's sentences end with '.', '!' and '.', giving 3.
    EXPECT_EQ(en["sentence"], 3);
    ASSERT_EQ(en["data"].size(), 1u);
    const json &edit = en["data"][0]["result"]["edits"][0];
    EXPECT_EQ(edit["src"], "suport");
    EXPECT_TRUE(edit["tgt"].is_string());
    // pos is a byte offset into the content, where the six bytes "suport" start.
    EXPECT_EQ(kEn.substr(edit["pos"].get<std::size_t>(), 6), "suport");
    EXPECT_TRUE(edit["confidence"].is_number());
    EXPECT_EQ(en["data"][0]["success"], true);

    const std::string doubled = "这是我们的的产品。";
    const json flagged =
        answer(server->nlpPort(), "/read", {{"content", doubled}, {"lang", 0}, {"targetContent", ""}});
    ASSERT_EQ(flagged["data"].size(), 1u);
    // The doubled character is flagged. Chinese records sit one array deeper than English ones:
    // data[0][0] rather than data[0]["result"].
    EXPECT_EQ(flagged["data"][0][0]["ori_frag"], "的的");
}

TEST_F(EngineServerTest, summaryAndTitleRecords)
{
    const json cn = answer(server->nlpPort(), "/summaryCn", {{"content", kZh}, {"targetContent", kZh}});
    EXPECT_TRUE(cn["data"]["log_id"].is_number());
    const std::string zhSummary = cn["data"]["summary"].get<std::string>();
    EXPECT_FALSE(zhSummary.empty());
    // The first 9 bytes are three Chinese characters; finding them in kZh shows the summary is
    // taken from the text.
    EXPECT_NE(kZh.find(zhSummary.substr(0, 9)), std::string::npos) << "extractive: taken from the text";

    const json en = answer(server->nlpPort(), "/summarizationEn", {{"content", kEn}, {"targetContent", kEn}});
    ASSERT_TRUE(en["data"].is_string());
    EXPECT_FALSE(en["data"].get<std::string>().empty());

    const json title =
        answer(server->titlePort(), "/api/nlp/v1/text2title", {{"text", kEn}, {"targetContent", kEn}});
    ASSERT_TRUE(title["title"].is_string());
    EXPECT_FALSE(title["title"].get<std::string>().empty());
}

TEST_F(EngineServerTest, emptyTextsGetWellFormedEmptyResults)
{
    const json empty = {{"content", ""}, {"targetContent", ""}};
    // Empty input still yields the usual shapes: "en" for language, an empty keyword list, empty
    // summaries, all-neutral sentiment, zero words.
    EXPECT_EQ(answer(server->nlpPort(), "/detectLang", empty)["data"]["lang"], "en");
    EXPECT_TRUE(answer(server->nlpPort(), "/keyPhraseCn", empty)["data"].empty());
    EXPECT_EQ(answer(server->nlpPort(), "/summarizationEn", empty)["data"], "");
    EXPECT_EQ(answer(server->nlpPort(), "/summaryCn", empty)["data"]["summary"], "");
    EXPECT_EQ(answer(server->nlpPort(), "/sentimentEn", empty)["data"]["neutral"], 1.0);
    EXPECT_EQ(answer(server->nlpPort(), "/sentimentCn", empty)["data"]["sentiment"], 1);
    for (int lang : {0, 1}) {
        const json r = answer(server->nlpPort(), "/read", {{"content", ""}, {"lang", lang}});
        EXPECT_EQ(r["wordcout"], 0);
        EXPECT_TRUE(r["data"].empty());
    }
    EXPECT_EQ(answer(server->titlePort(), "/api/nlp/v1/text2title", {{"text", ""}})["title"], "");
}

TEST_F(EngineServerTest, badRequestsGetJsonErrors)
{
    struct Case {
        bool titleFamily;
        std::string path;
        std::string body;
        int status;
    };
    // In order: body not JSON, invalid UTF-8 byte, missing content, content not a string, title
    // port given "content" instead of "text", unknown path, a path of the other family, and a body
    // of about 10 MiB.
    const std::vector<Case> cases = {
        {false, "/detectLang", "not json", 400},
        {false, "/read", "{\"content\":\"\xff\"}", 400},
        {false, "/sentimentEn", R"({"targetContent":"x"})", 400},
        {false, "/keyPhraseCn", R"({"content":["x"]})", 400},
        {true, "/api/nlp/v1/text2title", R"({"content":"title key is text"})", 400},
        {false, "/nowhere", R"({"content":"x"})", 404},
        // Each family answers only its own paths.
        {true, "/detectLang", R"({"content":"x"})", 404},
        {false, "/api/nlp/v1/text2title", R"({"text":"x"})", 404},
        {false, "/read", "{\"content\":\"" + std::string(10 * 1024 * 1024, 'a') + "\"}", 413},
    };
    for (const auto &c : cases) {
        auto res = post(c.titleFamily ? server->titlePort() : server->nlpPort(), c.path, c.body);
        ASSERT_TRUE(res) << c.path;
        EXPECT_EQ(res->status, c.status) << c.path;
        // Every error body must still be a JSON object whose code equals the HTTP status.
        const json doc = json::parse(res->body, nullptr, false);
        ASSERT_TRUE(doc.is_object()) << c.path << ": " << res->body.substr(0, 200);
        EXPECT_EQ(doc.value("code", 0), c.status) << c.path;
    }
}

TEST_F(EngineServerTest, jsonSentAsAFormIsStillReadAsJson)
{
    // httplib would parse a form body itself and refuse it past 8 KB; the engine reads the raw body.
    const std::string text(20000, 'a');
    httplib::Client client("127.0.0.1", server->nlpPort());
    auto res =
        client.Post("/detectLang", json{{"content", text}}.dump(), "application/x-www-form-urlencoded");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(json::parse(res->body)["data"]["lang"], "en");
}

TEST_F(EngineServerTest, oversizedChunkedBodyIs413)
{
    // A chunked body announces no length: the limit must hold while reading.
    httplib::Client client("127.0.0.1", server->nlpPort());
    const std::string chunk(1024 * 1024, 'a');
    std::size_t sent = 0;
    auto res = client.Post(
        "/read",
        [&](std::size_t, httplib::DataSink &sink) {
            if (sent == 0)
                sink.write("{\"content\":\"", 12);
            if (sent < 12) {
                sink.write(chunk.data(), chunk.size());
                ++sent;
            } else {
                sink.done();
            }
            return true;
        },
        "application/json");
    // A result must exist: the server has to answer 413 rather than drop the connection.
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 413);
    EXPECT_EQ(json::parse(res->body, nullptr, false).value("code", 0), 413);
}

TEST_F(EngineServerTest, servesConcurrentClients)
{
    std::vector<std::thread> clients;
    std::atomic<int> good{0};
    for (int i = 0; i < 8; ++i)
        clients.emplace_back([&, i] {
            const std::string &text = i % 2 ? kEn : kZh;
            auto res = post(server->nlpPort(), "/read", json{{"content", text}, {"lang", i % 2}}.dump());
            if (res && res->status == 200)
                ++good;
        });
    for (auto &t : clients)
        t.join();
    EXPECT_EQ(good.load(), 8);
}

// Every port answers /health: 503 "loading" until the data is in, then 200 for good.
TEST_F(EngineServerTest, healthOnEveryPortTurnsReadyOnceTheDataIsLoaded)
{
    // Polls each port every 20 ms for up to 60 seconds; any answer before 200 must be a 503
    // "loading" body.
    for (const int port :
         {server->nlpPort(), server->titlePort(), server->rewritePort(), server->contentPort()}) {
        httplib::Client client("127.0.0.1", port);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        int status = 0;
        std::string body;
        do {
            auto res = client.Get("/health");
            ASSERT_TRUE(res) << port;
            status = res->status;
            body = res->body;
            if (status == 200)
                break;
            EXPECT_EQ(status, 503);
            EXPECT_EQ(json::parse(body).value("status", ""), "loading") << body;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } while (std::chrono::steady_clock::now() < deadline);
        ASSERT_EQ(status, 200) << port;
        EXPECT_EQ(json::parse(body), (json{{"code", 200}, {"status", "ready"}}));
        // Ready means ready: an analysis right after answers without waiting on a load.
        EXPECT_EQ(answer(server->nlpPort(), "/detectLang", {{"content", kEn}})["data"]["lang"], "en");
    }
}

// httplib alone listens with a backlog of 5: under load, reconnecting keep-alive clients overflow it
// and get reset connections.
TEST_F(EngineServerTest, everyPortListensWithAWideAcceptBacklog)
{
    for (const int port :
         {server->nlpPort(), server->titlePort(), server->rewritePort(), server->contentPort()})
        EXPECT_GE(listenBacklog(port), 128) << port;
}

// Runs its own servers outside the fixture, so all ports are known and can be asked for again.
TEST(EngineServerLifecycle, busyPortFailsAndStopFreesThePorts)
{
    ServerOptions options;
    options.nlpPort = 0;
    options.titlePort = 0;
    options.rewritePort = 0;
    options.contentPort = 0;
    options.logRequests = false;
    auto first = std::make_unique<EngineServer>();
    ASSERT_TRUE(first->start(options));
    EXPECT_GT(first->nlpPort(), 0);
    EXPECT_GT(first->titlePort(), 0);
    EXPECT_GT(first->rewritePort(), 0);
    EXPECT_NE(first->nlpPort(), first->titlePort());
    EXPECT_NE(first->rewritePort(), first->titlePort());

    ServerOptions same = options;
    same.nlpPort = first->nlpPort();
    same.titlePort = first->titlePort();
    same.rewritePort = first->rewritePort();
    same.contentPort = first->contentPort();
    EngineServer second;
    // The second server asks for the exact ports the first holds, so binding fails and start
    // returns false.
    EXPECT_FALSE(second.start(same)) << "the ports are taken";

    first->stop();
    first->stop(); // twice is harmless
    httplib::Client client("127.0.0.1", same.nlpPort);
    client.set_connection_timeout(1, 0);
    // After stop, nothing listens on the NLP port, so the connection fails and the result is
    // empty.
    EXPECT_FALSE(client.Post("/detectLang", R"({"content":"x"})", "application/json")) << "stopped";

    // The same ports can be bound again straight after stop.
    EXPECT_TRUE(second.start(same)) << "the ports are free again";
    first.reset(); // destroying a stopped server is fine
}

// Workers start as jobs need them: none before the first, a new one while all are busy (a
// keep-alive connection holds its worker), never more than the maximum, and queued jobs still
// run once a worker is free.
TEST(GrowingThreadPool, growsWithBusyJobsUpToItsMaximum)
{
    // The pool is built with no workers, and 3 is its maximum.
    GrowingThreadPool pool(3);
    EXPECT_EQ(pool.threadCount(), 0u);
    std::mutex mutex;
    std::condition_variable changed;
    int running = 0, done = 0;
    bool release = false;
    for (int i = 0; i < 5; ++i)
        pool.enqueue([&] {
            std::unique_lock lock(mutex);
            ++running;
            changed.notify_all();
            changed.wait(lock, [&] { return release; });
            ++done;
            changed.notify_all();
        });
    {
        std::unique_lock lock(mutex);
        // With a maximum of 3, exactly three jobs run and two stay queued.
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return running == 3; }))
            << "three busy workers, one per job";
    }
    EXPECT_EQ(pool.threadCount(), 3u);
    {
        std::lock_guard lock(mutex);
        release = true;
    }
    changed.notify_all();
    {
        std::unique_lock lock(mutex);
        // done reaching 5 shows the two queued jobs ran once workers were freed.
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return done == 5; }))
            << "the two queued jobs ran on the same workers";
    }
    // Running the queued jobs added no workers beyond the three.
    EXPECT_EQ(pool.threadCount(), 3u);
    pool.shutdown();
}

// The quorvane-engine executable as a user runs it: options, request log, stop on signals.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
// Runs the engine binary as a child process and collects its stderr through a pipe; the destructor
// kills and reaps the child if it is still running when the test ends.
struct Engine {
    // Stays -1 when pipe() fails, and waitExit sets it back to -1 once the child is reaped, so the
    // destructor neither kills nor waits on a finished process.
    pid_t pid = -1;
    // Read end of the stderr pipe; -1 only when pipe() failed.
    int errFd = -1;
    // Everything read from stderr so far. waitFor searches the whole string, so text already
    // matched by an earlier call can match again.
    std::string log;

    // Each environment pair is set in the child only, so the test process keeps its own
    // environment.
    explicit Engine(std::vector<std::string> args, std::vector<std::pair<std::string, std::string>> env = {})
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            // Only stderr goes to the pipe; the child's stdout is left as inherited.
            dup2(fds[1], STDERR_FILENO);
            close(fds[0]);
            for (const auto &[name, value] : env)
                setenv(name.c_str(), value.c_str(), 1);
            // argv[0] is the binary path. data() gives the non-const char pointers execv wants;
            // args is the child's own copy and lives until exec.
            std::vector<char *> argv{const_cast<char *>(QUORVANE_ENGINE_BINARY)};
            for (auto &a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(QUORVANE_ENGINE_BINARY, argv.data());
            // execv returns only on failure. _exit leaves the child without running the parent's
            // atexit handlers or static destructors.
            _exit(127);
        }
        // The parent closes its write end so that the child is the only writer; a read then
        // returns 0 once the child exits, which waitFor treats as end of output.
        close(fds[1]);
        errFd = fds[0];
    }
    ~Engine()
    {
        // With WNOHANG, waitpid returns 0 only while the child still runs; an exited but unreaped
        // child is reaped here without a kill.
        if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (errFd >= 0)
            close(errFd);
    }
    // Reads stderr until the pattern appears or the time runs out.
    bool waitFor(const std::regex &pattern, std::smatch &m, int seconds = 20)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            // The log is checked before any read, so a line that arrived during an earlier wait is
            // found at once.
            if (std::regex_search(log, m, pattern))
                return true;
            fd_set set;
            FD_ZERO(&set);
            FD_SET(errFd, &set);
            // A 100 ms select timeout lets the loop recheck the deadline even when the engine
            // writes nothing.
            timeval tv{0, 100000};
            if (select(errFd + 1, &set, nullptr, nullptr, &tv) > 0) {
                char buf[4096];
                const ssize_t n = read(errFd, buf, sizeof buf);
                // n is 0 at end of file, meaning the child has exited or closed stderr. No more
                // text can come, so the final answer is a search of what was collected.
                if (n <= 0)
                    return std::regex_search(log, m, pattern);
                log.append(buf, static_cast<std::size_t>(n));
            }
        }
        return false;
    }
    // Exit status, or -1 when it does not exit in time.
    int waitExit(int seconds = 10)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                // A death by signal is encoded as 128 plus the signal number, the way a shell
                // reports it: SIGKILL (9) gives 137. A clean exit after SIGINT or SIGTERM gives 0.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }
};
} // namespace

// For each stop signal, a fresh engine serves one request, logs it, and must exit with status 0.
TEST(EngineBinary, servesLogsAndStopsCleanlyOnEachSignal)
{
    for (int sig : {SIGINT, SIGTERM}) {
        // Port 0 lets the system pick free ports; the chosen ones are read back from the startup
        // line on stderr.
        Engine engine({"--nlp-port", "0", "--title-port", "0", "--rewrite-port", "0", "--content-port", "0"});
        ASSERT_GT(engine.pid, 0);
        std::smatch m;
        ASSERT_TRUE(
            engine.waitFor(std::regex("listening on 127\\.0\\.0\\.1, NLP port (\\d+), title port (\\d+)"), m))
            << engine.log;
        const int nlpPort = std::stoi(m[1]);
        httplib::Client client("127.0.0.1", nlpPort);
        // The long read timeout allows the first analysis to wait for the engine's data to load.
        client.set_read_timeout(60, 0);
        auto res = client.Post("/detectLang", R"({"content":"Hello there, how are you today?"})",
                               "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        // The request line names method, path, status and a byte count. Waiting for it before
        // sending the signal ensures the request finished and was logged.
        EXPECT_TRUE(engine.waitFor(std::regex("POST /detectLang 200 45 bytes in"), m)) << engine.log;
        kill(engine.pid, sig);
        EXPECT_EQ(engine.waitExit(), 0) << "signal " << sig << "\n" << engine.log;
    }
}

// A refusal is logged in one line with its reason; a search is logged by its size only, since
// the duplicate check sends the user's text as the query.
TEST(EngineBinary, contentSiteLogsOneLinePerRequestAndNoQueryText)
{
    // Asks for three answers: a refused path, a missing page and a search. Each must give exactly
    // one log line, and the search text must never reach the log.
    Engine engine({"--nlp-port", "0", "--title-port", "0", "--rewrite-port", "0", "--content-port", "0"});
    ASSERT_GT(engine.pid, 0);
    std::smatch m;
    ASSERT_TRUE(engine.waitFor(std::regex("content port (\\d+)"), m)) << engine.log;
    httplib::Client client("127.0.0.1", std::stoi(m[1]));
    client.set_read_timeout(60, 0);
    // Without this, the client would re-encode '%' and the server would not receive the encoded
    // slash in "..%2F".
    client.set_url_encode(false);
    const auto refused = client.Get("/res/..%2Fsecrets.txt");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 400);
    const auto missing = client.Get("/no/such/page");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
    // The expected log line gives the query's length, not its text: "?q=confidential+launch+plan"
    // is 27 bytes, so the pattern looks for "(query 27 bytes)".
    const std::string query = "?q=confidential+launch+plan";
    const auto search = client.Get("/search" + query);
    ASSERT_TRUE(search);
    EXPECT_EQ(search->status, 200);
    ASSERT_TRUE(engine.waitFor(
        std::regex("content GET /search \\(query " + std::to_string(query.size()) + " bytes\\) 200"), m))
        << engine.log;
    // Counts non-overlapping matches over the whole log, so a duplicated line gives 2 and fails
    // the test.
    const auto count = [&engine](const std::string &pattern) {
        const std::regex re(pattern);
        return std::distance(std::sregex_iterator(engine.log.begin(), engine.log.end(), re),
                             std::sregex_iterator());
    };
    // The refusal line must carry status, bytes out, a time in ms and a non-empty reason after the
    // colon, all on one line.
    EXPECT_EQ(count("content GET /res/\\.\\.%2Fsecrets\\.txt 400, \\d+ bytes out, [0-9.]+ ms: \\S[^\\n]*\\n"),
              1)
        << engine.log;
    EXPECT_EQ(count("content GET /no/such/page 404[^\\n]*: no such page\\n"), 1) << engine.log;
    EXPECT_EQ(engine.log.find("confidential"), std::string::npos) << engine.log;
    kill(engine.pid, SIGTERM);
    EXPECT_EQ(engine.waitExit(), 0);
}

TEST(EngineBinary, quietModeAndBadArguments)
{
    {
        // With --quiet the engine still prints its port line, which the test needs, but must not
        // log the request.
        Engine engine({"--nlp-port", "0", "--title-port", "0", "--rewrite-port", "0", "--content-port", "0",
                       "--quiet"});
        std::smatch m;
        ASSERT_TRUE(engine.waitFor(std::regex("NLP port (\\d+)"), m)) << engine.log;
        httplib::Client client("127.0.0.1", std::stoi(m[1]));
        client.set_read_timeout(60, 0);
        ASSERT_TRUE(client.Post("/detectLang", R"({"content":"x"})", "application/json"));
        kill(engine.pid, SIGTERM);
        EXPECT_EQ(engine.waitExit(), 0);
        // Drains whatever stderr is left, for up to one second after exit, so the check below sees
        // everything the engine wrote. The result is ignored because a quiet engine may not print
        // "stopping".
        engine.waitFor(std::regex("stopping"), m, 1);
        EXPECT_EQ(engine.log.find("POST /detectLang"), std::string::npos) << engine.log;
    }
    // An out-of-range port, an option missing its value, an unknown option, and a value given to a
    // flag that takes none.
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"--nlp-port", "70000"}, std::vector<std::string>{"--title-port"},
          std::vector<std::string>{"--unknown"}, std::vector<std::string>{"--quiet=yes"}}) {
        Engine engine(args);
        // Status 2 is checked first. The usage text stays readable in the pipe after the child has
        // exited.
        EXPECT_EQ(engine.waitExit(), 2) << args[0];
        std::smatch m;
        EXPECT_TRUE(engine.waitFor(std::regex("usage: quorvane-engine"), m, 5)) << args[0] << engine.log;
    }
}

TEST(EngineBinary, missingDataDisablesOnlyTheCallsThatNeedIt)
{
    // Only the jieba directory points nowhere; all other data comes from the default locations.
    Engine engine(
        {"--nlp-port", "0", "--title-port", "0", "--rewrite-port", "0", "--content-port", "0", "--quiet"},
        {{"QUORVANE_JIEBA_DIR", "/nonexistent/jieba"}});
    std::smatch m;
    ASSERT_TRUE(engine.waitFor(std::regex("NLP port (\\d+)"), m)) << engine.log;
    httplib::Client client("127.0.0.1", std::stoi(m[1]));
    client.set_read_timeout(60, 0);
    for (const char *path : {"/keyPhraseCn", "/read", "/sentimentCn"}) {
        auto res = client.Post(path, R"({"content":"我们的产品"})", "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 503) << path;
        EXPECT_NE(res->body.find("\"code\":503"), std::string::npos) << res->body;
        // The error names the exact dictionary file that could not be read.
        EXPECT_NE(res->body.find("/nonexistent/jieba/dict.txt"), std::string::npos) << res->body;
    }
    // Language detection needs none of jieba's files.
    auto res = client.Post("/detectLang", R"({"content":"我們在台北吃台菜"})", "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200) << res->body;
    // The text is written in traditional characters, so the expected class is zh_cht.
    EXPECT_NE(res->body.find("zh_cht"), std::string::npos) << res->body;
    // A proxy's health check sees the missing data, never a ready engine.
    auto health = client.Get("/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 503);
    EXPECT_NE(health->body.find("/nonexistent/jieba/dict.txt"), std::string::npos) << health->body;
    kill(engine.pid, SIGTERM);
    EXPECT_EQ(engine.waitExit(), 0);
}

TEST(EngineBinary, englishKeywordsFallBackToJiebasTableWithoutTheEnglishOne)
{
    // mkdtemp replaces the XXXXXX in this array in place, so folder holds the created path
    // afterwards.
    char folder[] = "/tmp/quorvane-engine-data-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string lexicon = std::string(folder) + "/zh-sentiment-lexicon.tsv";
    // The data directory gets only the sentiment lexicon, linked from the source tree, so the
    // English table en-idf.txt is absent.
    ASSERT_EQ(symlink(QUORVANE_ENGINE_DATA_SOURCE "/zh-sentiment-lexicon.tsv", lexicon.c_str()), 0);
    Engine engine(
        {"--nlp-port", "0", "--title-port", "0", "--rewrite-port", "0", "--content-port", "0", "--quiet"},
        {{"QUORVANE_ENGINE_DATA_DIR", folder}});
    std::smatch m;
    ASSERT_TRUE(engine.waitFor(std::regex("NLP port (\\d+)"), m)) << engine.log;
    httplib::Client client("127.0.0.1", std::stoi(m[1]));
    client.set_read_timeout(60, 0);
    auto res =
        client.Post("/keyPhraseCn", R"({"content":"Use the newsletter. Use it daily."})", "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200) << res->body;
    // A keyword is still found without the English table, in its base form.
    EXPECT_NE(res->body.find("\"formal\":\"newsletter\""), std::string::npos) << res->body;
    // The missing table is still reported to a supervisor.
    auto health = client.Get("/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 503);
    EXPECT_NE(health->body.find("en-idf.txt"), std::string::npos) << health->body;
    kill(engine.pid, SIGTERM);
    EXPECT_EQ(engine.waitExit(), 0);
    // Cleanup runs only when no ASSERT above returned early.
    std::remove(lexicon.c_str());
    rmdir(folder);
}

TEST(EngineBinary, dataThatAppearsLaterIsLoadedAndAnEmptyDictionaryIsAnError)
{
    char folder[] = "/tmp/quorvane-hunspell-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string dir = folder;
    const std::string dic = dir + "/en_US.dic";
    const std::string aff = dir + "/en_US.aff";
    // An empty dictionary (a count line and no word) would pass every word as misspelt.
    std::FILE *f = std::fopen(dic.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("0\n", f);
    std::fclose(f);
    // The affix file is the system's own hunspell file, so only the dictionary is at fault.
    ASSERT_EQ(symlink("/usr/share/hunspell/en_US.aff", aff.c_str()), 0);

    Engine engine(
        {"--nlp-port", "0", "--title-port", "0", "--rewrite-port", "0", "--content-port", "0", "--quiet"},
        {{"QUORVANE_HUNSPELL_DIR", dir}});
    std::smatch m;
    ASSERT_TRUE(engine.waitFor(std::regex("NLP port (\\d+)"), m)) << engine.log;
    httplib::Client client("127.0.0.1", std::stoi(m[1]));
    client.set_read_timeout(60, 0);
    const std::string body = R"({"content":"We recieve clear copy every week."})";
    auto res = client.Post("/read", body, "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 503);
    // The 503 answer names the empty dictionary's path.
    EXPECT_NE(res->body.find(dic), std::string::npos) << res->body;
    // English sentiment does not depend on the spelling dictionary, so it still answers 200.
    res = client.Post("/sentimentEn", body, "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200) << res->body;

    // The real dictionary appears: a later call loads it (retries are at most once a second).
    std::remove(dic.c_str());
    // The dictionary path is replaced by a link to the system's real one, and the engine is not
    // restarted.
    ASSERT_EQ(symlink("/usr/share/hunspell/en_US.dic", dic.c_str()), 0);
    int status = 0;
    // Up to 30 tries 200 ms apart, about six seconds, which leaves room for several of the
    // once-a-second retries.
    for (int attempt = 0; attempt < 30 && status != 200; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        res = client.Post("/read", body, "application/json");
        ASSERT_TRUE(res);
        status = res->status;
    }
    EXPECT_EQ(status, 200) << res->body;
    // "recieve" in the body must now be reported as a misspelling.
    EXPECT_NE(res->body.find("\"src\":\"recieve\""), std::string::npos) << res->body;
    kill(engine.pid, SIGTERM);
    EXPECT_EQ(engine.waitExit(), 0);
    std::remove(dic.c_str());
    std::remove(aff.c_str());
    rmdir(folder);
}

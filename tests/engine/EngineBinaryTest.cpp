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
struct Engine {
    pid_t pid = -1;
    int errFd = -1;
    std::string log;

    explicit Engine(std::vector<std::string> args, std::vector<std::pair<std::string, std::string>> env = {})
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            dup2(fds[1], STDERR_FILENO);
            close(fds[0]);
            for (const auto &[name, value] : env)
                setenv(name.c_str(), value.c_str(), 1);
            std::vector<char *> argv{const_cast<char *>(QUORVANE_ENGINE_BINARY)};
            for (auto &a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(QUORVANE_ENGINE_BINARY, argv.data());
            _exit(127);
        }
        close(fds[1]);
        errFd = fds[0];
    }
    ~Engine()
    {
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
            if (std::regex_search(log, m, pattern))
                return true;
            fd_set set;
            FD_ZERO(&set);
            FD_SET(errFd, &set);
            timeval tv{0, 100000};
            if (select(errFd + 1, &set, nullptr, nullptr, &tv) > 0) {
                char buf[4096];
                const ssize_t n = read(errFd, buf, sizeof buf);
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
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }
};
} // namespace

TEST(EngineBinary, servesLogsAndStopsCleanlyOnEachSignal)
{
    for (int sig : {SIGINT, SIGTERM}) {
        Engine engine({"--nlp-port", "0", "--title-port", "0"});
        ASSERT_GT(engine.pid, 0);
        std::smatch m;
        ASSERT_TRUE(
            engine.waitFor(std::regex("listening on 127\\.0\\.0\\.1, NLP port (\\d+), title port (\\d+)"), m))
            << engine.log;
        const int nlpPort = std::stoi(m[1]);
        httplib::Client client("127.0.0.1", nlpPort);
        client.set_read_timeout(60, 0);
        auto res = client.Post("/detectLang", R"({"content":"Hello there, how are you today?"})",
                               "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        EXPECT_TRUE(engine.waitFor(std::regex("POST /detectLang 200 45 bytes in"), m)) << engine.log;
        kill(engine.pid, sig);
        EXPECT_EQ(engine.waitExit(), 0) << "signal " << sig << "\n" << engine.log;
    }
}

TEST(EngineBinary, quietModeAndBadArguments)
{
    {
        Engine engine({"--nlp-port", "0", "--title-port", "0", "--quiet"});
        std::smatch m;
        ASSERT_TRUE(engine.waitFor(std::regex("NLP port (\\d+)"), m)) << engine.log;
        httplib::Client client("127.0.0.1", std::stoi(m[1]));
        client.set_read_timeout(60, 0);
        ASSERT_TRUE(client.Post("/detectLang", R"({"content":"x"})", "application/json"));
        kill(engine.pid, SIGTERM);
        EXPECT_EQ(engine.waitExit(), 0);
        engine.waitFor(std::regex("stopping"), m, 1);
        EXPECT_EQ(engine.log.find("POST /detectLang"), std::string::npos) << engine.log;
    }
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"--nlp-port", "70000"}, std::vector<std::string>{"--title-port"},
          std::vector<std::string>{"--unknown"}}) {
        Engine engine(args);
        EXPECT_EQ(engine.waitExit(), 2) << args[0];
    }
}

TEST(EngineBinary, missingDataIsReportedNotAnsweredWithEmptyResults)
{
    Engine engine({"--nlp-port", "0", "--title-port", "0", "--quiet"},
                  {{"QUORVANE_JIEBA_DIR", "/nonexistent/jieba"}});
    std::smatch m;
    ASSERT_TRUE(engine.waitFor(std::regex("NLP port (\\d+)"), m)) << engine.log;
    httplib::Client client("127.0.0.1", std::stoi(m[1]));
    client.set_read_timeout(60, 0);
    auto res = client.Post("/keyPhraseCn", R"({"content":"我们的产品"})", "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 503);
    EXPECT_NE(res->body.find("\"code\":503"), std::string::npos) << res->body;
    EXPECT_NE(res->body.find("/nonexistent/jieba"), std::string::npos) << res->body;
    kill(engine.pid, SIGTERM);
    EXPECT_EQ(engine.waitExit(), 0);
}

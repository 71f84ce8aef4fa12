#include "AnalysisGate.h"
#include "EngineTestResources.h"
#include "MemoryBudget.h"
#include "NlpService.h"
#include "rewrite/RewriteService.h"
#include "RequestDeadline.h"
#include "SentenceSplitter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <thread>
#include <vector>

using namespace quorvane::engine;

namespace {
std::vector<std::string> sentences(const std::string &text)
{
    std::vector<std::string> out;
    for (const auto &s : SentenceSplitter::split(text))
        out.push_back(text.substr(s.byteOffset, s.byteLength));
    return out;
}

std::shared_ptr<const EngineResources> sharedTestResources()
{
    // The test resources live for the whole binary: no ownership to share.
    return std::shared_ptr<const EngineResources>(&test::resources(), [](const EngineResources *) {});
}
} // namespace

TEST(SentenceSplitter, lineBreaksEndSentencesOnlyAtBlockEnds)
{
    struct Case {
        std::string text;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        // Hard-wrapped paragraph: one sentence, the break read as a space.
        {"Our new planner keeps every campaign on one\nclear page for the whole team.",
         {"Our new planner keeps every campaign on one\nclear page for the whole team."}},
        {"Windows line ends in a long wrapped paragraph join\r\nthe same way as the others do.",
         {"Windows line ends in a long wrapped paragraph join\r\nthe same way as the others do."}},
        // A blank line ends the paragraph even without a full stop.
        {"First paragraph without a stop\n\nSecond one.", {"First paragraph without a stop", "Second one."}},
        // A short line without closing punctuation is a heading.
        {"Why it works\nOur planner keeps every campaign on one clear page.",
         {"Why it works", "Our planner keeps every campaign on one clear page."}},
        // List items end at their line ends.
        {"Benefits of the plan for the team:\n- faster drafts\n- fewer review rounds\n1. plan\n2) write",
         {"Benefits of the plan for the team:", "- faster drafts", "- fewer review rounds", "1. plan",
          "2) write"}},
        // Chinese: a wrapped line joins, a list marker and a heading end a block.
        {"我们的平台为中小企业提供从内容策划到渠道投放再到效果追踪的一站式营\n销服务。客户很满意。",
         {"我们的平台为中小企业提供从内容策划到渠道投放再到效果追踪的一站式营\n销服务。", "客户很满意。"}},
        {"产品特点\n一、轻巧\n二、耐用", {"产品特点", "一、轻巧", "二、耐用"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sentences(c.text), c.expected) << c.text;
}

TEST(ReadabilityAnalyzer, hardWrappedTextCountsItsSentencesNotItsLines)
{
    const auto &r = test::resources();
    const std::string wrapped = "Marketing copy works best when every sentence carries one idea and the\n"
                                "reader never has to go back to find the subject of the verb. Short\n"
                                "words help as well.\n";
    const auto report = r.readability->english(wrapped, r.tokenizer->tokenize(wrapped));
    EXPECT_EQ(report.sentenceCount, 2);
}

TEST(ReadabilityAnalyzer, reduplicationIsGrammarNotARepeatedWord)
{
    const auto &r = test::resources();
    const auto repeatedFlags = [&](const std::string &text) {
        int n = 0;
        for (const auto &f : r.readability->chinese(text, r.tokenizer->tokenize(text)).flags)
            n += f.type == "repeated_word";
        return n;
    };
    for (const std::string text :
         {"我们研究研究这个方案。", "大家一步一步往前走。", "孩子们高高兴兴地回家了。", "把房间打扫打扫吧。"})
        EXPECT_EQ(repeatedFlags(text), 0) << text;
    for (const std::string text : {"这是我们的的产品。", "我们我们的产品很好。"})
        EXPECT_EQ(repeatedFlags(text), 1) << text;
}

TEST(RequestDeadline, throwsOnlyPastItsLimitAndOnlyInItsScope)
{
    EXPECT_NO_THROW(RequestDeadline::checkNow()); // no limit set
    {
        RequestDeadline::Scope scope(RequestDeadline::Clock::now() + std::chrono::hours(1));
        EXPECT_NO_THROW(RequestDeadline::checkNow());
        {
            RequestDeadline::Scope past(RequestDeadline::Clock::now() - std::chrono::milliseconds(1));
            EXPECT_THROW(RequestDeadline::checkNow(), RequestDeadline::Exceeded);
            bool thrown = false;
            try {
                for (std::uint32_t i = 0; i <= RequestDeadline::kCallsPerClockRead; ++i)
                    RequestDeadline::check();
            } catch (const RequestDeadline::Exceeded &) {
                thrown = true;
            }
            EXPECT_TRUE(thrown);
        }
        EXPECT_NO_THROW(RequestDeadline::checkNow()); // the outer limit is back
    }
    EXPECT_NO_THROW(RequestDeadline::checkNow());
}

TEST(NlpService, aRequestPastItsTimeLimitIsAnswered503WithJson)
{
    NlpService service(sharedTestResources, {}, std::chrono::milliseconds(1));
    std::string text;
    while (text.size() < 2'000'000)
        text += "Our marketing platform helps small teams lift conversion and write clearer copy. ";
    for (const char *path : {"/read", "/keyPhraseCn", "/sentimentEn"}) {
        const auto answer = service.handle(path, nlohmann::json{{"content", text}}.dump());
        EXPECT_EQ(answer.status, 503) << path;
        const auto doc = nlohmann::json::parse(answer.body);
        EXPECT_EQ(doc["code"], 503);
        EXPECT_NE(doc["msg"].get<std::string>().find("ms"), std::string::npos);
    }
    // Without a limit the same service answers.
    NlpService unlimited(sharedTestResources, {}, std::chrono::milliseconds(0));
    EXPECT_EQ(
        unlimited.handle("/sentimentEn", nlohmann::json{{"content", text.substr(0, 100000)}}.dump()).status,
        200);
}

TEST(MemoryBudget, aReservationWaitsForRoomAndGivesUpAtItsDeadline)
{
    MemoryBudget budget(100);
    const auto soon = [] {
        return MemoryBudget::Clock::now() + std::chrono::milliseconds(50);
    };
    auto first = budget.reserve(70, soon());
    ASSERT_TRUE(first);
    EXPECT_FALSE(budget.reserve(40, soon())) << "70 + 40 is over the budget";
    EXPECT_TRUE(budget.reserve(30, soon())) << "70 + 30 fits";
    // A request that waits gets its room once another one finishes.
    std::thread finisher([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        first.reset();
    });
    const auto waited = budget.reserve(90, MemoryBudget::Clock::now() + std::chrono::seconds(5));
    finisher.join();
    EXPECT_TRUE(waited);
    EXPECT_EQ(budget.reserved(), 90u);
}

TEST(NlpService, aTextOverTheMemoryBudgetIs413AndABusyBudget503)
{
    const std::string text(4000, 'a');
    const std::string body = nlohmann::json{{"content", text}}.dump();
    // Room for less than one such text: refused at once, whatever the path.
    NlpService small(sharedTestResources, {}, std::chrono::milliseconds(200),
                     body.size() * NlpService::kAnalysisBytesPerTextByte / 2);
    for (const char *path : {"/read", "/keyPhraseCn", "/summarizationEn"}) {
        const auto answer = small.handle(path, body);
        EXPECT_EQ(answer.status, 413) << path;
        EXPECT_EQ(nlohmann::json::parse(answer.body)["code"], 413);
    }
    // Room for one: it is answered (waiting for room is the budget test above).
    NlpService one(sharedTestResources, {}, std::chrono::milliseconds(200),
                   body.size() * NlpService::kAnalysisBytesPerTextByte + 100);
    EXPECT_EQ(one.handle("/read", body).status, 200);
}

// The rewrite port's analyses take their memory from the analysis port's budget and answer a text
// over it the same way; a text sent to both ports is tokenised once.
TEST(AnalysisGate, theRewritePortSharesTheAnalysisPortsBudgetAndAnalyses)
{
    const std::string text = "Our new planner keeps every campaign on one clear page for the whole team. "
                             "Try it free for thirty days.";
    const std::string body = nlohmann::json{{"content", text}}.dump();
    const auto roomFor = [&](double texts) {
        return std::make_shared<AnalysisGate>(
            static_cast<std::size_t>(texts * text.size() * AnalysisGate::kAnalysisBytesPerTextByte));
    };
    const std::chrono::milliseconds limit(2000);

    const auto tooSmall = roomFor(0.5);
    const RewriteService rewrite(sharedTestResources, {}, limit, tooSmall);
    const NlpService analysis(sharedTestResources, {}, limit, tooSmall);
    for (const char *path : {"/baseInfo", "/baseInfoEn", "/sentiment", "/sentimentEn"}) {
        const auto answer = rewrite.handle(path, body);
        EXPECT_EQ(answer.status, 413) << path;
        EXPECT_EQ(nlohmann::json::parse(answer.body)["code"], 413) << path;
    }
    EXPECT_EQ(analysis.handle("/read", body).status, 413);
    EXPECT_EQ(tooSmall->cachedAnalyses(), 0u) << "a refused text is not analysed";

    // Room for one text while another request holds the rest: the rewrite port waits for the
    // room and gives up at its deadline, as the analysis port does.
    const auto one = roomFor(1.5);
    auto held = one->admit(text.size(), AnalysisGate::kAnalysisBytesPerTextByte);
    ASSERT_TRUE(held.reservation);
    const RewriteService waiting(sharedTestResources, {}, std::chrono::milliseconds(100), one);
    const auto busy = waiting.handle("/baseInfoEn", body);
    EXPECT_EQ(busy.status, 503) << busy.body;
    held.reservation.reset();

    const RewriteService rewriteOne(sharedTestResources, {}, limit, one);
    const NlpService analysisOne(sharedTestResources, {}, limit, one);
    EXPECT_EQ(analysisOne.handle("/read", body).status, 200);
    EXPECT_EQ(rewriteOne.handle("/baseInfoEn", body).status, 200);
    EXPECT_EQ(rewriteOne.handle("/sentimentEn", body).status, 200);
    EXPECT_EQ(one->cachedAnalyses(), 1u) << "one analysis of the text served both ports";
}

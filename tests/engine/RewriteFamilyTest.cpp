/*
 * Checks each part of the rewrite family on its own: the result-page extractor against two search
 * layouts and hostile input, the similarity scorer in both scripts, the offline rewriter's
 * protected spans and strengths, applyEdits' overlap rule, the English and Chinese thesauri,
 * RewriteService's background preload and LlmRewriter's word diff. Most tests share one
 * RewriteResources that rewriteData() builds lazily on top of test::resources(). Edit lists become
 * text through apply(), which keeps the text and drops the offsets.
 */
#include "DataPaths.h"
#include "EngineTestResources.h"
#include "rewrite/LlmRewriter.h"
#include "rewrite/ProtectedSpans.h"
#include "rewrite/RewriteResources.h"
#include "rewrite/RewriteService.h"
#include "similarity/ResultPageExtractor.h"
#include "similarity/SimilarityScorer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

using namespace quorvane::engine;

namespace {
// Reads the fixture whole and in binary, so multibyte text reaches the extractor byte for byte. A
// file that cannot be opened gives nothing, and the entry-count assertions then report it.
std::string fixture(const std::string &name)
{
    std::ifstream in(std::string(QUORVANE_ENGINE_FIXTURES) + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Built on the first call and shared by every test after it. Function-local static initialisation
// runs only once, even if several threads call this at the same time.
const RewriteResources &rewriteData()
{
    // The shared_ptr gets a deleter that does nothing because test::resources() hands out a
    // reference this code does not own. A default deleter would free that object when the
    // RewriteResources is destroyed.
    static const auto data = std::make_unique<RewriteResources>(
        std::shared_ptr<const EngineResources>(&test::resources(), [](const EngineResources *) {}),
        DataPaths::fromEnvironment());
    return *data;
}

// The edits are taken by value because applyEdits drops entries from the vector it is given, as
// TextEdits.overlappingEditsAreDroppedAndOffsetsKept shows. The output offsets are discarded.
std::string apply(const std::string &text, std::vector<TextEdit> edits)
{
    std::vector<std::size_t> at;
    return applyEdits(text, edits, at);
}
} // namespace

// ---- extraction ------------------------------------------------------------------------------

TEST(ResultPageExtractor, readsTheContractLayoutsOfBothEngines)
{
    // In the b_algo layout each li.b_algo gives one entry. The title comes from the h2 link text,
    // the URL from that link's href and the snippet from the caption paragraph.
    const auto bing = ResultPageExtractor::extract(
        R"(<ol id="b_results"><li class="b_algo"><h2><a href="http://127.0.0.1:1/a.html">Title A</a></h2>)"
        R"(<div class="b_caption"><p>Snippet A</p></div></li><li class="b_algo"><h2><a href="http://127.0.0.1:1/b.html">)"
        R"(Title B</a></h2><div class="b_caption"><p>Snippet B</p></div></li></ol>)");
    ASSERT_EQ(bing.size(), 2u);
    EXPECT_EQ(bing[1].title, "Title B");
    EXPECT_EQ(bing[1].snippet, "Snippet B");
    EXPECT_EQ(bing[1].url, "http://127.0.0.1:1/b.html");

    // In the content_left layout, the mu attribute and the href agree here, so either source gives
    // the asserted URL.
    const auto baidu = ResultPageExtractor::extract(
        R"(<div id="content_left"><div class="result c-container" mu="http://127.0.0.1:1/z.html"><h3 class="t">)"
        R"(<a href="http://127.0.0.1:1/z.html">标题</a></h3><div class="c-abstract">摘要文字</div></div></div>)");
    ASSERT_EQ(baidu.size(), 1u);
    EXPECT_EQ(baidu[0].title, "标题");
    EXPECT_EQ(baidu[0].snippet, "摘要文字");
    EXPECT_EQ(baidu[0].url, "http://127.0.0.1:1/z.html");
}

TEST(ResultPageExtractor, toleratesThePublicPagesExtraMarkup)
{
    const auto bing = ResultPageExtractor::extract(fixture("bing_results.html"));
    ASSERT_EQ(bing.size(), 3u) << "the answer box and the script's markup are not entries";
    EXPECT_EQ(bing[0].title, "Writing headlines that work");
    EXPECT_EQ(bing[0].url, "http://127.0.0.1:8899/articles/en/headlines.html");
    EXPECT_NE(bing[0].snippet.find("one clear benefit & names the reader"), std::string::npos)
        << bing[0].snippet;
    // rfind(x, 0) == 0 is a starts-with test, since rfind from position 0 can only match at the
    // very beginning. Here the snippet comes from a p.b_lineclamp3 and no caption exists.
    EXPECT_EQ(bing[2].snippet.rfind("Search engines rank pages", 0), 0u)
        << "p.b_lineclamp3 without a caption";

    const auto baidu = ResultPageExtractor::extract(fixture("baidu_results.html"));
    ASSERT_EQ(baidu.size(), 4u);
    // The second entry carries both a mu attribute and a redirect link, and the URL asserted is
    // the plain article address.
    EXPECT_EQ(baidu[1].url, "http://127.0.0.1:8899/articles/zh-Hans/headlines.html")
        << "mu wins over the redirect";
    EXPECT_EQ(baidu[1].title, "写出好标题的方法");
    EXPECT_EQ(baidu[1].snippet.rfind("好标题只承诺", 0), 0u) << baidu[1].snippet;
    EXPECT_EQ(baidu[3].url, "http://127.0.0.1:8899/articles/zh-Hans/seo-basics.html");
}

TEST(ResultPageExtractor, hostilePagesStayWithinTheCaps)
{
    // Each case gives the entry count the extractor must return. Every returned title must also
    // stay within kMaxFieldBytes.
    struct Case {
        const char *name;
        std::string html;
        std::size_t entries;
    };
    std::string deep;
    // 100000 nested divs come before a valid entry. The case expects no entries, so the extractor
    // must not reach the buried one.
    for (int i = 0; i < 100000; ++i)
        deep += "<div>";
    deep += R"(<li class="b_algo"><h2><a href="x">buried</a></h2></li>)";
    // 500 well-formed entries, far more than allowed: the result must stop at exactly kMaxEntries.
    std::string many = "<ol>";
    for (int i = 0; i < 500; ++i)
        many += R"(<li class="b_algo"><h2><a href="u">t</a></h2><div class="b_caption"><p>s</p></div></li>)";
    // Exactly kMaxPageBytes spaces of padding put the entry wholly past the page cap, so it must
    // not be found.
    std::string oversized = std::string(ResultPageExtractor::kMaxPageBytes, ' ') +
                            R"(<li class="b_algo"><h2><a href="late">late</a></h2></li>)";
    // A 100000-byte title still yields its entry. The loop below requires the title to be cut to
    // at most kMaxFieldBytes.
    std::string longField =
        R"(<li class="b_algo"><h2><a href="u">)" + std::string(100000, 'x') + "</a></h2></li>";
    // Unclosed tags in "broken" still give one entry. "binary" passes an explicit length of 12 so
    // the leading NUL byte stays in the string. Those 12 bytes stop inside the opening li tag, so
    // no entry forms.
    const Case cases[] = {
        {"empty", "", 0},
        {"no entries", "<html><body><p>No results found.</p></body></html>", 0},
        {"broken", R"(<li class="b_algo"><h2><a href="u">Title<div class="b_caption"><p>Snip)", 1},
        {"binary", std::string("\x00\xff\xfe<li class=\"b_algo\">\x80\x81", 12), 0},
        {"deep nesting", deep, 0},
        {"many entries", many, ResultPageExtractor::kMaxEntries},
        {"past the page cap", oversized, 0},
        {"long title", longField, 1},
    };
    for (const auto &c : cases) {
        const auto entries = ResultPageExtractor::extract(c.html);
        EXPECT_EQ(entries.size(), c.entries) << c.name;
        // Only titles are checked against the field cap, because longField is the only case with
        // an oversized field.
        for (const auto &e : entries)
            EXPECT_LE(e.title.size(), ResultPageExtractor::kMaxFieldBytes) << c.name;
    }
}

// ---- scoring ---------------------------------------------------------------------------------

TEST(SimilarityScorer, copiedPassagesOutrankUnrelatedOnes)
{
    // The scorer gets the shared resources' converter. The traditional-script passage below must
    // score above 0.8 against simplified text.
    const SimilarityScorer scorer(test::resources().converter.get());
    const std::string text =
        "A good headline promises one clear benefit and names the reader. Keep it under ten words, "
        "then test two versions against each other before you choose.";
    // score returns one result per passage, in the order given, each with a similarity and a
    // distance. The close paraphrase must pass 0.5 and lie at a smaller distance than the
    // unrelated sentence.
    const auto en =
        scorer.score(text, {"Tone of voice is how a brand sounds: friendly, expert or playful.",
                            "A fine headline promises a single clear benefit and names the reader. Keep it "
                            "below ten words and test two versions.",
                            "Shipping"});
    EXPECT_GT(en[1].similarity, 0.5);
    EXPECT_LT(en[0].similarity, 0.2);
    EXPECT_LT(en[2].similarity, 0.2) << "one word is too short to judge";
    EXPECT_LT(en[1].distance, en[0].distance);

    const std::string zh = "好标题只承诺一个清楚的好处，并点出读者。标题控制在二十个字以内，并测试两个版本。";
    const auto cn = scorer.score(zh, {"品牌语气就是品牌说话的方式：友好、专业或活泼。",
                                      "好標題只承諾一個清楚的好處，並點出讀者。", // traditional characters
                                      ""});
    EXPECT_GT(cn[1].similarity, 0.8);
    EXPECT_LT(cn[0].similarity, 0.2);
    // An empty passage must score exactly zero, not just a small value.
    EXPECT_EQ(cn[2].similarity, 0);
}

// ---- protected spans and the offline rewriter -------------------------------------------------

TEST(OfflineRewriter, protectedTokensNeverChange)
{
    // For each language, every listed token must appear verbatim in the output at strengths 1, 2
    // and 3. In English these are percentages, bare numbers, a web and a mail address, a personal
    // name, a street address and a quoted phrase; the Chinese text has its counterparts.
    struct Case {
        OfflineRewriter::Language language;
        std::string text;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {OfflineRewriter::Language::English,
         "Our marketing platform helps small teams lift conversion rates by 25% in 3 weeks. We ship quickly, "
         "because customers really hate waiting. In order to start, visit www.quorvane.com, mail "
         "sales@quorvane.com "
         "or ask Anna Smith at 12 Baker Street for a \"very quick free trial\" today.",
         {"25%", "3", "www.quorvane.com", "sales@quorvane.com", "Anna Smith", "12 Baker Street",
          "\"very quick free trial\""}},
        {OfflineRewriter::Language::SimplifiedChinese,
         "我们的营销平台帮助中小企业提升转化率30%。其实，我们选择这款产品，因为它非常耐用。请访问www."
         "quorvane.com，"
         "联系张伟获取“非常实用的免费试用”，地址是北京市朝阳区。",
         {"30%", "www.quorvane.com", "张伟", "“非常实用的免费试用”", "北京"}},
    };
    for (const auto &c : cases)
        for (int strength = 1; strength <= 3; ++strength) {
            const std::string out =
                apply(c.text, rewriteData().rewriter.rewrite(c.text, c.language, strength));
            // Only presence is checked, not position, since rewriting may move clauses around the
            // kept tokens.
            for (const auto &k : c.kept)
                EXPECT_NE(out.find(k), std::string::npos)
                    << k << " lost at strength " << strength << ": " << out;
        }
}

TEST(OfflineRewriter, rewritesDeterministicallyAndMoreAtHigherStrength)
{
    const std::string en = "We ship quickly, because customers really hate waiting. In order to start, the "
                           "small team helped buyers choose a product.";
    const auto light = rewriteData().rewriter.rewrite(en, OfflineRewriter::Language::English, 1);
    const auto strong = rewriteData().rewriter.rewrite(en, OfflineRewriter::Language::English, 3);
    // The same input and strength must give identical text on a second call.
    EXPECT_EQ(apply(en, strong),
              apply(en, rewriteData().rewriter.rewrite(en, OfflineRewriter::Language::English, 3)));
    // Strength is compared by the number of edits: strength 3 must produce more than strength 1.
    EXPECT_LT(light.size(), strong.size());
    const std::string out = apply(en, strong);
    // At strength 3 the because-clause moves to the front with a capital letter, the main clause
    // follows after a comma, and "In order to" shortens to "To".
    EXPECT_EQ(out.rfind("Because customers", 0), 0u) << out;
    EXPECT_NE(out.find("waiting, we ship"), std::string::npos) << out;
    EXPECT_NE(out.find("To start"), std::string::npos) << out;
    for (const auto &e : strong)
        EXPECT_FALSE(e.kind.empty());

    const std::string zh = "其实，这个方法很好。我们选择这款产品，因为它非常耐用。";
    const std::string zhOut =
        apply(zh, rewriteData().rewriter.rewrite(zh, OfflineRewriter::Language::SimplifiedChinese, 3));
    // The opening 其实 must be gone, and the 因为 clause must come before the main clause, joined to
    // it by a comma.
    EXPECT_EQ(zhOut.find("其实"), std::string::npos) << zhOut;
    EXPECT_NE(zhOut.find("。因为它非常耐用，我们选择这款"), std::string::npos) << zhOut;
}

// Sentences from our own articles where a one-word-at-a-time reading chose a wrong substitute.
TEST(OfflineRewriter, wordsWhoseContextDoubtsTheirTagStay)
{
    const struct {
        std::string text;
        std::string kept;
    } cases[] = {
        {"Button colour gets a lot of attention, yet the words usually matter more.", "usually matter more"},
        {"This article covers the basics of running one that tells you something real.", "tells you"},
    };
    // Every strength must leave the phrase whole, so a substitute that the sentence around it
    // rules out is not taken.
    for (const auto &c : cases)
        for (int strength = 1; strength <= 3; ++strength) {
            const std::string out = apply(
                c.text, rewriteData().rewriter.rewrite(c.text, OfflineRewriter::Language::English, strength));
            EXPECT_NE(out.find(c.kept), std::string::npos) << "strength " << strength << ": " << out;
        }
}

TEST(TextEdits, overlappingEditsAreDroppedAndOffsetsKept)
{
    // The edits apply in order of their start: 0–5 becomes "Hi" and 6–11 becomes "globe". 8–9 lies
    // inside 6–11, so it is dropped from the vector. The output "Hi globe" puts the replacements
    // at 0 and 3 (two letters plus the kept space), and those offsets land in at.
    std::vector<TextEdit> edits = {
        {6, 11, "globe", "synonym"}, {0, 5, "Hi", "synonym"}, {8, 9, "X", "synonym"}};
    std::vector<std::size_t> at;
    EXPECT_EQ(applyEdits("hello world", edits, at), "Hi globe");
    ASSERT_EQ(edits.size(), 2u);
    EXPECT_EQ(at, (std::vector<std::size_t>{0, 3}));
}

// ---- synonyms --------------------------------------------------------------------------------

TEST(Synonyms, englishFromWordNetAndMythes)
{
    // Each sense carries a part of speech, a synonym list and a gloss. For "big" the first sense
    // is an adjective that lists "large".
    const auto senses = rewriteData().english.allSenses("big");
    ASSERT_FALSE(senses.empty());
    EXPECT_EQ(senses[0].pos, WordNetThesaurus::Adjective);
    EXPECT_NE(std::find(senses[0].synonyms.begin(), senses[0].synonyms.end(), "large"),
              senses[0].synonyms.end());
    EXPECT_FALSE(senses[0].gloss.empty());
    // An unknown word gives an empty list rather than an error.
    EXPECT_TRUE(rewriteData().english.allSenses("qzxv").empty());
    // primarySynonyms is limited to one part of speech, here the verb senses of "help".
    const auto primary = rewriteData().english.primarySynonyms("help", WordNetThesaurus::Verb);
    EXPECT_NE(std::find(primary.begin(), primary.end(), "assist"), primary.end());
}

TEST(Synonyms, chineseInBothScripts)
{
    // The same word is looked up twice. The flag only changes the script of the synonyms returned,
    // 改进 in one call and 改進 in the other.
    const auto simplified = rewriteData().chinese.senses("提高", false);
    ASSERT_FALSE(simplified.empty());
    bool found = false;
    for (const auto &s : simplified)
        found |= std::find(s.synonyms.begin(), s.synonyms.end(), "改进") != s.synonyms.end();
    EXPECT_TRUE(found);
    const auto traditional = rewriteData().chinese.senses("提高", true);
    found = false;
    for (const auto &s : traditional)
        found |= std::find(s.synonyms.begin(), s.synonyms.end(), "改進") != s.synonyms.end();
    EXPECT_TRUE(found);
    // These results show that a leading "to " and a parenthesis are stripped, and that a "variant
    // of" gloss becomes empty, so it matches nothing.
    EXPECT_EQ(ChineseThesaurus::normaliseGloss("to raise (prices)"), "raise");
    EXPECT_EQ(ChineseThesaurus::normaliseGloss("variant of 提[ti2]"), "");
}

// A small CC-CEDICT module read into the compact table: a word's senses from entries apart in
// the file, an entry without glosses, and look-ups at and past both ends of the sorted words.
TEST(Synonyms, chineseTableFromScatteredEntries)
{
    // Each entry is traditional form, simplified form, pinyin, then the glosses as one string or
    // an array. The temporary ofstream is flushed and closed at the end of the statement, before
    // the thesaurus reads the file.
    const std::string module = testing::TempDir() + "/cedict-small.js";
    std::ofstream(module) << R"(export default {"all":[)"
                          << R"(["提高","提高","ti2 gao1","to raise; to improve",[],[]],)"
                          << R"(["增加","增加","zeng1 jia1",["to raise","to lift"],[],[]],)"
                          << R"(["提","提","ti2"],)"
                          << R"(["改進","改进","gai3 jin4","to improve",[],[]],)"
                          << R"(["提高X","提高","ti2 gao1","to lift",[],[]],)"
                          << R"(["舉起","举起","ju3 qi3","to lift",[],[]],)"
                          << R"(["美麗","美丽","mei3 li4","beautiful",[],[]],)"
                          << R"(["漂亮","漂亮","piao4 liang5","beautiful",[],[]]]})";
    const ChineseThesaurus thesaurus(module, test::resources().dictionary);
    // These are the seven distinct simplified forms. The 提高X entry adds no word because its
    // simplified form is 提高, so wordCount is 7, not 8.
    std::vector<std::string> words = {"提高", "增加", "提", "改进", "举起", "美丽", "漂亮"};
    EXPECT_EQ(thesaurus.wordCount(), words.size());
    const auto has = [](const ChineseThesaurus::Sense &s, const std::string &w) {
        return std::find(s.synonyms.begin(), s.synonyms.end(), w) != s.synonyms.end();
    };

    // Both entries' senses, in file order, though another word's entries stand between them.
    const auto raise = thesaurus.senses("提高", false);
    // Sense 0 comes from the first 提高 entry: its "to raise" part pairs it with 增加 and its "to
    // improve" part with 改进. Sense 1, "to lift", matches 增加 and 举起 but not 改进.
    ASSERT_EQ(raise.size(), 2u);
    EXPECT_EQ(raise[0].gloss, "to raise; to improve");
    EXPECT_TRUE(has(raise[0], "增加") && has(raise[0], "改进"));
    EXPECT_EQ(raise[1].gloss, "to lift");
    EXPECT_TRUE(has(raise[1], "增加") && has(raise[1], "举起") && !has(raise[1], "改进"));
    // The first entry's traditional form stays the word's.
    const auto lift = thesaurus.senses("举起", true);
    ASSERT_EQ(lift.size(), 1u);
    EXPECT_TRUE(has(lift[0], "提高") && has(lift[0], "增加"));
    // Two glosses shared across both of 提高's entries, one in both first senses, the same tag.
    EXPECT_EQ(thesaurus.replacement("提高").simplified, "增加");

    // An entry without glosses keeps its word, with nothing to offer.
    EXPECT_TRUE(thesaurus.senses("提", false).empty());
    EXPECT_TRUE(thesaurus.replacement("提").simplified.empty());

    // The first and last words of the table sorted by bytes, and look-ups beside them.
    std::sort(words.begin(), words.end());
    EXPECT_FALSE(thesaurus.senses(words.front(), false).empty()) << words.front();
    EXPECT_FALSE(thesaurus.senses(words.back(), true).empty()) << words.back();
    // The absent words are: empty, a character in no entry, a doubled word, a control byte that
    // sorts before every word, a four-byte sequence that sorts after all of them, the first word's
    // first three bytes, and the last word plus one byte. Each must give no senses and no
    // replacement, so the look-up must not run past either end or accept a prefix.
    for (const std::string &absent :
         {std::string(), std::string("个"), std::string("提高提高"), std::string("\x01"),
          std::string("\xF4\x8F\xBF\xBF"), words.front().substr(0, 3), words.back() + "x"}) {
        EXPECT_TRUE(thesaurus.senses(absent, false).empty()) << absent;
        EXPECT_TRUE(thesaurus.replacement(absent).simplified.empty()) << absent;
    }
}

TEST(RewriteService, preloadLoadsTheRewriterBeforeAnyRequest)
{
    // The resources are wrapped with a deleter that does nothing, as in rewriteData().
    const auto loaded =
        std::shared_ptr<const EngineResources>(&test::resources(), [](const EngineResources *) {});
    {
        // Destroyed while its preload still runs: the destructor waits, nothing is left running.
        RewriteService early([loaded] { return loaded; });
        early.preloadInBackground();
    }
    RewriteService service([loaded] { return loaded; });
    EXPECT_FALSE(service.rewriterLoaded()) << "loads on demand unless asked";
    service.preloadInBackground();
    service.preloadInBackground(); // a second call starts nothing more
    // Polls every 100 ms for at most 3000 rounds, about five minutes, before the assertion below
    // fails.
    for (int waited = 0; waited < 3000 && !service.rewriterLoaded(); ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(service.rewriterLoaded());
    // handle takes a path and a JSON body and returns a status and a body, so a service is tested
    // here without any HTTP.
    const auto answer = service.handle("/synonyms", R"({"word":"big","language":"en"})");
    EXPECT_EQ(answer.status, 200) << answer.body;
    EXPECT_NE(answer.body.find("large"), std::string::npos) << answer.body;
}

// ---- the language model's answer -------------------------------------------------------------

TEST(LlmRewriter, diffGivesWordEditsThatRebuildTheAnswer)
{
    const std::string source = "Our team ships fast. 我们很快发货。";
    const std::string target = "Our crew ships quickly. 我们迅速发货。";
    // The edits hold byte offsets into source, and applying them must rebuild target exactly. The
    // first edit covers only "team", so the diff works word by word across both scripts instead of
    // replacing whole sentences.
    auto edits = LlmRewriter::diff(source, target);
    EXPECT_EQ(apply(source, edits), target);
    ASSERT_FALSE(edits.empty());
    EXPECT_EQ(source.substr(edits[0].from, edits[0].to - edits[0].from), "team");
    EXPECT_TRUE(LlmRewriter::diff(source, source).empty());
}

/*
 * Checks, without any widget, the plain functions the rewrite tool relies on: the JavaScript call
 * strings EditorScripts builds for the editor page, the refusal RunCheck gives before a run, the
 * shared tick of ListProgress that paces both indicators, and the English flag ReadabilityAnalysis
 * derives. Each data-driven slot pairs a _data table with exact expected strings, so a change in
 * format, spacing included, fails as one named row. The progress slot depends on call order: it
 * counts every tick from startRun onward, so inserting a call shifts every expected value after
 * it.
 */
#include "rewrite/EditorScripts.h"
#include "rewrite/ListProgress.h"
#include "rewrite/ReadabilityAnalysis.h"
#include "rewrite/RunCheck.h"

#include <QtTest>

// The rewrite tool's rules that need no widget: the editor page's call texts, the
// checks before a run, the pacing of the two indicators and the language of a rating.
class RewriteLogicTest : public QObject {
    Q_OBJECT
private slots:
    // The rows show the call as updateContent(text, language code, interface index, appearance,
    // 2): zh_chs gives 1, zh_cht 3, every other language 2; the interface index is copied as
    // given; dark gives 2 and light 1. For example, zh_cht with interface 3 and dark yields
    // 3,3,2,2.
    void handOffCall_writesLanguageInterfaceAndAppearance_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("interfaceIndex");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("call");
        QTest::newRow("zh_chs light, cn interface")
            << "zh_chs" << 1 << false << "updateContent('text',1,1,1,2)";
        QTest::newRow("zh_cht dark, hant interface")
            << "zh_cht" << 3 << true << "updateContent('text',3,3,2,2)";
        QTest::newRow("en light, en interface") << "en" << 2 << false << "updateContent('text',2,2,1,2)";
        // Language and interface are independent: "en" still writes 2 while the interface index 1
        // is passed through unchanged.
        QTest::newRow("en dark, cn interface") << "en" << 1 << true << "updateContent('text',2,1,2,2)";
        QTest::newRow("any other language counts as English")
            << "ja" << 2 << true << "updateContent('text',2,2,2,2)";
    }
    void handOffCall_writesLanguageInterfaceAndAppearance()
    {
        QFETCH(QString, language);
        QFETCH(int, interfaceIndex);
        QFETCH(bool, dark);
        QFETCH(QString, call);
        QCOMPARE(EditorScripts::handOff(QStringLiteral("text"), language, interfaceIndex, dark), call);
    }

    // The text is placed inside a single-quoted script literal, so anything that would end the
    // literal, the line or the surrounding script element must come out escaped.
    void handOffCall_escapesTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("literal");
        QTest::newRow("backslash at the end") << "C:\\path\\"
                                              << "C:\\\\path\\\\";
        QTest::newRow("apostrophe and quote") << "it's \"new\""
                                              << "it\\'s \\\"new\\\"";
        QTest::newRow("line and paragraph separators")
            << QString::fromUtf16(u"a\u2028b\u2029c") << "a\\u2028b\\u2029c";
        QTest::newRow("closing script tag") << "</script><b>"
                                            << "<\\/script><b>";
        QTest::newRow("carriage return") << "a\rb"
                                         << "a\\rb";
        // Characters outside ASCII, including a surrogate pair with a skin-tone modifier, pass
        // through unescaped.
        QTest::newRow("emoji kept as it is")
            << QString::fromUtf8("👍🏽 ok") << QString::fromUtf8("👍🏽 ok");
        // A text containing %1 markers must come out unchanged, so building the call must not
        // substitute anything into the user's text.
        QTest::newRow("arg markers stay literal") << "%1 %2 %3"
                                                  << "%1 %2 %3";
    }
    void handOffCall_escapesTheText()
    {
        QFETCH(QString, text);
        QFETCH(QString, literal);
        // Language "en", interface 2 and light appearance fix the suffix to ',2,2,1,2', leaving
        // only the escaped text to vary.
        QCOMPARE(EditorScripts::handOff(text, QStringLiteral("en"), 2, false),
                 QStringLiteral("updateContent('") + literal + QStringLiteral("',2,2,1,2)"));
    }

    // While nothing has been handed over (empty second argument), the page gets a full
    // updateContent carrying the interface index twice and a final 1; true gives empty text and
    // code 2, false a placeholder and code 1. Once text exists, only setTheme is sent, 2 for true
    // and 1 for false. The differing spaces inside the two updateContent strings are part of the
    // expected output.
    void appearanceCall_contentBeforeTheFirstTextThenTheme()
    {
        QCOMPARE(EditorScripts::appearance(true, QString(), 3),
                 QStringLiteral("updateContent('', 3, 3,2,1)"));
        QCOMPARE(EditorScripts::appearance(false, QString(), 3),
                 QStringLiteral("updateContent('Please reload content!', 3, 3, 1,1)"));
        QCOMPARE(EditorScripts::appearance(true, QStringLiteral("handed over"), 1),
                 QStringLiteral("setTheme(2)"));
        QCOMPARE(EditorScripts::appearance(false, QStringLiteral("handed over"), 1),
                 QStringLiteral("setTheme(1)"));
    }

    // The rows show the rules: page 1 needs at least 10 characters, pages 2 and 3 at least 50,
    // otherwise "contentLess". Page 2 is refused only while summarizing and page 3 only while
    // duplicate checking; page 1 ignores both flags. The length check comes first, so 10
    // characters on a busy page 3 still reports "contentLess".
    void runCheck_lengthLimitsAndBusyPanels_data()
    {
        QTest::addColumn<int>("selectedPage");
        QTest::addColumn<int>("characters");
        QTest::addColumn<bool>("duplicateChecking");
        QTest::addColumn<bool>("summarizing");
        QTest::addColumn<QString>("refusal");
        const QString less = QStringLiteral("contentLess");
        const QString busy = QStringLiteral("The network is requesting, please try again!");
        QTest::newRow("rewrite 9") << 1 << 9 << false << false << less;
        QTest::newRow("rewrite 10") << 1 << 10 << false << false << QString();
        QTest::newRow("rewrite ignores busy panels") << 1 << 10 << true << true << QString();
        QTest::newRow("summary 49") << 2 << 49 << false << false << less;
        QTest::newRow("summary 50") << 2 << 50 << false << false << QString();
        QTest::newRow("duplicate 49") << 3 << 49 << false << false << less;
        QTest::newRow("duplicate 50") << 3 << 50 << false << false << QString();
        QTest::newRow("summary busy") << 2 << 50 << false << true << busy;
        QTest::newRow("summary, duplicate busy") << 2 << 50 << true << false << QString();
        QTest::newRow("duplicate busy") << 3 << 50 << true << false << busy;
        QTest::newRow("short before busy") << 3 << 10 << true << false << less;
    }
    void runCheck_lengthLimitsAndBusyPanels()
    {
        QFETCH(int, selectedPage);
        QFETCH(int, characters);
        QFETCH(bool, duplicateChecking);
        QFETCH(bool, summarizing);
        QFETCH(QString, refusal);
        // refusal returns an optional; value_or maps "no refusal" to an empty string, which is
        // what the allowed rows expect.
        QCOMPARE(
            RunCheck::refusal(selectedPage, characters, duplicateChecking, summarizing).value_or(QString()),
            refusal);
    }

    // The values traced below show one tick adding 1 to the rewrite value and 2 to the read value,
    // and a value that reaches exactly 100 becoming 0.
    void progress_bothTimersShareOneTickThatWrapsAt100()
    {
        ListProgress progress;
        progress.startRun(); // ticks once at once
        QCOMPARE(progress.rewriteValue(), 1.0);
        QCOMPARE(progress.readValue(), 2.0);
        progress.startRead(); // read value back to 0, then one tick
        QCOMPARE(progress.rewriteValue(), 2.0);
        QCOMPARE(progress.readValue(), 2.0);
        // 48 ticks take read from 2 to 98 and rewrite from 2 to 50.
        for (int i = 0; i < 48; ++i)
            progress.coutTime();
        QCOMPARE(progress.readValue(), 98.0);
        // This tick brings read to 100, which wraps, and rewrite to 51.
        progress.coutTime();
        QCOMPARE(progress.readValue(), 0.0); // exactly 100 wraps
        // 49 more ticks take rewrite from 51 to 100, which wraps to 0.
        for (int i = 0; i < 49; ++i)
            progress.coutTime();
        QCOMPARE(progress.rewriteValue(), 0.0);
        QVERIFY(progress.isRunPaced() && progress.isReadPaced());

        // The timers drive the same tick.
        const double before = progress.rewriteValue();
        // QTRY_VERIFY runs the event loop until it passes or times out, so the timers' ticks fire
        // here; starting from 0, at least two ticks are needed.
        QTRY_VERIFY(progress.rewriteValue() >= before + 2);
        progress.stopRun();
        progress.stopRead();
        QVERIFY(!progress.isRunPaced() && !progress.isReadPaced());
    }

    void readability_englishFlagFollowsInterfaceUntilTheFirstHandOff()
    {
        // Before the first hand-off an English interface rates any text as English.
        QVERIFY(ReadabilityAnalysis::isEnglish(true, 2, QStringLiteral("zh_chs")));
        // Before the first hand-off only interface index 2 counts as English; indexes 1 and 3 give
        // false even for a text detected as "en".
        QVERIFY(!ReadabilityAnalysis::isEnglish(true, 1, QStringLiteral("en")));
        QVERIFY(!ReadabilityAnalysis::isEnglish(true, 3, QStringLiteral("en")));
        // Afterwards the detected language decides.
        QVERIFY(!ReadabilityAnalysis::isEnglish(false, 2, QStringLiteral("zh_chs")));
        QVERIFY(ReadabilityAnalysis::isEnglish(false, 1, QStringLiteral("en")));
        QVERIFY(!ReadabilityAnalysis::isEnglish(false, 2, QStringLiteral("zh_cht")));
    }
};

QTEST_MAIN(RewriteLogicTest)
#include "RewriteLogicTest.moc"

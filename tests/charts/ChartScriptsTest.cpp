/*
 * Checks the text helpers behind chart script calls. FloatText::shortest writes a float as the
 * shortest text that reads back as the same float, and ScriptLiteral::escaped makes text safe
 * inside a single-quoted script literal. The ChartScripts builders combine both into exact call
 * strings. callTexts_data builds its calls under the zh-Hans override, which cleanup clears after
 * each test, and the last test scans a word cloud call the way a lexer would.
 */
#include "charts/ChartScripts.h"
#include "core/InterfaceLanguage.h"
#include "charts/FloatText.h"
#include "charts/ScriptLiteral.h"

#include <QtTest>

#include <cmath>
#include <cstdlib>
#include <limits>

class ChartScriptsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { InterfaceLanguage::setPreferredLocalisationOverride({}); }
    void floatText_data();
    void floatText();
    void floatTextReadsBackAsTheSameFloat();
    void escaping_data();
    void escaping();
    void callTexts_data();
    void callTexts();
    void hostileWordsStayInsideTheirLiteral_data();
    void hostileWordsStayInsideTheirLiteral();
};

void ChartScriptsTest::floatText_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    // Whole numbers keep a trailing .0, as 85.0 and 100.0 show.
    QTest::newRow("whole number") << 85.0f << "85.0";
    QTest::newRow("two decimals") << 0.61f << "0.61";
    QTest::newRow("placeholder") << 0.68f << "0.68";
    QTest::newRow("half") << 0.5f << "0.5";
    QTest::newRow("score") << 72.5f << "72.5";
    QTest::newRow("hundred") << 100.0f << "100.0";
    QTest::newRow("zero") << 0.0f << "0.0";
    QTest::newRow("negative") << -2.25f << "-2.25";
    // The float sum reads as 0.3 because the shortest digits are taken for the float itself, not
    // for a double widened from it.
    QTest::newRow("float sum") << 0.1f + 0.2f << "0.3";
    QTest::newRow("shortest of a long float") << 0.7312345f << "0.7312345";
    // 0.0001 is still written as a plain decimal, while 0.00001 switches to exponent form.
    QTest::newRow("smallest decimal") << 0.0001f << "0.0001";
    QTest::newRow("below decimal range") << 0.00001f << "1e-05";
    // 2^24 is still written in full, while 3e+07 switches to exponent form.
    QTest::newRow("2^24") << 16777216.0f << "16777216.0";
    QTest::newRow("above 2^24") << 30000000.0f << "3e+07";
    // NaN and infinity use their script names rather than C library spellings.
    QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << "NaN";
    QTest::newRow("infinity") << std::numeric_limits<float>::infinity() << "Infinity";
}

void ChartScriptsTest::floatText()
{
    QFETCH(float, value);
    QFETCH(QString, text);
    QCOMPARE(FloatText::shortest(value), text);
}

void ChartScriptsTest::floatTextReadsBackAsTheSameFloat()
{
    // Every text must parse back to the very same float, across magnitudes.
    for (float v : {0.61f, 1.0f / 3.0f, 123.456f, 9.99999e-5f, 1.17549435e-38f, 3.4028235e38f, 4097.125f}) {
        const QString text = FloatText::shortest(v);
        // strtof rounds like a script engine's parser; QString::toFloat rejects FLT_MAX's text.
        QCOMPARE(std::strtof(text.toLatin1().constData(), nullptr), v);
    }
}

void ChartScriptsTest::escaping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("plain and CJK unchanged") << "营销 SaaS 2024"
                                             << "营销 SaaS 2024";
    QTest::newRow("apostrophe") << "it's"
                                << "it\\'s";
    QTest::newRow("double quote") << "say \"hi\""
                                  << "say \\\"hi\\\"";
    QTest::newRow("backslash") << "a\\b"
                               << "a\\\\b";
    QTest::newRow("line feed and return") << "a\nb\rc"
                                          << "a\\nb\\rc";
    QTest::newRow("tab and other controls") << QString("a\tb") + QChar(0x1b) << "a\\tb\\u001b";
    QTest::newRow("line separators") << QString("a") + QChar(0x2028) + "b" + QChar(0x2029)
                                     << "a\\u2028b\\u2029";
    // A slash is escaped only after <, so </script> cannot close an enclosing script block; a
    // plain a/b is left alone.
    QTest::newRow("script end") << "</script><b>"
                                << "<\\/script><b>";
    QTest::newRow("slash elsewhere") << "a/b"
                                     << "a/b";
    // A valid surrogate pair passes through unchanged, but a lone surrogate is written as an
    // escape.
    QTest::newRow("emoji pair kept") << QString::fromUtf8("😀") << QString::fromUtf8("😀");
    QTest::newRow("lone surrogate") << QString(QChar(0xd800)) << "\\ud800";
}

void ChartScriptsTest::escaping()
{
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(ScriptLiteral::escaped(text), escaped);
}

void ChartScriptsTest::callTexts_data()
{
    // Set here rather than in callTexts because the call strings are built when the rows are made.
    InterfaceLanguage::setPreferredLocalisationOverride(QStringLiteral("zh-Hans"));
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("expected");

    // With no score the gauge falls back to 0.61 and the English name, and dark mode writes 1.
    QTest::newRow("gauge without score, dark, English")
        << ChartScripts::readabilityGaugeCall(std::nullopt, false, true)
        << "setDarkMode(1,[{value:0.61, name: 'Readability Score'}])";
    QTest::newRow("gauge Chinese 72.5 light") << ChartScripts::readabilityGaugeCall(72.5f, true, false)
                                              << "setDarkMode(0,[{value:72.5, name: '可读性得分'}])";
    QTest::newRow("gauge whole score") << ChartScripts::readabilityGaugeCall(85.0f, false, false)
                                       << "setDarkMode(0,[{value:85.0, name: 'Readability Score'}])";
    QTest::newRow("placeholder dark")
        << ChartScripts::placeholderGaugeCall(true) << "setDarkMode(1,[{value:0.68, name:'可读性得分'}])";
    // This form has two spaces before name, and the comparison is exact, so they must stay.
    QTest::newRow("placeholder light, two spaces")
        << ChartScripts::placeholderGaugeCall(false) << "setDarkMode(0,[{value:0.68,  name:'可读性得分'}])";

    // The negative label differs between the forms: 负面 in the English call, 负向 in the zh_chs call.
    QTest::newRow("sentiment English")
        << ChartScripts::sentimentCall(0.8125f, 0.1875f, false, false).call
        << "refreshData([{value:0.8125, name: '正面'},{value:0.1875, name: '负面'}],[0.8125,0.1875],0)";
    // Missing shares are written as 0.5 each.
    QTest::newRow("sentiment English without shares")
        << ChartScripts::sentimentCall(std::nullopt, std::nullopt, false, true).call
        << "refreshData([{value:0.5, name: '正面'},{value:0.5, name: '负面'}],[0.5,0.5],1)";
    // Chinese shares are probabilities: written as float texts, never rounded.
    QTest::newRow("sentiment zh_chs 0.73/0.27")
        << ChartScripts::sentimentCall(0.73f, 0.27f, true, false).call
        << "refreshData([{value:0.73, name: '正面'},{value:0.27, name: '负向'}],[0.73,0.27],0)";
    QTest::newRow("sentiment zh_chs neutral")
        << ChartScripts::sentimentCall(std::nullopt, std::nullopt, true, false).call
        << "refreshData([{value:0.5, name: '正面'},{value:0.5, name: '负向'}],[0.5,0.5],0)";
    QTest::newRow("sentiment chart data") << ChartScripts::sentimentCall(0.93f, 0.07f, true, false).chartData
                                          << "[{value:0.93, name: '正面'},{value:0.07, name: '负向'}]";
    QTest::newRow("sentiment number list")
        << ChartScripts::sentimentCall(0.93f, 0.07f, true, false).domchartData << "[0.93,0.07]";

    // With no earlier data the redraw passes 0 for both data arguments.
    QTest::newRow("redraw before any analysis, dark")
        << ChartScripts::sentimentRedrawCall({}, {}, true) << "refreshData(0,0,1)";
    QTest::newRow("redraw before any analysis, light")
        << ChartScripts::sentimentRedrawCall({}, {}, false) << "refreshData(0,0,0)";
    QTest::newRow("redraw with last data")
        << ChartScripts::sentimentRedrawCall("[{value:0.5, name: 'P'},{value:0.5, name: 'N'}]", "[0.5,0.5]",
                                             true)
        << "refreshData([{value:0.5, name: 'P'},{value:0.5, name: 'N'}],[0.5,0.5],1)";

    QTest::newRow("word cloud two words")
        << ChartScripts::wordCloudCall({{"营销", 3}, {"品牌", 1}}, false)
        << "setDarkMode(0,[{ name: '营销', value: 3 },{ name: '品牌', value: 1 }])";
    // An empty word list gives an empty array.
    QTest::newRow("word cloud empty") << ChartScripts::wordCloudCall({}, true) << "setDarkMode(1,[])";
    QTest::newRow("word cloud apostrophe") << ChartScripts::wordCloudCall({{"it's", 2}}, false)
                                           << "setDarkMode(0,[{ name: 'it\\'s', value: 2 }])";
    QTest::newRow("word cloud script end")
        << ChartScripts::wordCloudCall({{"</script><script>alert(1)</script>", 1}}, false)
        << "setDarkMode(0,[{ name: '<\\/script><script>alert(1)<\\/script>', value: 1 }])";
    QTest::newRow("word cloud appearance")
        << ChartScripts::wordCloudAppearanceCall(true) << "setbodyDarkMode(1)";
}

void ChartScriptsTest::callTexts()
{
    QFETCH(QString, call);
    QFETCH(QString, expected);
    QCOMPARE(call, expected);
}

void ChartScriptsTest::hostileWordsStayInsideTheirLiteral_data()
{
    QTest::addColumn<QString>("word");
    // Each word tries to end its literal early, through a quote, an escaped backslash, or a line
    // terminator.
    QTest::newRow("breakout") << "'}]);alert(document.cookie);//";
    QTest::newRow("backslash before quote") << "\\'";
    QTest::newRow("line separator") << QString("x") + QChar(0x2028) + "');";
    QTest::newRow("newline") << "a\n');";
}

void ChartScriptsTest::hostileWordsStayInsideTheirLiteral()
{
    QFETCH(QString, word);
    const QString call = ChartScripts::wordCloudCall({{word, 1}}, false);
    // Scan the call as a script lexer would: the literal must close exactly once,
    // right before ", value:", and contain no raw line terminator.
    const qsizetype start = call.indexOf(QLatin1String("name: '")) + 7;
    qsizetype i = start;
    for (; i < call.size(); ++i) {
        const QChar c = call.at(i);
        QVERIFY(c != QLatin1Char('\n') && c != QLatin1Char('\r') && c.unicode() != 0x2028 &&
                c.unicode() != 0x2029);
        // The character after a backslash is skipped, so an escaped quote does not end the
        // literal.
        if (c == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('\''))
            break;
    }
    // If no closing quote is found, i reaches the end and mid returns an empty string, which fails
    // the comparison.
    QCOMPARE(call.mid(i), QStringLiteral("', value: 1 }])"));
}

// No widgets are needed, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(ChartScriptsTest)
#include "ChartScriptsTest.moc"

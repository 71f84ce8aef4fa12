/*
 * Table-driven Qt tests for four text rules: cleanText filters characters, characterCount counts
 * user-perceived characters (grapheme clusters), prefix cuts at cluster boundaries, and
 * characterCountLabel builds a localised count label. Each `_data` slot declares named columns and
 * adds rows. QtTest then runs the slot of the same name once per row, and QFETCH reads each value
 * by column name and type, so both must match the declaration. countLabel sets a process-wide
 * localisation override and clears it before returning.
 */
#include "core/InterfaceLanguage.h"
#include "core/Localisation.h"
#include "core/StringExtension.h"

#include <QtTest>

class TextRulesTest : public QObject {
    Q_OBJECT
private slots:
    void cleanText_data();
    void cleanText();
    void characterCount_data();
    void characterCount();
    void prefixCutsAtClusterBoundaries_data();
    void prefixCutsAtClusterBoundaries();
    void prefixOfLongTexts();
    void countLabel();
};

void TextRulesTest::cleanText_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    // Precomposed é and ï are dropped whole, and so is the underscore, so "Café_2024 naïve"
    // becomes "Caf2024 nave". The decomposed row below keeps the base letters instead.
    QTest::newRow("composed accents") << QString::fromUtf8("Café_2024 naïve") << QStringLiteral("Caf2024 nave");
    // Decomposed: "e" + U+0301 and "i" + U+0308; the letter stays, the mark goes.
    QTest::newRow("decomposed accents") << QString::fromUtf8("Cafe\u0301_2024 nai\u0308ve")
                                        << QStringLiteral("Cafe2024 naive");
    // CJK ideographs and the full-width comma, full stop, question mark and exclamation mark all
    // survive, so output equals input.
    QTest::newRow("chinese with full-width punctuation")
        << QString::fromUtf8("我们的产品，简单而强大。你准备好了吗？是的！")
        << QString::fromUtf8("我们的产品，简单而强大。你准备好了吗？是的！");
    // The line feed and both kinds of quote are removed and nothing takes their place, which joins
    // "now" and "and" into "nowand".
    QTest::newRow("two lines with a quoted word")
        << QStringLiteral("Buy \"now\"\nand 'save'") << QStringLiteral("Buy nowand save");
    // Only the line feed of CRLF goes; the carriage return and the run of two spaces are kept.
    QTest::newRow("carriage return and spaces stay") << QStringLiteral("a\r\nb  c") << QStringLiteral("a\rb  c");
    // The literal is split after \x1b because a hex escape consumes every following hex digit, and
    // "\x1bc" would be read as one character.
    QTest::newRow("controls") << QStringLiteral("a\fb\x1b" "c\td\ae\vf") << QStringLiteral("abcdef");
    // Katakana and hangul are removed but the spaces between them stay, leaving two spaces before
    // "ok".
    QTest::newRow("katakana and hangul") << QString::fromUtf8("カタカナ 한국어 ok") << QStringLiteral("  ok");
    // U+9FA6 and later, and Extension B, are outside the kept range.
    QTest::newRow("ideographs above U+9FA5")
        << QString::fromUtf8("中\u9FA6文\U00020000") << QString::fromUtf8("中文");
    // Boundary case paired with the row above: U+9FA5 itself is kept.
    QTest::newRow("last kept ideograph") << QString::fromUtf8("\u9FA5") << QString::fromUtf8("\u9FA5");
    // Only ASCII digits are kept: the Arabic-Indic three is removed and its following space stays.
    QTest::newRow("digits of other scripts") << QString::fromUtf8("٣ 3") << QStringLiteral(" 3");
    QTest::newRow("punctuation kept") << QStringLiteral("Hi, you! (ok) - 50% & more?")
                                      << QStringLiteral("Hi, you! (ok) - 50% & more?");
    // The rocket emoji passes through unchanged along with the space and "!".
    QTest::newRow("emoji are not word characters") << QString::fromUtf8("go 🚀!") << QString::fromUtf8("go 🚀!");
    QTest::newRow("empty") << QString() << QString();
}

void TextRulesTest::cleanText()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    // Qualified with :: because an unqualified call inside this member would resolve to the slot
    // TextRulesTest::cleanText.
    QCOMPARE(::cleanText(input), expected);
}

void TextRulesTest::characterCount_data()
{
    QTest::addColumn<QString>("text");
    // The column type must be exactly qsizetype, because QFETCH in characterCount reads it with
    // that type.
    QTest::addColumn<qsizetype>("count");
    QTest::newRow("ascii") << QStringLiteral("hello world") << qsizetype(11);
    QTest::newRow("cjk and line break") << QString::fromUtf8("中文\n字") << qsizetype(4);
    // CR LF is a single cluster, so "a\r\nb" counts 3.
    QTest::newRow("crlf is one") << QStringLiteral("a\r\nb") << qsizetype(3);
    QTest::newRow("decomposed accent") << QString::fromUtf8("e\u0301") << qsizetype(1);
    // Both combining marks attach to "a", giving one cluster, plus "b" for 2.
    QTest::newRow("several marks") << QString::fromUtf8("a\u0308\u0301b") << qsizetype(2);
    QTest::newRow("emoji with skin tone") << QString::fromUtf8("👍🏽") << qsizetype(1);
    // Four people joined by zero-width joiners form one cluster, and "!" makes 2.
    QTest::newRow("family zwj sequence") << QString::fromUtf8("👨‍👩‍👧‍👦!") << qsizetype(2);
    // Each pair of regional indicators is one flag: 4 code points, 2 characters.
    QTest::newRow("flags") << QString::fromUtf8("🇨🇳🇺🇸") << qsizetype(2);
    // The Extension B ideograph takes two UTF-16 units in a QString but counts as one character.
    QTest::newRow("astral ideograph") << QString::fromUtf8("\U00020000a") << qsizetype(2);
    // Conjoining leading, vowel and trailing jamo form one syllable.
    QTest::newRow("hangul jamo") << QString::fromUtf8("\u1100\u1161\u11A8") << qsizetype(1);
    QTest::newRow("mark after cjk") << QString::fromUtf8("中\u0301文") << qsizetype(2);
    // The halfwidth voiced sound mark joins the halfwidth katakana before it.
    QTest::newRow("halfwidth voiced mark") << QString::fromUtf8("ｶﾞ") << qsizetype(1);
    QTest::newRow("empty") << QString() << qsizetype(0);
}

void TextRulesTest::characterCount()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, count);
    // Global qualifier needed for the same reason as in cleanText: a slot of the same name exists.
    QCOMPARE(::characterCount(text), count);
}

void TextRulesTest::prefixCutsAtClusterBoundaries_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("n");
    QTest::addColumn<QString>("expected");
    QTest::newRow("shorter than n") << QStringLiteral("abc") << qsizetype(5) << QStringLiteral("abc");
    QTest::newRow("exactly n") << QStringLiteral("abc") << qsizetype(3) << QStringLiteral("abc");
    // With n = 2 the result is "a" plus the whole thumbs-up with its skin tone, never the bare
    // emoji without its modifier.
    QTest::newRow("emoji kept whole") << QString::fromUtf8("a👍🏽b") << qsizetype(2) << QString::fromUtf8("a👍🏽");
    QTest::newRow("mark kept with its letter") << QString::fromUtf8("e\u0301xyz") << qsizetype(1)
                                               << QString::fromUtf8("e\u0301");
    QTest::newRow("zwj family") << QString::fromUtf8("👨‍👩‍👧‍👦👨‍👩‍👧‍👦") << qsizetype(1)
                                << QString::fromUtf8("👨‍👩‍👧‍👦");
    // n = 0 yields an empty string.
    QTest::newRow("zero") << QStringLiteral("abc") << qsizetype(0) << QString();
}

void TextRulesTest::prefixCutsAtClusterBoundaries()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, n);
    QFETCH(QString, expected);
    QCOMPARE(::prefix(text, n), expected);
}

void TextRulesTest::prefixOfLongTexts()
{
    // 2501 clusters of mixed width: the cut drops exactly the last one.
    QString text;
    // Cycles 中, é and a, each one cluster, giving 2500 clusters that take differing numbers of
    // UTF-16 units.
    for (int i = 0; i < 2500; ++i)
        text += (i % 3 == 0) ? QString::fromUtf8("中") : (i % 3 == 1) ? QString::fromUtf8("é") : QStringLiteral("a");
    const QString whole = text;
    QCOMPARE(::prefix(whole, 2500), whole);
    // The two-code-point emoji is the 2501st cluster, so cutting to 2500 must return exactly the
    // text before it.
    text += QString::fromUtf8("👍🏽");
    QCOMPARE(::characterCount(text), qsizetype(2501));
    QCOMPARE(::prefix(text, 2500), whole);
    // A decomposed letter at the cut stays whole.
    const QString decomposed = QString(2499, QLatin1Char('x')) + QString::fromUtf8("e\u0301") + QStringLiteral("z");
    QCOMPARE(::prefix(decomposed, 2500), decomposed.left(decomposed.size() - 1));
}

void TextRulesTest::countLabel()
{
    InterfaceLanguage::setPreferredLocalisationOverride(QStringLiteral("en"));
    // Clusters are 中, 文, space, e with its accent, and the line break, giving 5, then a space and
    // the English "wordcount" string.
    QCOMPARE(characterCountLabel(QString::fromUtf8("中文 e\u0301\n")),
             QStringLiteral("5 ") + L("wordcount"));
    // Clearing the override with an empty value returns the language choice to normal for whatever
    // runs afterwards.
    InterfaceLanguage::setPreferredLocalisationOverride({});
}

// Generates a main with a QCoreApplication; the moc include is needed because the Q_OBJECT class
// is defined in this .cpp file.
QTEST_GUILESS_MAIN(TextRulesTest)
#include "TextRulesTest.moc"

/*
 * Table-driven tests for HtmlTextExtractor::extract, which turns HTML bytes either into text or
 * into a failed TextResult. The text comes from p, h1, h2 and code elements, one line each in
 * document order. The success rows fix how selection, nesting, entities, whitespace, declared
 * charsets and a byte order mark are handled. The failure rows require both a result that is not
 * ok and empty text.
 */
#include "importing/HtmlTextExtractor.h"

#include <QTest>

class HtmlTextExtractorTest : public QObject {
    Q_OBJECT
private slots:
    void extract_data();
    void extract();
    void failures_data();
    void failures();
};

void HtmlTextExtractorTest::extract_data()
{
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<QString>("expected");
    QTest::newRow("paragraphs and heading in order")
        << QByteArray("<html><body><p>One</p><p>Two</p><h1>Head</h1><p>Three</p></body></html>")
        << QStringLiteral("One\nTwo\nHead\nThree\n");
    QTest::newRow("code inside a paragraph twice")
        << QByteArray("<p>Run <code>make</code> now</p>") << QStringLiteral("Run make now\nmake\n");
    QTest::newRow("h2, nested markup, entities, whitespace kept")
        << QByteArray("<div><h2>A &amp; B</h2><span>skip</span><p>x <b>bold</b>\n  y&nbsp;z</p></div>")
        << QStringLiteral("A & B\nx bold\n  y\u00a0z\n");
    QTest::newRow("empty paragraph first does not hide the rest")
        << QByteArray("<p></p><p>kept</p><h1></h1><code>also</code>") << QStringLiteral("kept\nalso\n");
    QTest::newRow("ill-formed markup") << QByteArray("<html><body><p>open<p>second<h1>title</body>")
                                       << QStringLiteral("open\nsecond\ntitle\n");
    QTest::newRow("declared legacy charset is ignored for UTF-8 bytes")
        << QByteArray("<html><head><meta charset=\"gbk\"></head><body><p>春季新品</p></body></html>")
        << QStringLiteral("春季新品\n");
    QTest::newRow("h3 and div are not selected")
        << QByteArray("<h3>no</h3><div>no</div><p>yes</p>") << QStringLiteral("yes\n");
    QTest::newRow("nested code elements each selected")
        << QByteArray("<code>a<code>b<code>c</code></code></code>") << QStringLiteral("abc\nbc\nc\n");
    QTest::newRow("UTF-8 byte order mark") << QByteArray("\xEF\xBB\xBF<p>bom</p>") << QStringLiteral("bom\n");
}

void HtmlTextExtractorTest::extract()
{
    QFETCH(QByteArray, html);
    QFETCH(QString, expected);
    const TextResult result = HtmlTextExtractor::extract(html);
    // Prints the extractor's error if a row unexpectedly fails.
    QVERIFY2(result.ok(), qPrintable(result.error));
    QCOMPARE(result.text, expected);
}

void HtmlTextExtractorTest::failures_data()
{
    QTest::addColumn<QByteArray>("html");
    QTest::newRow("empty body") << QByteArray();
    // Bytes that are not valid UTF-8 fail rather than being decoded with another encoding.
    QTest::newRow("GBK bytes") << QByteArray("<p>\xB4\xBA\xBC\xBE</p>");
    QTest::newRow("no selected element") << QByteArray("<div>text</div><span>more</span>");
    // Selected elements that are all empty fail, the same as having none.
    QTest::newRow("only empty elements") << QByteArray("<p></p><h1></h1><code></code>");
    QTest::newRow("binary") << QByteArray("\x00\x00\x00", 3);
    // The three-byte prefix puts the body three bytes over maxBodySize, so it is rejected even
    // though its content alone is exactly the cap.
    QTest::newRow("larger than the cap")
        << (QByteArray("<p>") + QByteArray(HtmlTextExtractor::maxBodySize, 'a'));
}

void HtmlTextExtractorTest::failures()
{
    QFETCH(QByteArray, html);
    const TextResult result = HtmlTextExtractor::extract(html);
    QVERIFY(!result.ok());
    QVERIFY(result.text.isEmpty());
}

QTEST_GUILESS_MAIN(HtmlTextExtractorTest)
#include "HtmlTextExtractorTest.moc"

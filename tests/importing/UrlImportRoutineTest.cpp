/*
 * Tests UrlImportRoutine against a local FakeHttpServer. initTestCase registers one canned
 * response per path on a single port. Each test builds a QTextEdit inside a QWidget, runs a
 * routine on an address and waits for its imported or failed signal. ImportLog records the events
 * and alerts posted meanwhile, and these are compared with the expected sequences declared at the
 * top. The tests cover extracted text and its order, which pages fail extraction and which fail
 * transfer, addresses refused before any request, two routines at once, and a stalled server
 * stopped by the transfer timeout.
 */
#include "FakeHttpServer.h"
#include "ImportLog.h"

#include "core/SharedValues.h"
#include "importing/UrlImportRoutine.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

namespace {
// A successful run shows the indicator, hides it, then posts closeWindow, with no alert.
const QStringList imported{QStringLiteral("event:loadInicator"), QStringLiteral("event:hideLoadInicator"),
                           QStringLiteral("event:closeWindow")};
// The transfer ended but gave no text. The extractError alert comes between showing and hiding the
// indicator, and closeWindow is not posted.
const QStringList notExtracted{QStringLiteral("event:loadInicator"),
                               QStringLiteral("alert:extractError/extractErrorTips"),
                               QStringLiteral("event:hideLoadInicator")};
// Same shape as notExtracted, but with the urlError alert, for transfers that do not complete.
const QStringList notTransferred{QStringLiteral("event:loadInicator"),
                                 QStringLiteral("alert:urlError/urlErrorTips"),
                                 QStringLiteral("event:hideLoadInicator")};
// Only the alert: the indicator is never shown, so the address was refused before any transfer
// started.
const QStringList rejected{QStringLiteral("alert:urlError/urlErrorTips")};
} // namespace

class UrlImportRoutineTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { SharedValues::instance().reset(); }
    void pages_data();
    void pages();
    void addresses_data();
    void addresses();
    void twoImports_runSideBySide();
    void stalledServer_endsInTheIdleState();

private:
    // A single server for the whole test case, reused by every row. addresses() clears its request
    // log before checking it.
    FakeHttpServer m_server;
    quint16 m_port = 0;
};

void UrlImportRoutineTest::initTestCase()
{
    m_port = m_server.listen();
    QVERIFY(m_port != 0);
    using Response = FakeHttpServer::Response;
    const auto page = [](const QByteArray &body) {
        return Response::ok(body);
    };
    m_server.setResponse(m_port, "/order",
                         page("<html><body><p>First</p><p>Second</p><h1>Heading</h1>"
                              "<p>Third</p></body></html>"));
    m_server.setResponse(m_port, "/code", page("<p>Run <code>make</code> first</p>"));
    m_server.setResponse(m_port, "/divs", page("<div>only divs</div><span>and spans</span>"));
    // The page declares gbk in a meta tag. The "GBK page" row expects an extraction failure for
    // it, so the target keeps its old text.
    m_server.setResponse(m_port, "/gbk",
                         page("<html><head><meta charset=\"gbk\"></head><body><p>\xB4\xBA\xBC\xBE"
                              "</p></body></html>"));
    m_server.setResponse(m_port, "/empty-first", page("<p></p><p>kept</p><h2>  </h2><code>tail</code>"));
    m_server.setResponse(m_port, "/chinese", page("<h1>春季新品</h1><p>現已上市</p>"));
    m_server.setResponse(m_port, "/blank", page(QByteArray()));
    // A 302 carrying only a Location header pointing at /order. The redirect row expects the same
    // text as /order, so the routine must follow it.
    m_server.setResponse(m_port, "/moved", Response{302, {}, {{"Location", "/order"}}});
    // A 404 that still has a body. The row for it expects the body's text and the imported log, so
    // an error status with a page is not treated as a failure.
    m_server.setResponse(m_port, "/missing", Response{404, "<h1>Not found</h1><p>Try the index.</p>"});
    // Statuses that Qt reports as errors of kinds other than content errors.
    for (int status : {400, 407, 418, 599})
        m_server.setResponse(m_port, "/status" + QByteArray::number(status),
                             Response{status, "<p>Status " + QByteArray::number(status) + "</p>"});
    // dropped ends the connection without an answer and is expected to fail the transfer. stalled
    // never answers and is used only with a short transfer timeout.
    m_server.setResponse(m_port, "/dropped", Response::dropped());
    m_server.setResponse(m_port, "/stalled", Response::stalled());
    // The body is maxPageSize plus 1024 bytes of filler, plus the tags. The "larger than the cap"
    // row expects an extraction failure, not cut-down text.
    m_server.setResponse(m_port, "/huge",
                         page("<p>" + QByteArray(UrlImportRoutine::maxPageSize + 1024, 'a') + "</p>"));
}

void UrlImportRoutineTest::pages_data()
{
    // Each row gives the path, the target's text afterwards ("previous", the seed, when nothing
    // may change) and the expected log.
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<QStringList>("expectedLog");
    QTest::newRow("paragraphs and a heading in order")
        << QByteArray("/order") << "First\nSecond\nHeading\nThird\n"
        << imported;
    // "<p>Run <code>make</code> first</p>" gives "Run make first\nmake\n". The paragraph's whole
    // text comes first, then the code element's text again as a line of its own, in document
    // order.
    QTest::newRow("code inside a paragraph twice") << QByteArray("/code") << "Run make first\nmake\n"
                                                   << imported;
    // "<p></p>" gives no line, but "<h2>  </h2>" gives a line of two spaces. Only empty elements
    // are skipped, and text is not trimmed.
    QTest::newRow("empty paragraph first") << QByteArray("/empty-first") << "kept\n  \ntail\n" << imported;
    QTest::newRow("UTF-8 Chinese") << QByteArray("/chinese") << "春季新品\n現已上市\n" << imported;
    QTest::newRow("redirect followed") << QByteArray("/moved") << "First\nSecond\nHeading\nThird\n"
                                       << imported;
    QTest::newRow("error status with a page") << QByteArray("/missing") << "Not found\nTry the index.\n"
                                              << imported;
    // 400, 407, 418 and 599 are all expected to be imported from their body, whatever kind of
    // error Qt reports for them.
    for (int status : {400, 407, 418, 599})
        QTest::newRow(qPrintable(QStringLiteral("status %1 with a page").arg(status)))
            << "/status" + QByteArray::number(status) << QStringLiteral("Status %1\n").arg(status)
            << imported;
    QTest::newRow("no p, h1, h2 or code") << QByteArray("/divs") << "previous" << notExtracted;
    QTest::newRow("GBK page") << QByteArray("/gbk") << "previous" << notExtracted;
    QTest::newRow("empty body") << QByteArray("/blank") << "previous" << notExtracted;
    QTest::newRow("larger than the cap") << QByteArray("/huge") << "previous" << notExtracted;
    QTest::newRow("dropped connection") << QByteArray("/dropped") << "previous" << notTransferred;
}

void UrlImportRoutineTest::pages()
{
    QFETCH(QByteArray, path);
    QFETCH(QString, expectedText);
    QFETCH(QStringList, expectedLog);

    QWidget page;
    QTextEdit target(&page);
    target.setPlainText(QStringLiteral("previous"));
    // Dark appearance is set before the routine is built. The last check expects the target's text
    // colour to be white afterwards, even for failing rows.
    SharedValues::instance().setDarkAppearance(true);
    UrlImportRoutine routine(&target, &page);
    QSignalSpy done(&routine, &UrlImportRoutine::imported);
    QSignalSpy failed(&routine, &UrlImportRoutine::failed);
    ImportLog log;
    routine.run(FakeHttpServer::baseUrl(m_port).toString() + QString::fromLatin1(path));
    // Right after run, only loadInicator is logged, so the indicator is posted at once and
    // everything else comes later from the event loop.
    QCOMPARE(log.entries, QStringList{QStringLiteral("event:loadInicator")});
    QTRY_VERIFY_WITH_TIMEOUT(done.count() + failed.count() == 1, 20000);
    // Counting again 50 ms after the first signal checks that neither signal fires a second time.
    QTest::qWait(50); // nothing more arrives
    QCOMPARE(done.count() + failed.count(), 1);

    QCOMPARE(target.toPlainText(), expectedText);
    QCOMPARE(log.entries, expectedLog);
    // Every event and alert must name the page widget, the routine's second constructor argument,
    // as its sender, not the QTextEdit.
    for (QObject *sender : std::as_const(log.senders))
        QCOMPARE(sender, &page);
    QCOMPARE(target.palette().color(QPalette::Text), QColor(Qt::white));
}

void UrlImportRoutineTest::addresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("expectedLog");
    // Every row expects no request at the server, so each of these addresses fails without
    // reaching it.
    QTest::addColumn<bool>("requested");
    const QString base = FakeHttpServer::baseUrl(m_port).toString();
    QTest::newRow("empty") << QString() << rejected << false;
    // An address that fails to parse only raises the alert. A space inside does this, and so does
    // a leading space, since the address is not trimmed first.
    QTest::newRow("space inside") << "http://exa mple.invalid/" << rejected << false;
    QTest::newRow("untrimmed, not parsed") << " " + base + "/order" << rejected << false;
    // Without a scheme the address is accepted at first but fails in the transfer, so the
    // indicator appears before the urlError alert.
    QTest::newRow("no scheme fails in the transfer") << "127.0.0.1/order" << notTransferred << false;
    // Reading an endless local file still ends, and it ends as an extraction failure, not a
    // transfer failure.
    QTest::newRow("endless local device ends") << "file:///dev/zero" << notExtracted << false;
    QTest::newRow("unsupported scheme") << "gopher://127.0.0.1/" << notTransferred << false;
}

void UrlImportRoutineTest::addresses()
{
    QFETCH(QString, address);
    QFETCH(QStringList, expectedLog);
    QFETCH(bool, requested);

    // Clears the request log so the last check sees only what this row caused.
    m_server.clearRequests();
    QWidget page;
    QTextEdit target(&page);
    target.setPlainText(QStringLiteral("previous"));
    UrlImportRoutine routine(&target, &page);
    QSignalSpy failed(&routine, &UrlImportRoutine::failed);
    ImportLog log;
    routine.run(address);
    // Only failed is spied, because every row here is expected to fail.
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 20000);
    QCOMPARE(log.entries, expectedLog);
    QCOMPARE(target.toPlainText(), QStringLiteral("previous"));
    QCOMPARE(!m_server.requests().isEmpty(), requested);
}

// Two routines with different targets but the same parent run at the same time. Each must emit
// imported once, and neither target may get the other page's text.
void UrlImportRoutineTest::twoImports_runSideBySide()
{
    QWidget page;
    QTextEdit first(&page);
    QTextEdit second(&page);
    const QString base = FakeHttpServer::baseUrl(m_port).toString();
    UrlImportRoutine one(&first, &page);
    UrlImportRoutine two(&second, &page);
    QSignalSpy oneDone(&one, &UrlImportRoutine::imported);
    QSignalSpy twoDone(&two, &UrlImportRoutine::imported);
    one.run(base + QStringLiteral("/code"));
    two.run(base + QStringLiteral("/chinese"));
    QTRY_VERIFY_WITH_TIMEOUT(oneDone.count() == 1 && twoDone.count() == 1, 20000);
    QCOMPARE(first.toPlainText(), QStringLiteral("Run make first\nmake\n"));
    QCOMPARE(second.toPlainText(), QStringLiteral("春季新品\n現已上市\n"));
}

void UrlImportRoutineTest::stalledServer_endsInTheIdleState()
{
    QWidget page;
    QTextEdit target(&page);
    target.setPlainText(QStringLiteral("previous"));
    UrlImportRoutine routine(&target, &page);
    // A 300 ms timeout against a server that never answers. The run must still end with
    // hideLoadInicator after the urlError alert, and the target must keep its text.
    routine.setTransferTimeout(300);
    QSignalSpy failed(&routine, &UrlImportRoutine::failed);
    ImportLog log;
    routine.run(FakeHttpServer::baseUrl(m_port).toString() + QStringLiteral("/stalled"));
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 20000);
    QCOMPARE(log.entries, notTransferred);
    QCOMPARE(target.toPlainText(), QStringLiteral("previous"));
}

QTEST_MAIN(UrlImportRoutineTest)
#include "UrlImportRoutineTest.moc"

// The local pages that call the engine (the rewrite editor page and the three
// synonyms pages), loaded from the application's resources in a real web view and
// pointed at a fake service that answers the engine's records.
#include "FakeHttpServer.h"

#include "LocalPage.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QtTest>

#include <memory>
#include <optional>

namespace {
using Response = FakeHttpServer::Response;

// The engine answers its pages' cross-origin calls and their preflight.
Response withCors(Response response)
{
    // Allows any origin, POST and the Content-Type header. A JSON POST from the qrc page is a
    // cross-origin request with a preflight, and the web engine rejects the answer without these
    // headers.
    response.headers.append(qMakePair(QByteArray("Access-Control-Allow-Origin"), QByteArray("*")));
    response.headers.append(
        qMakePair(QByteArray("Access-Control-Allow-Methods"), QByteArray("POST, OPTIONS")));
    response.headers.append(
        qMakePair(QByteArray("Access-Control-Allow-Headers"), QByteArray("Content-Type")));
    return response;
}

// The status defaults to 200; the "refused" row passes 400 with a JSON body.
Response json(const QJsonObject &object, int status = 200)
{
    return withCors(Response{status, QJsonDocument(object).toJson(QJsonDocument::Compact)});
}

// A half-open range [from, to) in UTF-16 units of the source. An empty replacement is a removal,
// and `kind` is passed through unchanged.
struct Edit {
    qsizetype from;
    qsizetype to;
    QString replacement;
    QString kind;
};

// A rewrite record as the engine writes it: offsets in UTF-16 code units of the
// source, `at` in the rewritten text, and the rewritten text itself.
QJsonObject rewriteAnswer(const QString &source, const QList<Edit> &edits, const QString &engine = "offline")
{
    // Edits must be sorted and not overlap, since the gaps between them are copied in order. For
    // example, "The quick offer is good." with {4, 9, "fast"} copies "The ", records at = 4,
    // appends "fast", then the tail, giving "The fast offer is good.".
    QString text;
    QJsonArray changes;
    qsizetype position = 0;
    for (const Edit &edit : edits) {
        text += source.mid(position, edit.from - position);
        // `at` is taken before the replacement is appended, so it is where the replacement starts
        // in the rewritten text.
        changes.append(QJsonObject{{"from", edit.from},
                                   {"to", edit.to},
                                   {"original", source.mid(edit.from, edit.to - edit.from)},
                                   {"replacement", edit.replacement},
                                   {"kind", edit.kind},
                                   {"at", text.size()}});
        text += edit.replacement;
        position = edit.to;
    }
    // With no edits the rewritten text equals the source, which the hostile-text rows rely on.
    text += source.mid(position);
    return QJsonObject{{"code", 200},
                       {"data", QJsonObject{{"text", text}, {"source", engine}, {"changes", changes}}}};
}

QJsonObject synonymsAnswer(const QString &word, const QJsonArray &senses)
{
    return QJsonObject{{"code", 200}, {"data", QJsonObject{{"word", word}, {"senses", senses}}}};
}

QJsonObject sense(const QString &pos, const QString &gloss, const QStringList &synonyms)
{
    return QJsonObject{{"pos", pos}, {"gloss", gloss}, {"synonyms", QJsonArray::fromStringList(synonyms)}};
}

// Keeps only POSTs to exactly `path`, so the CORS preflights (OPTIONS) never count as requests.
QList<FakeHttpServer::Request> posts(const FakeHttpServer &server, const QByteArray &path)
{
    QList<FakeHttpServer::Request> found;
    for (const auto &request : server.requests()) {
        if (request.method == "POST" && request.path == path)
            found.append(request);
    }
    return found;
}

// Returns an empty object when nothing was posted. A lookup then yields an undefined value, and
// comparisons fail instead of crashing.
QJsonObject lastBody(const FakeHttpServer &server, const QByteArray &path)
{
    const auto found = posts(server, path);
    return found.isEmpty() ? QJsonObject() : QJsonDocument::fromJson(found.last().body).object();
}

// A loopback port nobody listens on.
quint16 closedPort()
{
    // The probe binds an ephemeral loopback port and closes when it goes out of scope, so the
    // returned port has no listener afterwards.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

} // namespace

// Needed so Response can be a QTest data column.
Q_DECLARE_METATYPE(FakeHttpServer::Response)

class LocalPagesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void editorKeepsHostileTextsIntact_data();
    void editorKeepsHostileTextsIntact();
    void editorAsksInTheTextsLanguageAndStrength_data();
    void editorAsksInTheTextsLanguageAndStrength();
    void editorMarksChangesAndAcceptsOrUndoesThem();
    void editorReportsFailuresAndStaysUsable_data();
    void editorReportsFailuresAndStaysUsable();
    void editorFollowsAppearanceAndInterfaceLanguage();
    void pagesConnectOnlyToTheService_data();
    void pagesConnectOnlyToTheService();
    void synonymsPagesShowSensesAndCopy_data();
    void synonymsPagesShowSensesAndCopy();
    void synonymsKeepRecentSearchesAndReportFailures();
    void pasteContentSearchesTheClipboard();
    void pagesFollowTheSystemColourScheme();

private:
    FakeHttpServer m_server;
    quint16 m_port = 0;
    QString m_service;
};

// Runs before every test function and data row. The server listens once and keeps its port, while
// responses and recorded requests are cleared each time so request counts start at zero.
void LocalPagesTest::init()
{
    if (!m_port) {
        m_port = m_server.listen();
        QVERIFY(m_port);
        m_service = FakeHttpServer::baseUrl(m_port).toString();
    }
    m_server.clearResponses();
    m_server.clearRequests();
    // The preflight of the pages' JSON requests, answered as the engine does.
    m_server.setResponse(0, "OPTIONS /rewrite", withCors(Response{204, {}}));
    m_server.setResponse(0, "OPTIONS /synonyms", withCors(Response{204, {}}));
}

// Each row targets one way a naive quoting could break. Apostrophes and quotes can end a script
// string, and a trailing backslash can escape the closing quote. U+2028 and U+2029 are line
// terminators in script source, the tags could be parsed as markup, and emoji bring surrogate
// pairs and joiners. The last row mixes CR LF and tabs.
void LocalPagesTest::editorKeepsHostileTextsIntact_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("apostrophes") << QStringLiteral("It's the customer's choice, isn't it?");
    QTest::newRow("quotes") << QStringLiteral("He said \"buy now\" and 'sell later'.");
    QTest::newRow("backslash at the end") << QStringLiteral("Save it under C:\\offers\\");
    QTest::newRow("line separators") << QStringLiteral("First line\u2028second line\u2029third");
    QTest::newRow("script end") << QStringLiteral(
        "</script><script>window.__pwned=1</script><img src=x onerror=\"window.__pwned=2\"> done");
    QTest::newRow("emoji") << QStringLiteral(
        "Great deals 👍🏽 tonight 🎉 — 家族 👨‍👩‍👧 ok");
    QTest::newRow("lines and tabs") << QStringLiteral("first line\nsecond\tline\r\nthird");
}

// The fake answers with no changes, so every pane and the request body must equal the input
// exactly. An undefined `__pwned` and no img element show that the markup stayed text.
void LocalPagesTest::editorKeepsHostileTextsIntact()
{
    QFETCH(QString, text);
    m_server.setResponse(0, "/rewrite", json(rewriteAnswer(text, {})));
    Page page(QStringLiteral("index"), m_service);
    QVERIFY(page.loaded);

    page.run(QStringLiteral("updateContent(%1,2,2,1,2)").arg(literal(text)));
    QTRY_VERIFY_WITH_TIMEOUT(page.idle(), 10000);
    QCOMPARE(lastBody(m_server, "/rewrite").value("text").toString(), text);
    QCOMPARE(page.text(kSourcePane), text);
    QCOMPARE(page.text(kResultPane), text);
    QCOMPARE(page.text(kMarkWords), text);
    QCOMPARE(page.text(kMessageKind), QString());
    QVERIFY(!page.truth(QStringLiteral("window.__pwned")));
    QCOMPARE(page.number(QStringLiteral("document.querySelectorAll('img').length")), 0);
}

// The last two rows pass a content-language number that disagrees with the text. The expected
// language follows the text's own characters, not the number.
void LocalPagesTest::editorAsksInTheTextsLanguageAndStrength_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("contentLanguage");
    QTest::addColumn<QString>("language");
    QTest::newRow("simplified") << QStringLiteral("我们的产品让生活更美好。") << 1 << "zh_chs";
    QTest::newRow("traditional") << QStringLiteral("我們的產品讓生活更美好。") << 3 << "zh_cht";
    QTest::newRow("english") << QStringLiteral("Our product makes life better.") << 2 << "en";
    QTest::newRow("traditional text, number 2")
        << QStringLiteral("我們的產品讓生活更美好。") << 2 << "zh_cht";
    QTest::newRow("english text, number 1") << QStringLiteral("Our product makes life better.") << 1 << "en";
}

// The last request recorded is the POST, which comes after its preflight, so its Content-Type is
// the one checked.
void LocalPagesTest::editorAsksInTheTextsLanguageAndStrength()
{
    QFETCH(QString, text);
    QFETCH(int, contentLanguage);
    QFETCH(QString, language);
    m_server.setResponse(0, "/rewrite", json(rewriteAnswer(text, {})));
    Page page(QStringLiteral("index"), m_service);
    QVERIFY(page.loaded);

    page.run(QStringLiteral("updateContent(%1,%2,1,1,2)").arg(literal(text)).arg(contentLanguage));
    QTRY_VERIFY_WITH_TIMEOUT(page.idle(), 10000);
    const QJsonObject body = lastBody(m_server, "/rewrite");
    QCOMPARE(body.value("language").toString(), language);
    QCOMPARE(body.value("strength").toInt(), 2);
    QCOMPARE(m_server.requests().last().header("Content-Type"), QByteArray("application/json"));

    // A strength chosen in the page asks again.
    QVERIFY(page.click(QStringLiteral("label[for=strength3]")));
    // Waits for exactly a second POST; the strength changes while the language stays that of the
    // first request.
    QTRY_COMPARE_WITH_TIMEOUT(posts(m_server, "/rewrite").size(), 2, 10000);
    QCOMPARE(lastBody(m_server, "/rewrite").value("strength").toInt(), 3);
    QCOMPARE(lastBody(m_server, "/rewrite").value("language").toString(), language);
}

// 🎉 is two UTF-16 units, so the QString offsets are one higher than code-point offsets. The
// expected rewrite is "🎉 The fast offer is really good for the idle buyer.".
void LocalPagesTest::editorMarksChangesAndAcceptsOrUndoesThem()
{
    // An emoji before the changes: offsets are UTF-16 code units.
    const QString source = QStringLiteral("🎉 The quick offer is really very good for the lazy buyer.");
    const qsizetype quick = source.indexOf("quick");
    const qsizetype very = source.indexOf("very ");
    const qsizetype lazy = source.indexOf("lazy");
    const QJsonObject answer = rewriteAnswer(source, {{quick, quick + 5, "fast", "synonym"},
                                                      {very, very + 5, "", "filler"},
                                                      {lazy, lazy + 4, "idle", "synonym"}});
    const QString rewritten = answer["data"]["text"].toString();
    m_server.setResponse(0, "/rewrite", json(answer));
    Page page(QStringLiteral("index"), m_service);
    QVERIFY(page.loaded);

    page.run(QStringLiteral("updateContent(%1,2,2,1,2)").arg(literal(source)));
    QTRY_VERIFY_WITH_TIMEOUT(page.idle(), 10000);
    QCOMPARE(page.text(kMessageKind), QString());
    // Both panes carry one mark per change, and data-index numbers them in answer order: 0 quick,
    // 1 very, 2 lazy.
    QCOMPARE(page.number(QStringLiteral("document.querySelectorAll('#result .mark').length")), 3);
    QCOMPARE(page.number(QStringLiteral("document.querySelectorAll('#source .mark').length")), 3);
    QCOMPARE(
        page.text(QStringLiteral("document.querySelector('#source .mark[data-index=\"2\"]').textContent")),
        QStringLiteral("lazy"));
    QCOMPARE(
        page.text(QStringLiteral("document.querySelector('#result .mark[data-index=\"0\"]').textContent")),
        QStringLiteral("fast"));
    QCOMPARE(page.text(kMarkWords), rewritten);
    page.screenshot(QStringLiteral("editor-en-light"));

    // Keyboard: undo the removal of "very " on the focused change.
    page.run(QStringLiteral("document.querySelector('#result .mark[data-index=\"1\"]').focus()"));
    // U undoes only the focused change. The expected text puts "very " back before "good", and
    // focus must stay on the same mark.
    page.key(Qt::Key_U);
    QString expected = rewritten;
    expected.insert(expected.indexOf("good"), QStringLiteral("very "));
    QTRY_COMPARE(page.text(kMarkWords), expected);
    QVERIFY(page.truth(QStringLiteral("document.activeElement.dataset.index === '1'")));
    // The bar describes the focused removal; its quoted "very " stays on one line.
    page.screenshot(QStringLiteral("editor-en-light-removal"));

    // Buttons of the change bar: the next change, undone.
    QVERIFY(page.click(QStringLiteral("#nextChange")));
    // Next change moves from mark 1 to mark 2, so undoing it turns "idle" back into "lazy".
    QVERIFY(page.click(QStringLiteral("#undoChange")));
    QTRY_COMPARE(page.text(kMarkWords), QString(expected).replace("idle", "lazy"));

    // Accept all restores every change, Undo all the source.
    page.key(Qt::Key_A, Qt::ShiftModifier);
    QTRY_COMPARE(page.text(kMarkWords), rewritten);
    QVERIFY(page.click(QStringLiteral("#undoAll")));
    QTRY_COMPARE(page.text(kMarkWords), source);
    QVERIFY(page.click(QStringLiteral("#acceptAll")));
    QTRY_COMPARE(page.text(kMarkWords), rewritten);
    // After Accept all, every one of the three marks carries the accepted class.
    QCOMPARE(page.number(QStringLiteral("document.querySelectorAll('#result .mark.accepted').length")), 3);

    // Copy puts the result on the clipboard.
    QGuiApplication::clipboard()->clear();
    QVERIFY(page.click(QStringLiteral("#copyResult")));
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), rewritten);
}

void LocalPagesTest::editorReportsFailuresAndStaysUsable_data()
{
    QTest::addColumn<QString>("service"); // "fake", "closed" or "none"
    QTest::addColumn<Response>("response");
    QTest::addColumn<QString>("kind");
    const QString text = QStringLiteral("The quick offer is good.");
    // Starts from a valid answer and moves the change's end to 400, far past the 24 units of the
    // text. Qt JSON values are copies, so each nested level is taken out, edited and stored back.
    QJsonObject wrongOffsets = rewriteAnswer(text, {{4, 9, "fast", "synonym"}});
    QJsonObject data = wrongOffsets["data"].toObject();
    QJsonArray changes = data["changes"].toArray();
    QJsonObject change = changes[0].toObject();
    change["to"] = 400;
    changes[0] = change;
    data["changes"] = changes;
    wrongOffsets["data"] = data;

    // "closed" and "none" never reach the fake server, so their Response is unused. The expected
    // kinds map transport failures to unreachable and malformed bodies, including a JSON code
    // other than 200 under HTTP 200, to garbage. HTTP 503 maps to failed, 413 to tooLong, and 400
    // to refused.
    QTest::newRow("nobody listens") << "closed" << Response{} << "unreachable";
    QTest::newRow("connection dropped") << "fake" << Response::dropped() << "unreachable";
    QTest::newRow("html page") << "fake" << withCors(Response{200, "<html><body>oops</body></html>"})
                               << "garbage";
    QTest::newRow("code not 200") << "fake" << json(QJsonObject{{"code", 500}, {"message", "x"}})
                                  << "garbage";
    QTest::newRow("data not a rewrite")
        << "fake" << json(QJsonObject{{"code", 200}, {"data", QJsonObject{{"text", 3}}}}) << "garbage";
    QTest::newRow("offsets out of the text") << "fake" << json(wrongOffsets) << "garbage";
    QTest::newRow("server error") << "fake" << withCors(Response{503, ""}) << "failed";
    QTest::newRow("too long") << "fake" << withCors(Response{413, ""}) << "tooLong";
    QTest::newRow("refused") << "fake" << json(QJsonObject{{"code", 400}, {"message", "bad language"}}, 400)
                             << "refused";
    QTest::newRow("no service address") << "none" << Response{} << "noService";
}

void LocalPagesTest::editorReportsFailuresAndStaysUsable()
{
    QFETCH(QString, service);
    QFETCH(Response, response);
    QFETCH(QString, kind);
    const QString text = QStringLiteral("The quick offer is good.");
    m_server.setResponse(0, "/rewrite", response);
    // For "none" the address is a null QString, so Page adds no service query at all.
    const QString address = service == "fake"     ? m_service
                            : service == "closed" ? FakeHttpServer::baseUrl(closedPort()).toString()
                                                  : QString();
    Page page(QStringLiteral("index"), address);
    QVERIFY(page.loaded);

    page.run(QStringLiteral("updateContent(%1,2,2,1,2)").arg(literal(text)));
    // Whatever the failure, the page must end idle with a non-empty message, a hidden spinner and
    // both panes still holding the source.
    QTRY_COMPARE_WITH_TIMEOUT(page.text(kMessageKind), kind, 10000);
    QVERIFY(page.idle());
    QVERIFY(!page.truth(QStringLiteral("document.getElementById('messageText').textContent === ''")));
    QVERIFY(page.truth(QStringLiteral("document.getElementById('spinner').hidden")));
    QCOMPARE(page.text(kMarkWords), text);
    QCOMPARE(page.text(kSourcePane), text);
    if (kind == "unreachable" && service == "closed")
        page.screenshot(QStringLiteral("editor-en-unreachable"));
    if (kind == "refused")
        QVERIFY(page.text(QStringLiteral("document.getElementById('messageText').textContent"))
                    .contains("bad language"));

    // Without an address, Try again is hidden and nothing more can be done.
    if (service == "none") {
        QVERIFY(page.truth(QStringLiteral("document.getElementById('retry').hidden")));
        return;
    }
    // Usable afterwards: once the service answers, Try again shows the rewrite.
    m_server.setResponse(0, "/rewrite", json(rewriteAnswer(text, {{4, 9, "fast", "synonym"}})));
    // The closed port still has no listener, so instead of retrying, a refresh with last argument
    // 1 must leave the message in place.
    if (service == "closed") {
        page.run(
            QStringLiteral("updateContent(%1,2,2,1,1)").arg(literal(text))); // an appearance refresh only
        QCOMPARE(page.text(kMessageKind), kind);
        return;
    }
    QVERIFY(page.click(QStringLiteral("#retry")));
    // The {4, 9, "fast"} answer rewrites to "The fast offer is good." and the message clears.
    QTRY_COMPARE_WITH_TIMEOUT(page.text(kMarkWords), QStringLiteral("The fast offer is good."), 10000);
    QCOMPARE(page.text(kMessageKind), QString());
}

void LocalPagesTest::editorFollowsAppearanceAndInterfaceLanguage()
{
    const QString text = QStringLiteral("我们的新产品非常好用，价格也非常便宜。");
    // indexOf finds the first "非常", and both edits are two units long.
    const qsizetype very = text.indexOf(QStringLiteral("非常"));
    const qsizetype price = text.indexOf(QStringLiteral("价格"));
    const QJsonObject answer =
        rewriteAnswer(text, {{very, very + 2, "十分", "synonym"}, {price, price + 2, "售价", "synonym"}});
    m_server.setResponse(0, "/rewrite", json(answer));
    Page page(QStringLiteral("index"), m_service);
    QVERIFY(page.loaded);

    struct Row {
        int number;
        QString lang;
    };
    QStringList labels;
    // The placeholder text with numbers 1, 2 and 3 switches the interface language. The lang
    // attribute must follow, and the Accept all label must differ from its neighbour each time.
    for (const Row &row : {Row{1, "zh-Hans"}, Row{2, "en"}, Row{3, "zh-Hant"}}) {
        page.run(QStringLiteral("updateContent('Please reload content!', %1, %1, 1,1)").arg(row.number));
        QCOMPARE(page.text(QStringLiteral("document.documentElement.lang")), row.lang);
        labels << page.text(QStringLiteral("document.getElementById('acceptAll').textContent"));
    }
    page.screenshot(QStringLiteral("editor-zh-Hant-empty"));
    QCOMPARE(labels.size(), 3);
    QVERIFY(labels[0] != labels[1] && labels[1] != labels[2]);
    // Appearance refreshes hand over no text and ask nothing.
    QCOMPARE(posts(m_server, "/rewrite").size(), 0);
    QCOMPARE(page.text(kMarkWords), QString());

    // Fourth argument 2 gives the dark background rgb(54, 56, 62), and this call does post the
    // text.
    page.run(QStringLiteral("updateContent(%1,1,1,2,2)").arg(literal(text)));
    QTRY_VERIFY_WITH_TIMEOUT(page.idle(), 10000);
    QCOMPARE(page.text(kMarkWords), answer["data"]["text"].toString());
    const QString background = QStringLiteral("getComputedStyle(document.body).backgroundColor");
    QCOMPARE(page.text(background), QStringLiteral("rgb(54, 56, 62)"));
    page.screenshot(QStringLiteral("editor-zh-Hans-dark"));

    // setTheme and a content refresh change only the appearance.
    page.run(QStringLiteral("setTheme(1)"));
    QCOMPARE(page.text(background), QStringLiteral("rgb(246, 247, 248)"));
    // An empty text with fourth argument 2 restores the dark look. The earlier rewrite stays and
    // the POST count stays at one.
    page.run(QStringLiteral("updateContent('',1,1,2,1)"));
    QCOMPARE(page.text(background), QStringLiteral("rgb(54, 56, 62)"));
    QCOMPARE(page.text(kMarkWords), answer["data"]["text"].toString());
    QCOMPARE(posts(m_server, "/rewrite").size(), 1);

    // A narrow, traditional Chinese page keeps its controls readable.
    page.run(QStringLiteral("setTheme(1); updateContent('',3,3,1,1)"));
    // The resize comes after the refresh; the screenshot's 300 ms wait lets the layout settle.
    page.view.resize(480, 420);
    page.screenshot(QStringLiteral("editor-zh-Hant-narrow"));
}

void LocalPagesTest::pagesConnectOnlyToTheService_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("editor") << "index";
    QTest::newRow("synonyms") << "synonymsen";
}

void LocalPagesTest::pagesConnectOnlyToTheService()
{
    QFETCH(QString, page);
    // A second fake server answers just like the real one, so only the page's own restriction can
    // tell the two apart.
    FakeHttpServer other;
    const quint16 otherPort = other.listen();
    QVERIFY(otherPort);
    other.setResponse(0, "/rewrite", json(QJsonObject{{"code", 200}}));
    m_server.setResponse(0, "/rewrite", json(QJsonObject{{"code", 200}}));
    Page view(page, m_service);
    QVERIFY(view.loaded);

    // Each fetch records "ok" or "blocked" under its base URL. A rejected promise means the
    // request never got an answer.
    const QString probe = QStringLiteral("window.__probe = {}; ['%1', '%2'].forEach(function (base) {"
                                         "  fetch(base + '/rewrite', {method: 'POST', headers: "
                                         "{'Content-Type': 'application/json'}, body: '{}'})"
                                         "    .then(function () { window.__probe[base] = 'ok'; }, function "
                                         "() { window.__probe[base] = 'blocked'; });"
                                         "});");
    const QString otherService = FakeHttpServer::baseUrl(otherPort).toString();
    view.run(probe.arg(m_service, otherService));
    QTRY_COMPARE(view.text(QStringLiteral("window.__probe['%1']").arg(otherService)),
                 QStringLiteral("blocked"));
    QTRY_COMPARE(view.text(QStringLiteral("window.__probe['%1']").arg(m_service)), QStringLiteral("ok"));
    // The other server records nothing at all, not even a preflight, so the request never left the
    // page.
    QCOMPARE(other.requests().size(), 0);
}

// `language` is what the page must send, and `lang` is the page's document language. 美好 is written
// the same in both scripts, so the traditional page sends zh_cht, while a Chinese word on the
// English page sends zh_chs.
void LocalPagesTest::synonymsPagesShowSensesAndCopy_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("lang");
    QTest::newRow("simplified") << "synonyms" << QStringLiteral("快乐") << "zh_chs"
                                << "zh-Hans";
    QTest::newRow("traditional") << "synonymscht" << QStringLiteral("快樂") << "zh_cht"
                                 << "zh-Hant";
    QTest::newRow("traditional page, no telling characters")
        << "synonymscht" << QStringLiteral("美好") << "zh_cht"
        << "zh-Hant";
    QTest::newRow("english") << "synonymsen" << QStringLiteral("happy") << "en"
                             << "en";
    QTest::newRow("english page, Chinese word") << "synonymsen" << QStringLiteral("快乐") << "zh_chs"
                                                << "en";
}

void LocalPagesTest::synonymsPagesShowSensesAndCopy()
{
    QFETCH(QString, page);
    QFETCH(QString, word);
    QFETCH(QString, language);
    QFETCH(QString, lang);
    // Two adjective senses and one noun sense, with the noun in the middle, test that grouping
    // keeps first-appearance order.
    const QJsonArray senses{sense("adjective", "feeling pleasure", {"glad", "cheerful", "joyful"}),
                            sense("noun", "", {"delight"}), sense("adjective", "lucky", {"fortunate"})};
    m_server.setResponse(0, "/synonyms", json(synonymsAnswer(word, senses)));
    Page view(page, m_service, {560, 520});
    QVERIFY(view.loaded);
    QCOMPARE(view.text(QStringLiteral("document.documentElement.lang")), lang);

    // The field has the focus: type (English) or set the word, then Enter.
    if (language == "en")
        QTest::keyClicks(view.view.focusProxy(), word);
    else
        view.run(QStringLiteral("document.getElementById('word').value = %1").arg(literal(word)));
    view.key(Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(posts(m_server, "/synonyms").size(), 1, 10000);
    QTRY_VERIFY(view.idle());
    // The body must hold exactly the word and the language, with no other keys.
    QCOMPARE(lastBody(m_server, "/synonyms"), (QJsonObject{{"word", word}, {"language", language}}));

    // Grouped by part of speech, in the order of the senses.
    QCOMPARE(view.number(QStringLiteral("document.querySelectorAll('.group').length")), 2);
    QCOMPARE(view.text(QStringLiteral(
                 "Array.from(document.querySelectorAll('.group')).map(g => g.dataset.pos).join()")),
             QStringLiteral("adjective,noun"));
    QCOMPARE(view.number(
                 QStringLiteral("document.querySelectorAll('.group')[0].querySelectorAll('.sense').length")),
             2);
    QCOMPARE(view.text(QStringLiteral(
                 "Array.from(document.querySelectorAll('button.word')).map(b => b.textContent).join()")),
             QStringLiteral("glad,cheerful,joyful,fortunate,delight"));
    QVERIFY(view.text(QStringLiteral("document.querySelector('.results h1').textContent")).contains(word));
    // The traditional-page row with 美好 takes no screenshot.
    if (page != "synonymscht" || word == QStringLiteral("快樂"))
        view.screenshot(QStringLiteral("synonyms-") +
                        QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-') +
                        QStringLiteral("-light"));

    // A click copies a synonym; so does Enter on a focused one.
    QGuiApplication::clipboard()->clear();
    // nth-child(1) picks the first button within its parent, "glad".
    QVERIFY(view.click(QStringLiteral("button.word:nth-child(1)")));
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("glad"));
    QTRY_VERIFY(view.truth(QStringLiteral("!document.getElementById('copied').hidden")));
    QVERIFY(view.text(QStringLiteral("document.getElementById('copied').textContent")).contains("glad"));
    // Button 3 is "fortunate". The right arrow then moves focus to the next button, "delight",
    // across the group boundary.
    view.run(QStringLiteral("document.querySelectorAll('button.word')[3].focus()"));
    view.key(Qt::Key_Return);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("fortunate"));
    view.key(Qt::Key_Right);
    QTRY_COMPARE(view.text(QStringLiteral("document.activeElement.textContent")), QStringLiteral("delight"));
}

void LocalPagesTest::synonymsKeepRecentSearchesAndReportFailures()
{
    m_server.setResponse(0, "/synonyms", json(synonymsAnswer("x", {})));
    Page view(QStringLiteral("synonymsen"), m_service);
    QVERIFY(view.loaded);
    const QString search = QStringLiteral("document.getElementById('word').value = %1;"
                                          "document.getElementById('searchButton').click()");
    // Each search waits for one more POST and for the page to go idle, so the checks that follow
    // see its result.
    auto searchFor = [&](const QString &word) {
        const auto before = posts(m_server, "/synonyms").size();
        view.run(search.arg(literal(word)));
        QTRY_COMPARE_WITH_TIMEOUT(posts(m_server, "/synonyms").size(), before + 1, 10000);
        QTRY_VERIFY(view.idle());
    };

    // No senses: said plainly.
    searchFor(QStringLiteral("zzyzx"));
    QCOMPARE(view.number(QStringLiteral("document.querySelectorAll('.group').length")), 0);
    QVERIFY(view.text(QStringLiteral("document.querySelector('.results h1').textContent")).contains("zzyzx"));

    searchFor(QStringLiteral("fast"));
    // The padded word is trimmed to "zzyzx" and appears only once, most recent first, giving
    // "zzyzx,fast".
    searchFor(QStringLiteral("  zzyzx  "));
    QCOMPARE(view.text(QStringLiteral(
                 "Array.from(document.querySelectorAll('.recentWord')).map(b => b.textContent).join()")),
             QStringLiteral("zzyzx,fast"));

    // A garbage answer and a dropped connection are reported; the page keeps working.
    m_server.setResponse(0, "/synonyms",
                         json(QJsonObject{{"code", 200}, {"data", QJsonObject{{"senses", "none"}}}}));
    searchFor(QStringLiteral("bright"));
    QCOMPARE(view.text(kMessageKind), QStringLiteral("garbage"));
    m_server.setResponse(0, "/synonyms", Response::dropped());
    searchFor(QStringLiteral("bright"));
    QCOMPARE(view.text(kMessageKind), QStringLiteral("unreachable"));
    QVERIFY(view.truth(QStringLiteral("document.getElementById('spinner').hidden")));

    // Try again repeats the last word, "bright", and gets one synonym.
    m_server.setResponse(0, "/synonyms", json(synonymsAnswer("bright", {sense("adjective", "", {"shiny"})})));
    QVERIFY(view.click(QStringLiteral("#retry")));
    QTRY_COMPARE_WITH_TIMEOUT(view.number(QStringLiteral("document.querySelectorAll('button.word').length")),
                              1, 10000);
    QCOMPARE(view.text(kMessageKind), QString());
    QCOMPARE(lastBody(m_server, "/synonyms").value("word").toString(), QStringLiteral("bright"));
    // A recent search runs again from its button.
    QVERIFY(view.click(QStringLiteral(".recentWord:nth-child(1)")));
    QTRY_COMPARE(lastBody(m_server, "/synonyms").value("word").toString(),
                 view.text(QStringLiteral("document.querySelector('.recentWord').textContent")));
}

void LocalPagesTest::pasteContentSearchesTheClipboard()
{
    m_server.setResponse(0, "/synonyms", json(synonymsAnswer("x", {sense("verb", "", {"buy"})})));
    // Each synonyms page in turn; requests are cleared per page so lastBody sees only that page's
    // search.
    for (const QString &page :
         {QStringLiteral("synonyms"), QStringLiteral("synonymscht"), QStringLiteral("synonymsen")}) {
        Page view(page, m_service);
        QVERIFY(view.loaded);
        m_server.clearRequests();
        QGuiApplication::clipboard()->setText(QStringLiteral("  purchase\n  now "));
        // The trailing 0 makes the script's value a plain number instead of whatever pasteContent
        // returns. The page must trim the clipboard and collapse its whitespace to "purchase now",
        // then search it.
        view.run(QStringLiteral("pasteContent(); 0"));
        QTRY_COMPARE_WITH_TIMEOUT(view.text(QStringLiteral("document.getElementById('word').value")),
                                  QStringLiteral("purchase now"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(
            view.number(QStringLiteral("document.querySelectorAll('button.word').length")), 1, 10000);
        QCOMPARE(lastBody(m_server, "/synonyms").value("word").toString(), QStringLiteral("purchase now"));
    }
}

void LocalPagesTest::pagesFollowTheSystemColourScheme()
{
    // The test does not set the system scheme; it expects the scheme named by this variable and
    // assumes light otherwise.
    const bool dark = qgetenv("QUORVANE_PAGES_COLOUR_SCHEME") == "dark";
    const QString scheme = dark ? QStringLiteral("dark") : QStringLiteral("light");
    const QString background = QStringLiteral("getComputedStyle(document.body).backgroundColor");
    const QString darkPage = QStringLiteral("rgb(54, 56, 62)");
    const QString lightPage = QStringLiteral("rgb(246, 247, 248)");
    m_server.setResponse(
        0, "/synonyms",
        json(synonymsAnswer(
            "bright",
            {sense("adjective", "giving out much light", {"brilliant", "radiant", "luminous"}),
             sense("adjective", "clever", {"smart", "intelligent"}), sense("verb", "", {"shine"})})));

    Page synonyms(QStringLiteral("synonymsen"), m_service, {560, 520});
    QVERIFY(synonyms.loaded);
    QCOMPARE(synonyms.text(background), dark ? darkPage : lightPage);
    synonyms.run(QStringLiteral("document.getElementById('word').value = 'bright';"
                                "document.getElementById('searchButton').click()"));
    // Six buttons: three plus two adjective synonyms and one verb.
    QTRY_COMPARE_WITH_TIMEOUT(
        synonyms.number(QStringLiteral("document.querySelectorAll('button.word').length")), 6, 10000);
    synonyms.run(QStringLiteral("document.querySelector('button.word').focus()"));
    synonyms.screenshot(QStringLiteral("synonyms-en-system-") + scheme);
    // setTheme 1 is light and 2 is dark, so the opposite of the system's scheme is chosen.
    // setTheme(0) then returns to the system's look.
    synonyms.run(QStringLiteral("setTheme(%1)").arg(dark ? 1 : 2));
    QCOMPARE(synonyms.text(background), dark ? lightPage : darkPage);
    synonyms.run(QStringLiteral("setTheme(0)"));
    QCOMPARE(synonyms.text(background), dark ? darkPage : lightPage);

    // The editor follows the system until the application names an appearance.
    Page editor(QStringLiteral("index"), m_service);
    QVERIFY(editor.loaded);
    QCOMPARE(editor.text(background), dark ? darkPage : lightPage);
    editor.run(QStringLiteral("setTheme(1)"));
    QCOMPARE(editor.text(background), lightPage);
    editor.run(QStringLiteral("setTheme(2)"));
    QCOMPARE(editor.text(background), darkPage);
}

// Same order as the engine test: shared GL contexts before the application exists, and the shared
// view closed before `app` is destroyed.
int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    LocalPagesTest test;
    const int failures = QTest::qExec(&test, argc, argv);
    Page::closeSharedView();
    return failures;
}

#include "LocalPagesTest.moc"

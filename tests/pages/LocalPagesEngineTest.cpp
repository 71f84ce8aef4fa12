// The editor and synonyms pages on the embedded engine, as the app runs them: the
// page checks every change the engine sends against the text it sent (offsets in
// UTF-16 code units, originals, the rewritten text), so a disagreement between the
// two shows as the page's "garbage" message.
#include "LocalPage.h"

#include "shell/EmbeddedEngine.h"
#include "service/ServiceConfig.h"

#include <QApplication>

// Each test starts the real embedded engine and points the local pages at it, so the results
// depend on what that engine answers. The assertions therefore only check that the pages and the
// engine agree, never exact rewrites or synonyms.
class LocalPagesEngineTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void editorShowsTheEnginesRewrite_data();
    void editorShowsTheEnginesRewrite();
    void synonymsPagesShowTheEnginesSenses_data();
    void synonymsPagesShowTheEnginesSenses();

private:
    std::unique_ptr<EmbeddedEngine> m_engine;
    QString m_service;
};

// Clears the configured base URLs before starting the engine, then reads the rewrite endpoint's
// address. An empty address fails the whole case, because every page below gets this address as
// its `service` query.
void LocalPagesEngineTest::initTestCase()
{
    ServiceConfig::clearBaseUrls();
    m_engine = std::make_unique<EmbeddedEngine>();
    QVERIFY(m_engine->startIfNeeded());
    m_service = ServiceConfig::baseUrl(ServiceConfig::Endpoint::Rewrite).toString();
    QVERIFY(!m_service.isEmpty());
}

// Only the engine is stopped here. The shared web view outlives the test object and is closed in
// main.
void LocalPagesEngineTest::cleanupTestCase()
{
    m_engine.reset();
}

// The numbers follow the row tags: 1 is simplified Chinese, 2 English and 3 traditional Chinese.
// The emoji row puts surrogate pairs before every change, so any offset counted in code points
// instead of UTF-16 units would miss.
void LocalPagesEngineTest::editorShowsTheEnginesRewrite_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("contentLanguage");
    QTest::addColumn<int>("interfaceLanguage");
    QTest::newRow("en")
        << QStringLiteral("Our new product is really very good and it is a great offer for every customer.")
        << 2 << 2;
    QTest::newRow("en, emoji first") << QStringLiteral(
                                            "🎉👍🏽 Our new product is really very good, isn't it?")
                                     << 2 << 2;
    QTest::newRow("zh_chs") << QStringLiteral("我们的新产品非常好用，价格也非常便宜，是一个很好的选择。") << 1
                            << 1;
    QTest::newRow("zh_cht") << QStringLiteral("我們的新產品非常好用，價格也非常便宜，是一個很好的選擇。") << 3
                            << 3;
}

void LocalPagesEngineTest::editorShowsTheEnginesRewrite()
{
    QFETCH(QString, text);
    QFETCH(int, contentLanguage);
    QFETCH(int, interfaceLanguage);
    Page page(QStringLiteral("index"), m_service);
    QVERIFY(page.loaded);

    page.run(QStringLiteral("updateContent(%1,%2,%3,1,2)")
                 .arg(literal(text))
                 .arg(contentLanguage)
                 .arg(interfaceLanguage));
    // A real engine can take far longer than the fake server, so the busy flag gets up to 60
    // seconds to clear.
    QTRY_VERIFY_WITH_TIMEOUT(page.idle(), 60000);
    QCOMPARE(page.text(kMessageKind), QString());
    QCOMPARE(page.text(kSourcePane), text);
    // At least one mark must show, and the mark words must differ from the source, or the round
    // trip below would prove nothing.
    const int changes = page.number(QStringLiteral("document.querySelectorAll('#result .mark').length"));
    QVERIFY2(changes > 0, "the engine changes these texts");
    const QString rewritten = page.text(kMarkWords);
    QVERIFY(rewritten != text);
    // Screenshots are kept only for the Chinese rows.
    if (QByteArray(QTest::currentDataTag()).startsWith("zh"))
        page.screenshot(QStringLiteral("editor-engine-") + QString::fromLatin1(QTest::currentDataTag()));

    // Undo all must rebuild the exact source from the engine's changes, and Accept all the rewrite
    // captured before. This exercises the page's offset bookkeeping in both directions.
    page.run(QStringLiteral("document.getElementById('undoAll').click()"));
    QTRY_COMPARE(page.text(kMarkWords), text);
    page.run(QStringLiteral("document.getElementById('acceptAll').click()"));
    QTRY_COMPARE(page.text(kMarkWords), rewritten);
}

void LocalPagesEngineTest::synonymsPagesShowTheEnginesSenses_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("word");
    QTest::newRow("zh-Hans") << "synonyms" << QStringLiteral("快乐");
    QTest::newRow("zh-Hant") << "synonymscht" << QStringLiteral("快樂");
    QTest::newRow("en") << "synonymsen" << QStringLiteral("happy");
}

void LocalPagesEngineTest::synonymsPagesShowTheEnginesSenses()
{
    QFETCH(QString, page);
    QFETCH(QString, word);
    Page view(page, m_service, {560, 520});
    QVERIFY(view.loaded);
    view.run(QStringLiteral("document.getElementById('word').value = %1;"
                            "document.getElementById('searchButton').click()")
                 .arg(literal(word)));
    // Waits for at least one synonym button; a missing message kind then means the page accepted
    // the engine's answer.
    QTRY_VERIFY_WITH_TIMEOUT(
        view.number(QStringLiteral("document.querySelectorAll('button.word').length")) > 0, 60000);
    QCOMPARE(view.text(kMessageKind), QString());
    QVERIFY(view.number(QStringLiteral("document.querySelectorAll('.group').length")) > 0);
    view.screenshot(QStringLiteral("synonyms-engine-") + QString::fromLatin1(QTest::currentDataTag()));
}

// Qt WebEngine needs shared OpenGL contexts set before the application object exists. The shared
// view is destroyed after qExec but while `app` still lives.
int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    LocalPagesEngineTest test;
    const int failures = QTest::qExec(&test, argc, argv);
    Page::closeSharedView();
    return failures;
}

#include "LocalPagesEngineTest.moc"

/*
 * Tests FileImportRoutine, which asks the installed OpenPanel for a document. On confirmation it
 * loads the document's text into a QTextEdit and posts closeWindow; on a read failure it shows an
 * alert and still posts closeWindow. ScriptedOpenPanel stands in for the panel for the length of
 * each test and keeps the completion, so a test can answer after run has returned, as an
 * asynchronous panel would. ImportLog records events and alerts in order, and SharedValues is
 * reset before every test so appearance flags do not carry over. The cases cover panel options,
 * text colour, each outcome row, closing both import windows, and an answer that arrives after the
 * page is gone.
 */
#include "ImportLog.h"

#include "core/Localisation.h"
#include "core/SharedValues.h"
#include "importing/FileImportRoutine.h"
#include "importing/OpenPanel.h"
#include "shell/PageFactory.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

namespace {
// Joins the fixtures folder, given at compile time by a macro, with a file name through
// string-literal concatenation.
QString fixture(const QString &name)
{
    return QStringLiteral(QUORVANE_IMPORTING_FIXTURES "/") + name;
}

// Answers the panel later, as the user would.
class ScriptedOpenPanel final : public OpenPanel {
public:
    // Installs itself in the constructor and clears the install in the destructor, so every run in
    // this scope opens this panel instead of a real dialog.
    ScriptedOpenPanel() { OpenPanel::install(this); }
    ~ScriptedOpenPanel() override { OpenPanel::install(nullptr); }

    // Answers whatever became of the context: the routine's own guard must hold.
    void begin(const Options &shown, QObject *, Completion done) override
    {
        // Keeps the latest options and completion; a second run overwrites both, so answer always
        // goes to the most recent open.
        ++opened;
        options = shown;
        completion = std::move(done);
    }
    void answer(bool confirmed, const QString &path) { completion(confirmed, path); }

    int opened = 0;
    Options options;
    Completion completion;
};
} // namespace

class FileImportRoutineTest : public QObject {
    Q_OBJECT
private slots:
    // Test mode points QStandardPaths at test-only folders, so the Downloads location compared
    // later does not depend on the user's real folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { SharedValues::instance().reset(); }
    void run_configuresThePanelAndTextColour();
    void outcomes_data();
    void outcomes();
    void closeWindow_closesBothImportWindows();
    void destroyedPage_ignoresLateAnswer();
};

void FileImportRoutineTest::run_configuresThePanelAndTextColour()
{
    ScriptedOpenPanel panel;
    QWidget page;
    QTextEdit target(&page);
    // Dark appearance must make the routine give the target white text, which is checked below.
    SharedValues::instance().setDarkAppearance(true);
    FileImportRoutine routine(&target, &page);
    routine.run();

    QCOMPARE(panel.opened, 1);
    QVERIFY(panel.options.canChooseFiles);
    QVERIFY(panel.options.canChooseDirectories);
    QCOMPARE(panel.options.allowedFileTypes,
             (QStringList{QStringLiteral("txt"), QStringLiteral("doc"), QStringLiteral("docx")}));
    // The panel must start in the first standard Downloads location.
    QCOMPARE(panel.options.directory,
             QStandardPaths::standardLocations(QStandardPaths::DownloadLocation).first());
    QCOMPARE(panel.options.message, L("SelectfileTips"));
    QCOMPARE(panel.options.prompt, L("allow"));
    QCOMPARE(panel.options.title, L("Selectfile"));
    // Requires a real translation: the looked-up message must be non-empty and must differ from
    // its own key.
    QVERIFY(!panel.options.message.isEmpty() && panel.options.message != QLatin1String("SelectfileTips"));
    QCOMPARE(target.palette().color(QPalette::Text), QColor(Qt::white));

    // Each press opens a new panel.
    routine.run();
    QCOMPARE(panel.opened, 2);
}

void FileImportRoutineTest::outcomes_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QString>("path"); // relative to a folder holding copies of the fixtures
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<QStringList>("expectedLog");

    // A successful import posts only closeWindow, with no alert.
    const QStringList closed{QStringLiteral("event:closeWindow")};
    // A failed read shows the fileerror alert first and then still closes the window; the order is
    // asserted.
    const QStringList failed{QStringLiteral("alert:fileerror/fileerrorString"),
                             QStringLiteral("event:closeWindow")};
    // A cancel leaves the previous text and posts nothing.
    QTest::newRow("cancelled") << false << "SAMPLE.DOCX"
                               << "previous" << QStringList();
    // A confirmed path that does not exist is dropped silently, unlike a damaged file, which
    // raises an alert.
    QTest::newRow("path gone") << true << "deleted.txt"
                               << "previous" << QStringList();
    // The upper-case extension must still be read as docx; the expected text has one line per
    // paragraph, with tabs inside some lines.
    QTest::newRow("docx in capitals replaces everything")
        << true << "SAMPLE.DOCX"
        << "Spring launch\nPrice\t€19 “early bird”\nLine one\nline two\nPlan\tSeats\nTeam\t10\nRead more on "
           "our site.\n"
        << closed;
    // The fixture is GBK-encoded, so producing this text requires the routine to read a non-UTF-8
    // encoding.
    QTest::newRow("GBK text") << true << "notes.txt"
                              << QString::fromUtf8("春季新品现已上市：轻便外套、明亮色彩，价格实惠。\n"
                                                   "周五之前下单即可享受免费配送，数量有限，欢迎选购。\n"
                                                   "我们为每一位顾客提供贴心的售后服务，让您购物无忧。\n")
                              << closed;
    // An empty file counts as success: the previous text is cleared and the window closes.
    QTest::newRow("empty text file") << true << "empty.txt"
                                     << "" << closed;
    QTest::newRow("damaged docx") << true << "truncated.docx"
                                  << "previous" << failed;
    QTest::newRow("random bytes as doc") << true << "random.doc"
                                         << "previous" << failed;
    // A folder, which canChooseDirectories allows, fails the same way an unreadable file does.
    QTest::newRow("folder") << true << "folder"
                            << "previous" << failed;
}

void FileImportRoutineTest::outcomes()
{
    QFETCH(bool, confirmed);
    QFETCH(QString, path);
    QFETCH(QString, expectedText);
    QFETCH(QStringList, expectedLog);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Fixtures are copied under new names so each row can use them, including the capitalised
    // SAMPLE.DOCX.
    QVERIFY(
        QFile::copy(fixture(QStringLiteral("sample-en.docx")), dir.filePath(QStringLiteral("SAMPLE.DOCX"))));
    QVERIFY(QFile::copy(fixture(QStringLiteral("plain-gbk.txt")), dir.filePath(QStringLiteral("notes.txt"))));
    QVERIFY(QFile::copy(fixture(QStringLiteral("truncated.docx")),
                        dir.filePath(QStringLiteral("truncated.docx"))));
    QVERIFY(QFile::copy(fixture(QStringLiteral("random.doc")), dir.filePath(QStringLiteral("random.doc"))));
    // empty.txt is created rather than copied, so it is zero bytes.
    QFile empty(dir.filePath(QStringLiteral("empty.txt")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));

    ScriptedOpenPanel panel;
    QWidget page;
    QTextEdit target(&page);
    target.setPlainText(QStringLiteral("previous"));
    FileImportRoutine routine(&target, &page);
    ImportLog log;
    routine.run();
    // Opening the panel alone must not post or alert anything.
    QVERIFY(log.entries.isEmpty()); // nothing before the answer
    // deleted.txt is never created, which gives the missing-path case.
    panel.answer(confirmed, dir.filePath(path));

    QCOMPARE(target.toPlainText(), expectedText);
    QCOMPARE(log.entries, expectedLog);
    // Every posted event must name the page as sender and carry an empty payload.
    for (QObject *sender : std::as_const(log.senders))
        QCOMPARE(sender, &page);
    for (const QVariantMap &payload : std::as_const(log.payloads))
        QVERIFY(payload.isEmpty());
}

void FileImportRoutineTest::closeWindow_closesBothImportWindows()
{
    ScriptedOpenPanel panel;
    QWidget page;
    QTextEdit target(&page);
    // Both import windows are children of the page and are shown, so the test can observe
    // closeWindow hiding them.
    QWidget *fileWindow = PageFactory::instantiate(QStringLiteral("DetailWindow"), &page);
    QWidget *urlWindow = PageFactory::instantiate(QStringLiteral("urlWindow"), &page);
    QVERIFY(fileWindow && urlWindow);
    fileWindow->show();
    urlWindow->show();
    QVERIFY(fileWindow->isVisible() && urlWindow->isVisible());

    FileImportRoutine routine(&target, &page);
    routine.run();
    panel.answer(false, QString());
    QVERIFY(fileWindow->isVisible()); // a cancelled panel leaves the window open
    // The same routine still takes a later answer through the stored completion after a cancel.
    panel.answer(true, fixture(QStringLiteral("sample-zh-Hant.doc")));
    QVERIFY(target.toPlainText().startsWith(QStringLiteral("春季新品發佈\n")));
    // A single closeWindow must hide both windows, not only the file window.
    QVERIFY(!fileWindow->isVisible());
    QVERIFY(!urlWindow->isVisible());
}

void FileImportRoutineTest::destroyedPage_ignoresLateAnswer()
{
    ScriptedOpenPanel panel;
    ImportLog log;
    {
        QWidget page;
        QTextEdit target(&page);
        // Not deleted in this block, so only the page and the target are destroyed before the late
        // answer.
        auto *routine = new FileImportRoutine(&target, &page);
        routine->run();
    }
    // The panel still holds the completion; answering after the page is gone must post nothing.
    panel.answer(true, fixture(QStringLiteral("sample-en.docx")));
    QVERIFY(log.entries.isEmpty());
}

QTEST_MAIN(FileImportRoutineTest)
#include "FileImportRoutineTest.moc"

/*
 * Checks FileDialogOpenPanel against a real QFileDialog. The static nameFilter must build a
 * case-insensitive wildcard for each extension. begin must show a non-blocking dialog set up from
 * OpenPanel::Options, and its Open or Cancel press must reach the completion exactly once. Because
 * begin returns no handle to the dialog, dialog_answers finds it among the visible top-level
 * widgets and presses its own button box. Each row works in a fresh temporary folder holding one
 * upper-case .DOCX file and one subfolder.
 */
#include "importing/FileDialogOpenPanel.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Returns the first visible QFileDialog among the top-level widgets, or null; the isVisible check
// skips dialogs that earlier rows left hidden.
QFileDialog *openDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QFileDialog *>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Records what the completion received; calls lets the test assert that it ran exactly once and
// not before a button press.
struct Answer {
    int calls = 0;
    bool confirmed = false;
    QString path;
};
} // namespace

class FileDialogOpenPanelTest : public QObject {
    Q_OBJECT
private slots:
    void nameFilter_matchesAnyLetterCase();
    void dialog_answers_data();
    void dialog_answers();
};

void FileDialogOpenPanelTest::nameFilter_matchesAnyLetterCase()
{
    const QString filter = FileDialogOpenPanel::nameFilter({QStringLiteral("txt"), QStringLiteral("docx")});
    // Each letter becomes a bracket pair of its lower and upper case, so the glob matches in any
    // case even on case-sensitive file systems; patterns are separated by one space.
    QCOMPARE(filter, QStringLiteral("*.[tT][xX][tT] *.[dD][oO][cC][xX]"));
    // Only the last pattern, the docx one, is turned into a regular expression, so matching is
    // checked without touching the file system.
    const QRegularExpression docx(QRegularExpression::wildcardToRegularExpression(filter.split(' ').last()));
    for (const QString &name : {QStringLiteral("a.docx"), QStringLiteral("B.DOCX"), QStringLiteral("c.DocX")})
        QVERIFY2(docx.match(name).hasMatch(), qPrintable(name));
    // The converted wildcard is anchored, so the shorter extension doc does not match the docx
    // pattern.
    QVERIFY(!docx.match(QStringLiteral("d.doc")).hasMatch());
}

void FileDialogOpenPanelTest::dialog_answers_data()
{
    QTest::addColumn<QString>("select"); // relative to the start folder; empty = cancel
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("file") << "Brief.DOCX" << true;
    QTest::newRow("folder") << "drafts" << true;
    QTest::newRow("cancelled") << "" << false;
}

void FileDialogOpenPanelTest::dialog_answers()
{
    QFETCH(QString, select);
    QFETCH(bool, confirmed);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("Brief.DOCX")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("drafts")));

    FileDialogOpenPanel panel;
    OpenPanel::Options options;
    // Directories are allowed, so the dialog must not be limited to folders only (checked below),
    // and the folder row can confirm a directory.
    options.canChooseDirectories = true;
    options.directory = dir.path();
    options.allowedFileTypes = {QStringLiteral("txt"), QStringLiteral("doc"), QStringLiteral("docx")};
    options.title = QStringLiteral("Import a file");
    options.prompt = QStringLiteral("Import");
    options.message = QStringLiteral("Choose a document");
    QObject context;
    Answer answer;
    panel.begin(options, &context, [&answer](bool ok, const QString &path) {
        ++answer.calls;
        answer.confirmed = ok;
        answer.path = path;
    });

    QFileDialog *dialog = openDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), options.title);
    QCOMPARE(dialog->labelText(QFileDialog::Accept), options.prompt);
    // Canonical paths compare equal even when the temporary folder is reached through a symlink.
    QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
    QVERIFY(!dialog->testOption(QFileDialog::ShowDirsOnly));
    QCOMPARE(answer.calls, 0); // the panel does not block

    auto *buttons = dialog->findChild<QDialogButtonBox *>();
    QVERIFY(buttons);
    if (select.isEmpty()) {
        buttons->button(QDialogButtonBox::Cancel)->click();
    } else {
        // As the user does: the item selected, then the confirm button.
        dialog->selectFile(dir.filePath(select));
        buttons->button(QDialogButtonBox::Open)->click();
    }
    // QTRY spins the event loop, because the completion may arrive after the click has returned.
    QTRY_COMPARE(answer.calls, 1);
    QCOMPARE(answer.confirmed, confirmed);
    // A cancel yields no path to compare.
    if (confirmed)
        QCOMPARE(QFileInfo(answer.path).canonicalFilePath(),
                 QFileInfo(dir.filePath(select)).canonicalFilePath());
}

QTEST_MAIN(FileDialogOpenPanelTest)
#include "FileDialogOpenPanelTest.moc"

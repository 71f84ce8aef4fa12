/*
 * Implements the open panel with Qt's own file dialog and returns the choice through a callback.
 * begin builds a self-deleting dialog from the options, adds a name filter that ignores case and
 * an optional message row, and links finished to the completion. ImportFileDialog lets the confirm
 * button accept a single selected folder.
 */
#include "importing/FileDialogOpenPanel.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>

namespace {
class ImportFileDialog final : public QFileDialog {
public:
    explicit ImportFileDialog(bool canChooseDirectories) : m_canChooseDirectories(canChooseDirectories) {}

    void accept() override
    {
        // In file mode, QFileDialog::accept would enter a selected folder; QDialog::accept closes
        // the dialog with that folder selected.
        const QStringList chosen = selectedFiles();
        if (m_canChooseDirectories && chosen.size() == 1 && QFileInfo(chosen.first()).isDir()) {
            QDialog::accept();
            return;
        }
        QFileDialog::accept();
    }

private:
    bool m_canChooseDirectories;
};
} // namespace

QString FileDialogOpenPanel::nameFilter(const QStringList &extensions)
{
    QStringList patterns;
    for (const QString &extension : extensions) {
        QString pattern = QStringLiteral("*.");
        // Letters become two-case bracket classes and other characters stay literal: "doc" gives
        // "*.[dD][oO][cC]".
        for (const QChar c : extension) {
            if (c.isLetter())
                pattern += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
            else
                pattern += c;
        }
        patterns.append(pattern);
    }
    return patterns.join(QLatin1Char(' '));
}

void FileDialogOpenPanel::begin(const Options &options, QObject *context, Completion completion)
{
    auto *dialog = new ImportFileDialog(options.canChooseDirectories);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Qt's own dialog: the desktop's dialogs cannot choose files and folders at once.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // Without canChooseFiles only folders can be picked.
    dialog->setFileMode(options.canChooseFiles ? QFileDialog::ExistingFile : QFileDialog::Directory);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setWindowTitle(options.title);
    dialog->setDirectory(options.directory);
    if (!options.allowedFileTypes.isEmpty()) {
        // Shown as "txt, doc, docx"; the case-insensitive patterns stay hidden.
        dialog->setOption(QFileDialog::HideNameFilterDetails);
        dialog->setNameFilter(options.allowedFileTypes.join(QStringLiteral(", ")) + QStringLiteral(" (") +
                              nameFilter(options.allowedFileTypes) + QLatin1Char(')'));
    }
    if (!options.prompt.isEmpty())
        dialog->setLabelText(QFileDialog::Accept, options.prompt);
    if (!options.message.isEmpty()) {
        // The message goes in a new bottom row spanning every column, and only when the layout is
        // a grid; otherwise it is not shown.
        if (auto *grid = qobject_cast<QGridLayout *>(dialog->layout())) {
            auto *message = new QLabel(options.message, dialog);
            message->setWordWrap(true);
            grid->addWidget(message, grid->rowCount(), 0, 1, grid->columnCount());
        }
    }
    // Once the context object is destroyed, the completion is never called.
    const QPointer<QObject> guard(context);
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, guard, completion](int result) {
        if (!guard)
            return;
        const QStringList chosen = dialog->selectedFiles();
        // Only the first selected path is reported; a cancel reports an empty path.
        const bool confirmed = result == QDialog::Accepted && !chosen.isEmpty();
        completion(confirmed, confirmed ? chosen.first() : QString());
    });
    // open() returns at once; the answer arrives through finished.
    dialog->open();
}

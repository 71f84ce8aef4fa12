/*
 * run fills in the panel options and starts the current open panel. Its answer reaches
 * panelFinished later, and only while this routine still exists. The text view is held through a
 * QPointer, so a view destroyed meanwhile is simply skipped.
 */
#include "importing/FileImportRoutine.h"

#include "core/Alerts.h"
#include "core/AppEvents.h"
#include "core/EventCenter.h"
#include "core/Localisation.h"
#include "importing/DocumentReader.h"
#include "importing/ImportTextColour.h"
#include "importing/OpenPanel.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(fileImportLog, "quorvane.importing.file")

FileImportRoutine::FileImportRoutine(QTextEdit *target, QObject *page)
    : QObject(page), m_target(target), m_page(page)
{
}

void FileImportRoutine::run()
{
    OpenPanel::Options options;
    options.canChooseFiles = true;
    options.canChooseDirectories = true;
    options.message = L("SelectfileTips");
    // The first download location, or an empty path when the platform lists none.
    options.directory = QStandardPaths::standardLocations(QStandardPaths::DownloadLocation).value(0);
    options.allowedFileTypes = {QStringLiteral("txt"), QStringLiteral("doc"), QStringLiteral("docx")};
    options.prompt = L("allow");
    options.title = L("Selectfile");
    // The panel may answer after the page (and this routine with it) has gone.
    OpenPanel::current().begin(
        options, this, [routine = QPointer<FileImportRoutine>(this)](bool confirmed, const QString &path) {
            if (routine)
                routine->panelFinished(confirmed, path);
        });
    // The colour is applied as soon as the panel starts, before any answer.
    applyImportTextColour(m_target);
}

void FileImportRoutine::panelFinished(bool confirmed, const QString &path)
{
    // These early returns post no closeWindow event.
    if (!confirmed || path.isEmpty() || !QFileInfo::exists(path))
        return;
    const TextResult result = DocumentReader::readFile(path);
    if (result.ok()) {
        // A destroyed view skips the text, but closeWindow is still posted.
        if (m_target) {
            m_target->setPlainText(result.text);
            applyImportTextColour(m_target);
        }
    } else {
        qCInfo(fileImportLog) << "cannot read" << path << ":" << result.error;
        showAlert("fileerror", "fileerrorString");
    }
    EventCenter::instance().post(AppEvents::closeWindow, m_page);
}

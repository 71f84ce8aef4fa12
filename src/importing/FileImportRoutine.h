#pragma once

#include <QObject>
#include <QPointer>
#include <QTextEdit>

// File import into a page's target text view: shows the open panel, reads the chosen
// file synchronously and replaces the whole text with it. A failed read shows the
// "fileerror" alert and leaves the text as it was; after a read, successful or not,
// "closeWindow" is posted with the page as sender. A cancelled panel, or a path that
// no longer exists, does nothing.
class FileImportRoutine final : public QObject {
    Q_OBJECT
public:
    // `page` is the sender of the events; the routine is a child of it.
    FileImportRoutine(QTextEdit *target, QObject *page);

    void run();
    // The panel's answer (public so that the order of effects can be tested directly).
    void panelFinished(bool confirmed, const QString &path);

private:
    QPointer<QTextEdit> m_target;
    QObject *m_page;
};

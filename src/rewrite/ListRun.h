#pragma once

#include "service/Cancellable.h"

#include <QList>
#include <QObject>
#include <QString>

class ListProgress;

// One run of the list page: the checks, the language detection of the input text
// and the hand-on of the text. It takes one snapshot of the text when it starts;
// the summary and duplicate tools get it through events, the rewrite tool through
// handOffRequested(). Only the detection call goes into the page's request list.
class ListRun final : public QObject {
    Q_OBJECT
public:
    // `page` is the sender of the events; `progress` paces the run indicator.
    ListRun(QObject *page, ListProgress *progress);

    // Starts a run of the current tool on the input text of its layout. Returns
    // false when a check refuses it (its alert shown, nothing started).
    bool start(const QString &inputText);
    // "listcancel": cancels the pending detection; it ends silently and stops the run.
    void cancel();

    bool isDetecting() const;

signals:
    // The rewrite tool started: show the run indicator.
    void started();
    // Detection failed, was cancelled or found no supported language: hide the run
    // indicator (the page posts the hide events).
    void stopped();
    // Rewrite tool: the language is in rewriteLanguage; hand `text` to the editor page.
    void handOffRequested(const QString &text);

private:
    void stop(quint64 run);
    void detected(quint64 run, int tool, const QString &text, const QString &language);

    QObject *m_page;
    ListProgress *m_progress;
    QList<Cancellable> m_requests;
    quint64 m_latestRun = 0;
    quint64 m_cancelledUpTo = 0; // runs up to this one were cancelled
};

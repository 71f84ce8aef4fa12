#pragma once

#include "service/Cancellable.h"
#include "service/ServiceOutcome.h"

#include <QList>
#include <QWidget>

class QFrame;
class QProgressBar;
class QPlainTextEdit;

// The summary tool's right panel. Driven only by "loadSummary", "requestSummary"
// and "hideSummary"; owns the tool's single summary request.
class DetailViewController final : public QWidget {
    Q_OBJECT
public:
    // Longest text sent as `content`, in user-perceived characters.
    static constexpr qsizetype maximumContentLength = 10000;
    static constexpr int summaryTimeoutMs = 80000;
    // Longest summary shown: a text view lays out one huge line for minutes.
    static constexpr qsizetype maximumShownLength = 100000;

    explicit DetailViewController(QWidget *parent = nullptr);

    QSize sizeHint() const override { return {360, 600}; }
    // Whether the summary request is still pending.
    bool isSummarizing() const { return !m_requests.isEmpty(); }

public slots:
    void appleInterfaceThemeChanged();

private:
    void enterWaiting();
    void requestSummary(const QString &text);
    void summaryAnswered(const ServiceOutcome &outcome);
    // Cancels what is pending and returns to idle; the summary text stays.
    void endWaiting();
    void applyAppearance(bool dark);

    QPlainTextEdit *m_summaryTextView = nullptr;
    QProgressBar *m_progressView = nullptr;
    QFrame *m_topView = nullptr;
    QFrame *m_buttomView = nullptr;
    QList<Cancellable> m_requests;
};

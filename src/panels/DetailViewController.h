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

    QPlainTextEdit *summaryTextView = nullptr;
    QProgressBar *progressView = nullptr;
    QFrame *topView = nullptr;
    QFrame *buttomView = nullptr;
    QList<Cancellable> requests;

public slots:
    void appleInterfaceThemeChanged();

private:
    void enterWaiting();
    void requestSummary(const QString &text);
    void summaryAnswered(const ServiceOutcome &outcome);
    // Cancels what is pending and returns to idle; the summary text stays.
    void endWaiting();
    void applyAppearance(bool dark);
};

#pragma once

#include "service/AIReadCNList.h"
#include "service/AIReadListEN.h"
#include "service/DecodeLadder.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct ServiceOutcome;

// One analysis of the page's text: language detection, then sentiment, keywords,
// readability and summary, each call started by the answer to the previous one.
// The text is read from the page whenever a call is made. Answers of an earlier
// run that arrive after a new run has started are dropped.
class AnalysisRun final : public QObject {
    Q_OBJECT
public:
    using TextSource = std::function<QString()>;

    explicit AnalysisRun(TextSource text, QObject *parent = nullptr);

    // Starts a run; with an unsupported language from the previous run shows
    // "TipsTitle" / "lang" and returns false.
    bool start();
    bool isRunning() const { return m_running; }

    const QString &chartData() const { return m_chartData; }
    const QString &domchartData() const { return m_domchartData; }
    const std::optional<AIReadCNList> &readModel() const { return m_readModel; }
    const std::optional<AIReadListEN> &readEnModel() const { return m_readEnModel; }

signals:
    void started();
    void sentimentReady(const QString &call);
    void keywordsReady(const QString &wordCloudCall);
    // The score for the gauge (as the answer gave it) and the fragments to mark.
    void readabilityReady(std::optional<float> score, bool chineseForm, const QStringList &fragments);
    void summaryReady(const QString &summary);
    // The run ended (finished or failed): the page returns to idle.
    void idle();

private:
    DecodeLadder ladder(quint64 run);
    bool current(quint64 run) const { return run == m_run; }
    void finish(quint64 run);
    void sendSentiment(quint64 run);
    void sentimentAnswered(quint64 run, const ServiceOutcome &outcome);
    void sendWord(quint64 run);
    void wordAnswered(quint64 run, const ServiceOutcome &outcome);
    void sendRead(quint64 run);
    void readAnswered(quint64 run, const ServiceOutcome &outcome);
    void sendSummary(quint64 run);
    void summaryAnswered(quint64 run, bool simplified, const ServiceOutcome &outcome);

    TextSource m_text;
    bool m_running = false;
    quint64 m_run = 0;
    QString m_chartData;
    QString m_domchartData;
    std::optional<AIReadCNList> m_readModel;
    std::optional<AIReadListEN> m_readEnModel;
};

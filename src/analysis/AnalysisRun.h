#pragma once

#include "charts/ChartScripts.h"
#include "service/AIReadCNList.h"
#include "service/AIReadListEN.h"
#include "service/ServiceFailure.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class LastAnalysis;
struct HttpAnswer;
template <typename Value> class ServiceResult;
using ServiceOutcome = ServiceResult<HttpAnswer>;

// One analysis of a text: language detection, then sentiment, keywords, readability
// and summary, each call started by the answer to the previous one. The run keeps the
// text it was started with and the language its detection returned, and uses them
// for every step. Answers of an earlier run that arrive after a new run has started
// are dropped. A failure ends the run with the standard alert of its kind.
class AnalysisRun final : public QObject {
    Q_OBJECT
public:
    // The run records its results in `last` as they arrive.
    explicit AnalysisRun(LastAnalysis &last, QObject *parent = nullptr);

    // Starts a run on `text` (the text box when the button was pressed).
    void start(const QString &text);
    bool isRunning() const { return m_running; }

    const std::optional<AIReadCNList> &readModel() const { return m_readModel; }
    const std::optional<AIReadListEN> &readEnModel() const { return m_readEnModel; }

signals:
    void started();
    void sentimentReady(const ChartScripts::Sentiment &sentiment);
    void keywordsReady(const QString &wordCloudCall);
    // The score for the gauge (as the answer gave it) and the fragments to mark.
    void readabilityReady(std::optional<float> score, bool chineseForm, const QStringList &fragments);
    void summaryReady(const QString &summary);
    // The run ended (finished or failed): the page returns to idle.
    void idle();

private:
    // What one run works on, from start to end.
    struct Snapshot {
        quint64 run;
        QString text;
        QString language;
    };
    using Pass = std::shared_ptr<const Snapshot>;

    bool current(const Pass &pass) const { return pass->run == m_run; }
    void finish(const Pass &pass);
    void fail(const Pass &pass, const ServiceFailure &failure);
    void sendSentiment(const Pass &pass);
    void sentimentAnswered(const Pass &pass, const ServiceOutcome &outcome);
    void sendWord(const Pass &pass);
    void wordAnswered(const Pass &pass, const ServiceOutcome &outcome);
    void sendRead(const Pass &pass);
    void readAnswered(const Pass &pass, const ServiceOutcome &outcome);
    void sendSummary(const Pass &pass);
    void summaryAnswered(const Pass &pass, const ServiceOutcome &outcome);

    LastAnalysis &m_last;
    bool m_running = false;
    quint64 m_run = 0;
    std::optional<AIReadCNList> m_readModel;
    std::optional<AIReadListEN> m_readEnModel;
};

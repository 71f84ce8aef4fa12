#pragma once

#include "service/AIReadCNList.h"
#include "service/AIReadListEN.h"
#include "service/ServiceResult.h"

#include <QObject>
#include <QString>

#include <optional>

// The readability panel's analysis of the text the editor page marks: one call per
// text, the answer's figures for the table and the call that draws the gauge. Each
// answer, in the order they arrive, ends the wait that the latest start began.
class ReadabilityAnalysis final : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype maxContentCharacters = 5000;

    explicit ReadabilityAnalysis(QObject *parent = nullptr);

    // Whether the text is rated as English: before the first hand-off to the editor
    // page the interface language decides (English interface), then the detected one.
    static bool isEnglish(bool followsInterface, int interfaceIndex, const QString &rewriteLanguage);

    // Starts the wait and sends the call for the filtered text (an empty one too).
    void start(const QString &text);

    const std::optional<AIReadCNList> &readModel() const { return m_readModel; }
    const std::optional<AIReadListEN> &readEnModel() const { return m_readEnModel; }

    // The five figures of the latest successful answer, whatever its language.
    struct Figures {
        std::optional<qint64> spellError;
        std::optional<qint64> wordcout;
        std::optional<qint64> sentence;
        std::optional<float> readTime;
        std::optional<float> readAloudTime;
        bool chineseForm = false; // characters counted, not words
    };
    const std::optional<Figures> &figures() const { return m_figures; }

signals:
    void waitStarted();
    void waitEnded();
    // A new record: the gauge call to evaluate; figures() holds the table's record.
    void recordReady(const QString &gaugeCall);

private:
    template <typename Record> void accept(const ServiceResult<Record> &result, bool english);

    std::optional<AIReadCNList> m_readModel;
    std::optional<AIReadListEN> m_readEnModel;
    std::optional<Figures> m_figures;
};

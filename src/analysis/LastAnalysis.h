#pragma once

#include "analysis/ReadabilityFigures.h"
#include "charts/ChartScripts.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

// What the Analyze tool last held and found: the text, the keyword list and counts,
// the sentiment shares and the readability figures. The shell keeps one for the life
// of the process and hands it to every Analyze page it makes, so a page made anew
// shows what the last one showed. A run records its results here as they arrive.
class LastAnalysis final : public QObject {
    Q_OBJECT
public:
    using Counts = QList<QPair<QString, qint64>>;

    explicit LastAnalysis(QObject *parent = nullptr);

    const QString &text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }

    // The kept keywords of the last run in answer order (a repeated keyword each time)
    // and the occurrences of each distinct one in order of first occurrence; before the
    // first run a localised sample of four, which no run found.
    const QStringList &keywords() const { return m_keywords; }
    const Counts &keywordCounts() const { return m_keywordCounts; }
    bool keywordsFound() const { return m_keywordsFound; }
    void setKeywords(const QStringList &keywords, const Counts &counts);

    // None before the first answer of its kind.
    const std::optional<ChartScripts::Sentiment> &sentiment() const { return m_sentiment; }
    void setSentiment(const ChartScripts::Sentiment &sentiment) { m_sentiment = sentiment; }
    const std::optional<ReadabilityFigures> &readability() const { return m_readability; }
    void setReadability(const ReadabilityFigures &figures);

signals:
    void keywordsChanged(const QStringList &keywords, const LastAnalysis::Counts &counts);
    void readabilityChanged(const std::optional<ReadabilityFigures> &figures);

private:
    QString m_text;
    QStringList m_keywords;
    Counts m_keywordCounts;
    bool m_keywordsFound = false;
    std::optional<ChartScripts::Sentiment> m_sentiment;
    std::optional<ReadabilityFigures> m_readability;
};

#pragma once

#include "panels/FunnelChartView.h"
#include "service/ServiceOutcome.h"

#include <QWidget>

#include <optional>

class QChartView;
class QFrame;
class QPieSeries;
class QProgressBar;
class QPushButton;

// The sentiment ring and the reading-time funnel of a text, drawn natively.
// "requestEmotion" with a text asks for its sentiment, then its reading figures.
class EmotionViewController final : public QWidget {
    Q_OBJECT
public:
    static constexpr int emotionTimeoutMs = 100000;
    static constexpr int qualityTimeoutMs = 80000;

    explicit EmotionViewController(QWidget *parent = nullptr);

    QSize sizeHint() const override { return {420, 640}; }
    // The reading times of the last quality answer, as the funnel draws them.
    std::optional<float> readingDuration() const { return m_duration4Read; }
    std::optional<float> readingAloudDuration() const { return m_duration4Aloud; }

signals:
    // The close control: the shell takes the panel out of the split.
    void closeRequested();
    // The panel's own language identification has written panelLanguage.
    void languageIdentified(const QString &panelLanguage);

public slots:
    void appleInterfaceThemeChanged();

private:
    void identifyLanguage(const QString &text);
    void requestEmotion(const QString &text);
    void emotionAnswered(const ServiceOutcome &outcome, const QString &text, bool chineseRecord);
    void requestQuality(const QString &text);
    void qualityAnswered(const ServiceOutcome &outcome);
    void showCharts();
    void drawPie();
    void drawFunnel();
    void applyAppearance(bool dark);

    quint64 m_latestIdentification = 0;

    QFrame *m_topView = nullptr;
    QPushButton *m_closeButton = nullptr;
    QFrame *m_pieView = nullptr;
    QFrame *m_fatherFunnelView = nullptr;
    QFrame *m_funnelView = nullptr;
    QProgressBar *m_progressView = nullptr;
    QChartView *m_pieChartView = nullptr;
    FunnelChartView *m_funnelChartView = nullptr;
    QPieSeries *m_pieSeries = nullptr;
    std::optional<float> m_positive_probs = 0.5f;
    std::optional<float> m_negative_probs = 0.5f;
    std::optional<float> m_duration4Read = 6.0f;
    std::optional<float> m_duration4Aloud = 15.0f;
    bool m_isDarkModel = false;
};

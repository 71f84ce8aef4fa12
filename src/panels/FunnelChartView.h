#pragma once

#include <QString>
#include <QWidget>

#include <optional>

// The reading-figures funnel, drawn with QPainter (Qt Charts has no funnel): a
// title, a subtitle and two stacked trapezoids labelled inside in white.
class FunnelChartView final : public QWidget {
    Q_OBJECT
public:
    struct Description {
        QString title;
        QString subtitle;
        QString seriesName;
        QString unit;
        QString firstLabel;
        QString secondLabel;
        std::optional<float> firstValue;
        std::optional<float> secondValue;
        bool dark = false;
    };

    explicit FunnelChartView(QWidget *parent = nullptr);

    void draw(const Description &description);
    const Description &description() const { return m_description; }

    // Nearest quarter, halves away from zero: 6.3 -> 6.25, 6.4 -> 6.5.
    static double roundedToQuarter(double value);
    // "6.25" / "-" for a missing value.
    static QString valueText(std::optional<float> value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Description m_description;
};

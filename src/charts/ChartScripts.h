#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// The script calls that carry chart data into the chart pages. Every inserted
// word or name is escaped as a script string literal; the rest of each call is
// fixed text that the pages parse as it is.
class ChartScripts final {
public:
    ChartScripts() = delete;

    struct Sentiment {
        QString chartData;    // the two-slice list, positive first
        QString domchartData; // "[P,N]"
        QString call;         // refreshData(chartData,domchartData,d)
    };

    // 1 for the dark appearance, 0 for the light one.
    static int darkArgument(bool dark);

    // Readability gauge: setDarkMode(d,[{value:S, name: 'N'}]); S is 0.61 without a score.
    // The Chinese form names the value with the localised "Readabilityscore".
    static QString readabilityGaugeCall(std::optional<float> score, bool chineseForm, bool dark);
    // The gauge a readability view shows after every appearance change.
    static QString placeholderGaugeCall(bool dark);

    // Sentiment chart; a missing share is 0.5. The "zh_chs" form uses fixed Chinese
    // slice names, the other form the localised "Positive" and "Negative".
    static Sentiment sentimentCall(std::optional<float> positive, std::optional<float> negative,
                                   bool simplifiedChinese, bool dark);
    // Redraw with the data of the last analysis, or the empty chart before any.
    static QString sentimentRedrawCall(const QString &lastChartData, const QString &lastDomchartData,
                                       bool dark);

    // Word cloud from (word, count) pairs, in the order given.
    static QString wordCloudCall(const QList<QPair<QString, qint64>> &counts, bool dark);
    static QString wordCloudAppearanceCall(bool dark);
};

/*
 * Builds, as text, the script calls that the chart pages run: readability gauge, placeholder
 * gauge, sentiment chart and its redraw, and word cloud. Each call carries the appearance flag
 * from darkArgument. Names placed inside string literals pass through ScriptLiteral::escaped, and
 * numbers come from FloatText::shortest or QString::number. No function keeps state;
 * sentimentRedrawCall only replays data that a caller saved from sentimentCall.
 */
#include "charts/ChartScripts.h"

#include "core/Localisation.h"
#include "charts/FloatText.h"
#include "charts/ScriptLiteral.h"

namespace {
// Writes the flag as "0" or "1" for each call.
QString d(bool dark)
{
    return QString::number(ChartScripts::darkArgument(dark));
}
} // namespace

int ChartScripts::darkArgument(bool dark)
{
    return dark ? 1 : 0;
}

QString ChartScripts::readabilityGaugeCall(std::optional<float> score, bool chineseForm, bool dark)
{
    // The English form uses a fixed English name, not a localised one.
    const QString name = chineseForm ? L("Readabilityscore") : QStringLiteral("Readability Score");
    // Without a score the gauge shows 0.61; the name is escaped because a localised text may
    // contain quotes.
    const QString data = QLatin1String("[{value:") + FloatText::shortest(score.value_or(0.61f)) +
                         QLatin1String(", name: '") + ScriptLiteral::escaped(name) + QLatin1String("'}]");
    return QLatin1String("setDarkMode(") + d(dark) + QLatin1Char(',') + data + QLatin1Char(')');
}

QString ChartScripts::placeholderGaugeCall(bool dark)
{
    const QString name = ScriptLiteral::escaped(L("Readabilityscore"));
    // The placeholder always shows 0.68 under the localised name.
    const QString value = FloatText::shortest(0.68f);
    // The light form has two spaces before "name"; the pages accept both.
    const QString data =
        dark ? QLatin1String("[{value:") + value + QLatin1String(", name:'") + name + QLatin1String("'}]")
             : QLatin1String("[{value:") + value + QLatin1String(",  name:'") + name + QLatin1String("'}]");
    return QLatin1String("setDarkMode(") + d(dark) + QLatin1Char(',') + data + QLatin1Char(')');
}

ChartScripts::Sentiment ChartScripts::sentimentCall(std::optional<float> positive,
                                                    std::optional<float> negative, bool simplifiedChinese,
                                                    bool dark)
{
    // Both paths write the shares as float texts: the Chinese shares are
    // probabilities too, and rounding them would draw 0.5/0.5 as an empty chart.
    const QString p = FloatText::shortest(positive.value_or(0.5f));
    const QString n = FloatText::shortest(negative.value_or(0.5f));
    // The fixed Chinese names are literals without quotes, so they skip escaping.
    const QString positiveName =
        simplifiedChinese ? QStringLiteral("正面") : ScriptLiteral::escaped(L("Positive"));
    const QString negativeName =
        simplifiedChinese ? QStringLiteral("负向") : ScriptLiteral::escaped(L("Negative"));

    Sentiment result;
    result.chartData = QLatin1String("[{value:") + p + QLatin1String(", name: '") + positiveName +
                       QLatin1String("'},{value:") + n + QLatin1String(", name: '") + negativeName +
                       QLatin1String("'}]");
    // Only the two numbers, positive first.
    result.domchartData = QLatin1Char('[') + p + QLatin1Char(',') + n + QLatin1Char(']');
    // Built from the two data strings, which a caller can store and later pass to
    // sentimentRedrawCall.
    result.call = QLatin1String("refreshData(") + result.chartData + QLatin1Char(',') + result.domchartData +
                  QLatin1Char(',') + d(dark) + QLatin1Char(')');
    return result;
}

QString ChartScripts::sentimentRedrawCall(const QString &lastChartData, const QString &lastDomchartData,
                                          bool dark)
{
    // An empty saved chartData means no analysis has run yet, so the page gets refreshData(0,0,d).
    if (lastChartData.isEmpty())
        return QLatin1String("refreshData(0,0,") + d(dark) + QLatin1Char(')');
    return QLatin1String("refreshData(") + lastChartData + QLatin1Char(',') + lastDomchartData +
           QLatin1Char(',') + d(dark) + QLatin1Char(')');
}

QString ChartScripts::wordCloudCall(const QList<QPair<QString, qint64>> &counts, bool dark)
{
    QStringList entries;
    entries.reserve(counts.size());
    // Words are escaped because they come from the analysed text; counts are plain integers. An
    // empty counts list gives setDarkMode(d,[]).
    for (const auto &[word, count] : counts) {
        entries << QLatin1String("{ name: '") + ScriptLiteral::escaped(word) + QLatin1String("', value: ") +
                       QString::number(count) + QLatin1String(" }");
    }
    return QLatin1String("setDarkMode(") + d(dark) + QLatin1String(",[") + entries.join(QLatin1Char(',')) +
           QLatin1String("])");
}

QString ChartScripts::wordCloudAppearanceCall(bool dark)
{
    // Sends only the appearance flag, with no word data.
    return QLatin1String("setbodyDarkMode(") + d(dark) + QLatin1Char(')');
}

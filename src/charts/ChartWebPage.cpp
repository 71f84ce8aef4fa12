/*
 * Routes a chart page's script alerts and console messages to one debug log category, so an alert
 * opens no dialog and script output stays in the log.
 */
#include "charts/ChartWebPage.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(chartPageLog, "quorvane.charts.page")

ChartWebPage::ChartWebPage(QObject *parent) : QWebEnginePage(parent) {}

void ChartWebPage::javaScriptAlert(const QUrl &, const QString &msg)
{
    qCDebug(chartPageLog) << "alert silenced:" << msg;
}

void ChartWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &message,
                                            int lineNumber, const QString &sourceID)
{
    // Source, line and message are written unquoted.
    qCDebug(chartPageLog).noquote() << sourceID << lineNumber << message;
}

#pragma once

#include <QWebEnginePage>

// The page of a chart view: script alerts are answered at once and show nothing,
// console messages go to the log, every navigation is allowed.
class ChartWebPage final : public QWebEnginePage {
    Q_OBJECT
public:
    explicit ChartWebPage(QObject *parent = nullptr);

protected:
    void javaScriptAlert(const QUrl &securityOrigin, const QString &msg) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber,
                                  const QString &sourceID) override;
};

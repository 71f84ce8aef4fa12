#pragma once

#include "charts/ScriptEvaluation.h"

#include <QString>
#include <QWebEngineView>

#include <optional>

// The shared behaviour of the chart views: loads the view's chart page with the
// captions of the interface language, keeps the owner's last data call in htmlCall
// and replays it when the page has loaded, follows the system appearance, forwards
// scrolling to the enclosing scroll area and shows no context menu.
class ChartWebView : public QWebEngineView {
    Q_OBJECT
public:
    // The words a chart page shows of its own, beside the data.
    struct Captions {
        QString title;
        QString empty; // shown before there is anything to draw; none when empty
    };

    const std::optional<QString> &htmlCall() const { return m_htmlCall; }
    void setHtmlCall(const QString &call) { m_htmlCall = call; }
    bool isDarkMode() const { return m_isDarkMode; }

    // Evaluates a call in the page now; the completion (if any) gets the outcome.
    void evaluate(const QString &call, ScriptEvaluation::Completion completion = {});

    // "gauge", "sentiment" or "wordcloud": the chart page of this view's kind.
    const QString &pageName() const { return m_pageName; }
    // The page's address; the language (an HTML language tag) and the captions travel in
    // its query, where the page reads them before it lays out.
    static QUrl pageUrl(const QString &pageName, const QString &language, const Captions &captions);

    // Handler of the appearance change notification.
    void appleInterfaceThemeChanged();

signals:
    // Every call this view evaluated and its outcome (diagnostics and tests).
    void scriptFinished(const QString &call, const ScriptResult &result);

protected:
    ChartWebView(const QString &pageName, QWidget *parent);
    // Makes the page, loads it and applies the launch appearance (after the window's first
    // paint when the shell holds web work); subclasses call it last in their constructor,
    // once applyAppearance can be dispatched to them.
    void start();
    // Sends the view's own appearance call for the dark flag.
    virtual void applyAppearance(bool dark) = 0;
    // The captions in the interface language, read each time the page loads.
    virtual Captions captions() const = 0;
    // Evaluates and logs a non-empty result.
    void evaluateLogged(const QString &call);

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void loadChartPage();
    void pageLoaded(bool ok);
    void setAppearance(bool dark);
    void forwardWheel(QWheelEvent *event);

    QString m_pageName;
    std::optional<QString> m_htmlCall;
    bool m_isDarkMode = false;
    bool m_pageMade = false;
};

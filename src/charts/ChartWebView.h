#pragma once

#include "charts/ScriptEvaluation.h"

#include <QString>
#include <QWebEngineView>

#include <optional>

// The shared behaviour of the chart views: loads the chart page of the interface
// language, keeps the owner's last data call in htmlCall and replays it when the
// page has loaded, follows the system appearance, forwards scrolling to the
// enclosing scroll area and shows no context menu.
class ChartWebView : public QWebEngineView {
    Q_OBJECT
public:
    // The chart page resource for each interface language ("cn", "hant", other).
    struct Pages {
        QString cn;
        QString hant;
        QString other;
    };

    const std::optional<QString> &htmlCall() const { return m_htmlCall; }
    void setHtmlCall(const QString &call) { m_htmlCall = call; }
    bool isDarkMode() const { return m_isDarkMode; }

    // Evaluates a call in the page now; the completion (if any) gets the outcome.
    void evaluate(const QString &call, ScriptEvaluation::Completion completion = {});

    // "read", "readcht", ...: the page the current interface language selects.
    QString pageName() const;
    static QString pageFor(const Pages &pages, const QString &interfaceLanguage);
    static QUrl resourceUrl(const QString &pageName);

    // Handler of the appearance change notification.
    void appleInterfaceThemeChanged();

signals:
    // Every call this view evaluated and its outcome (diagnostics and tests).
    void scriptFinished(const QString &call, const ScriptResult &result);

protected:
    ChartWebView(const Pages &pages, QWidget *parent);
    // Makes the page, loads it and applies the launch appearance (after the window's first
    // paint when the shell holds web work); subclasses call it last in their constructor,
    // once applyAppearance can be dispatched to them.
    void start();
    // Sends the view's own appearance call for the dark flag.
    virtual void applyAppearance(bool dark) = 0;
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

    Pages m_pages;
    std::optional<QString> m_htmlCall;
    bool m_isDarkMode = false;
    bool m_pageMade = false;
};

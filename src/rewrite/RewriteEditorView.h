#pragma once

#include "charts/ScriptEvaluation.h"

#include <QString>
#include <QUrl>
#include <QWebEngineView>

#include <optional>

// The web view that hosts the rewrite editor page, the only bridge between the page
// and the app: it loads the page with the address of the rewrite service, passes it
// the text and the appearance through script calls, and after each call the page
// accepts reads back the page's marked text for the readability panel.
class RewriteEditorView final : public QWebEngineView {
    Q_OBJECT
public:
    // The editor page among the resources.
    static QString defaultPageResource();

    // Loads `pageResource` (a ":/..." resource path); a missing resource loads nothing.
    explicit RewriteEditorView(QWidget *parent = nullptr,
                               const QString &pageResource = defaultPageResource());

    // The page address: the resource with "?service=<rewrite service base address>".
    static QUrl pageUrl(const QString &pageResource, const QUrl &service);

    bool isLoadFinished() const { return m_isLoadFinished; }
    bool isDarkMode() const { return m_isDarkMode; }
    const std::optional<QString> &htmlCall() const { return m_htmlCall; }
    // The filtered text the list page handed over last.
    const QString &contentText() const { return m_contentText; }
    void setContentText(const QString &text) { m_contentText = text; }

    // The list page's hand-off: keeps `text` as the content text and evaluates `call`
    // with the script completion. Before the page has loaded the call waits and runs
    // once the load completes, so a text handed over early is not lost.
    void handOver(const QString &text, const QString &call);
    const std::optional<QString> &pendingHandOff() const { return m_pendingHandOff; }

    // Evaluates a call now, then reads the marked text back (see scriptCompletion).
    void evaluateWithCompletion(const QString &call);
    // Evaluates a call and hands its outcome to `completion` only.
    void evaluate(const QString &call, ScriptEvaluation::Completion completion = {});

    // Handler of the appearance change notification.
    void appleInterfaceThemeChanged();

signals:
    // The list page handed a text over with this call (sent now or after the load).
    void handedOver(const QString &call);
    // The page accepted a call and marks this (non-empty) text for rating.
    void readabilityRequested(const QString &text);
    // The page accepted a call and marks nothing: the readability wait ends.
    void readabilityWaitEnded();
    // Every call this view evaluated and its outcome (diagnostics and tests).
    void scriptFinished(const QString &call, const ScriptResult &result);

private:
    void pageLoaded(bool ok);
    void setAppearance(bool dark);
    void applyAppearance(bool dark);
    void scriptCompletion(const QString &call, const ScriptResult &result);
    // Reads the marked text and hands it to the readability panel.
    void readMarkedText(bool onlyWhenChanged);

    bool m_isDarkMode = false;
    bool m_isLoadFinished = false;
    std::optional<QString> m_htmlCall;
    std::optional<QString> m_pendingHandOff;
    QString m_contentText;
    QString m_lastMarkedText;
};

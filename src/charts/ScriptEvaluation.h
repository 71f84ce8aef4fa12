#pragma once

#include <QString>
#include <QVariant>

#include <functional>

class QWebEnginePage;

// The outcome of one script call in a chart page.
struct ScriptResult {
    bool ok = false;
    QVariant value; // the call's value when it is a string, number or boolean
    QString error;  // the thrown error, or why the call did not run
};

// Runs a call in a page and reports whether it succeeded. The web engine reports
// no script errors, so the call is wrapped in try/catch; a call that does not
// even parse comes back without a result and counts as failed.
class ScriptEvaluation final {
public:
    using Completion = std::function<void(const ScriptResult &)>;

    ScriptEvaluation() = delete;

    // The wrapped form of a single-expression call (a trailing ";" is allowed).
    static QString wrapped(const QString &call);
    // Decodes what the wrapped form returned.
    static ScriptResult result(const QVariant &returned);
    static void run(QWebEnginePage *page, const QString &call, Completion completion = {});
};

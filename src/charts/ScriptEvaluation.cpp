/*
 * Wraps a call so that, once it runs, it returns a two-item array, ['ok', value] or ['error',
 * text]. It then runs that call in a page and decodes the array into a ScriptResult.
 */
#include "charts/ScriptEvaluation.h"

#include <QWebEnginePage>

QString ScriptEvaluation::wrapped(const QString &call)
{
    QString expression = call.trimmed();
    // Trailing semicolons are dropped because the expression sits inside "return ( ... );":
    // "a();;" becomes "a()".
    while (expression.endsWith(QLatin1Char(';')))
        expression.chop(1);
    // The call stays on lines of its own so that a trailing comment cannot swallow the wrapper.
    return QLatin1String("(function(){try{var r=(function(){return (\n") + expression +
           QLatin1String("\n);})();var t=typeof r;"
                         "return ['ok',(t==='string'||t==='number'||t==='boolean')?r:null];"
                         "}catch(e){return ['error',String(e)];}})()");
}

ScriptResult ScriptEvaluation::result(const QVariant &returned)
{
    ScriptResult result;
    const QVariantList list = returned.toList();
    // Anything but a two-item list means the wrapper itself did not run.
    if (list.size() != 2) {
        result.error = QStringLiteral("the call did not run (syntax error or no page)");
        return result;
    }
    result.ok = list.at(0).toString() == QLatin1String("ok");
    if (result.ok)
        result.value = list.at(1);
    else
        result.error = list.at(1).toString();
    return result;
}

void ScriptEvaluation::run(QWebEnginePage *page, const QString &call, Completion completion)
{
    page->runJavaScript(wrapped(call), [completion = std::move(completion)](const QVariant &returned) {
        if (completion)
            completion(result(returned));
    });
}

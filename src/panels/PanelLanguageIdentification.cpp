/*
 * Turns the text into UTF-8 for the engine's language identifier and maps the returned code to the
 * panel's names; identifyInBackground captures its own copy of the text for the task that
 * QtConcurrent runs, so the caller may change its string meanwhile.
 */
#include "panels/PanelLanguageIdentification.h"

#include <LanguageDetector.h>

#include <QtConcurrent>

QString PanelLanguageIdentification::fromIdentifierCode(const QString &code)
{
    if (code == QLatin1String("zh"))
        return QStringLiteral("cn");
    if (code == QLatin1String("en"))
        return QStringLiteral("en");
    return QStringLiteral("other");
}

QString PanelLanguageIdentification::identify(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    const std::string code =
        quorvane::engine::LanguageDetector::identify(std::string_view(utf8.constData(), utf8.size()));
    return fromIdentifierCode(QString::fromStdString(code));
}

QFuture<QString> PanelLanguageIdentification::identifyInBackground(const QString &text)
{
    return QtConcurrent::run([text] { return identify(text); });
}

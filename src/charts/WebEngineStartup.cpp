#include "charts/WebEngineStartup.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace {
QtMessageHandler previousHandler = nullptr;

// The platform's note that it made no OpenGL context is the expected outcome of configure().
void withoutMissingContextNote(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.contains(QLatin1String("Cannot create platform OpenGL context")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}
} // namespace

void WebEngineStartup::configure()
{
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--process-per-site"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + " --process-per-site").trimmed());
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    if (qgetenv("QT_QUICK_BACKEND") == "software" && qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION")) {
        qputenv("QT_XCB_GL_INTEGRATION", "none");
        const QtMessageHandler replaced = qInstallMessageHandler(withoutMissingContextNote);
        if (replaced != withoutMissingContextNote)
            previousHandler = replaced;
    }
}

void WebEngineStartup::followAppearance(bool dark)
{
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (dark && !flags.contains("--force-dark-mode"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + " --force-dark-mode").trimmed());
}

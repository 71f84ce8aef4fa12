#include "charts/WebEngineStartup.h"

#include <QByteArray>
#include <QList>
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

// Whether `flags` names `name` ("--name" or "--name=value").
bool hasFlag(const QByteArray &flags, const QByteArray &name)
{
    for (const QByteArray &flag : flags.split(' '))
        if (flag == name || flag.startsWith(name + '='))
            return true;
    return false;
}

QByteArray withFlag(const QByteArray &flags, const QByteArray &name)
{
    return hasFlag(flags, name) ? flags : (flags + ' ' + name).trimmed();
}
} // namespace

QByteArray WebEngineStartup::chromiumFlags(const QByteArray &userFlags, bool sandboxDisabled,
                                           bool softwareComposition)
{
    QByteArray flags = withFlag(userFlags.trimmed(), "--process-per-site");
    // Frames are drawn in software anyway; GPU compositing would only add a (software)
    // GL context to the app's process.
    if (softwareComposition)
        flags = withFlag(flags, "--disable-gpu");
    // Without a sandbox the two zygote processes only pre-fork renderers, and our local
    // pages keep one renderer for the life of the app: about 15 MB for nothing. With the
    // sandbox the engine needs them.
    if (sandboxDisabled || hasFlag(flags, "--no-sandbox"))
        flags = withFlag(flags, "--no-zygote");
    return flags;
}

void WebEngineStartup::configure()
{
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    const QByteArray backend = qgetenv("QT_QUICK_BACKEND");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            chromiumFlags(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"),
                          qEnvironmentVariableIntValue("QTWEBENGINE_DISABLE_SANDBOX") != 0,
                          backend == "software" || backend == "softwarecontext"));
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

/*
 * Appends --process-per-site to the engine's flag variable unless its text already contains it,
 * keeping the existing flags.
 */
#include "charts/WebEngineProcessModel.h"

#include <QByteArray>
#include <QtGlobal>

void WebEngineProcessModel::apply()
{
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--process-per-site"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + " --process-per-site").trimmed());
}

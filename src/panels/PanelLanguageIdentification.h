#pragma once

#include <QFuture>
#include <QString>

// The emotion panel's own language identification: the engine's identifier (CLD2,
// the one behind /detectLang) run in the application's process, off the main thread.
class PanelLanguageIdentification final {
public:
    PanelLanguageIdentification() = delete;

    // The panel's language for an identifier code: CLD2 writes "zh" for simplified
    // Chinese, "zh-Hant" for traditional Chinese and "en" for English. Simplified
    // Chinese becomes "cn" and English "en"; everything else becomes "other",
    // traditional Chinese too, as a spell checker's bare "zh-Hant" did.
    static QString fromIdentifierCode(const QString &code);

    // Identifies `text` on the calling thread.
    static QString identify(const QString &text);
    // Identifies `text` on the global thread pool.
    static QFuture<QString> identifyInBackground(const QString &text);
};

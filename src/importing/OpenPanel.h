#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// The system open panel behind an interface, so tests can answer it. The app uses a
// file dialog; tests install their own panel.
class OpenPanel {
public:
    struct Options {
        bool canChooseFiles = true;
        bool canChooseDirectories = false;
        QString message;
        QString directory;
        QStringList allowedFileTypes; // extensions without the dot; empty allows every file
        QString prompt;               // the confirm button
        QString title;
    };
    // `confirmed` is false when the user cancelled; `path` is the chosen file or folder.
    using Completion = std::function<void(bool confirmed, const QString &path)>;

    virtual ~OpenPanel() = default;
    // Shows the panel without blocking. `completion` runs once on the main thread,
    // and not at all once `context` is destroyed.
    virtual void begin(const Options &options, QObject *context, Completion completion) = 0;

    // The panel in use; never null (a file dialog until another one is installed).
    static OpenPanel &current();
    // Installs `panel` (not owned); nullptr restores the file dialog.
    static void install(OpenPanel *panel);
};

#pragma once

#include <QString>
#include <QStringList>

// The app's command line, read before any window exists so that --help and --version work
// without a display. Options Qt itself reads (-platform, -style, ...) are let through.
class ApplicationCommandLine final {
public:
    enum class Action { Run, ShowHelp, ShowVersion, Fail };

    struct Result {
        Action action = Action::Run;
        bool exitAfterFirstPaint = false;
        QString text; // help or version text; for Fail, the error followed by the help
    };

    static Result parse(const QStringList &arguments); // arguments[0] is the program
};

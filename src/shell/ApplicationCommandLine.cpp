/*
 * Parses the command line with QCommandLineParser and returns a Result naming the action, its text
 * and the first-paint flag. Qt's own options are registered but hidden from the help, so they
 * parse without error. Any parse error or stray positional argument gives Fail, with the error
 * followed by the help. Help takes precedence over version. The first-paint flag is read on every
 * successful parse, whatever the action.
 */
#include "shell/ApplicationCommandLine.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#ifndef QUORVANE_VERSION
// Fallback used when the build defines no version; --version then prints "Quorvane 0".
#define QUORVANE_VERSION "0"
#endif

namespace {
// QGuiApplication's and QApplication's own options: taken from the command line by Qt itself.
const QStringList kQtValueOptions = {QStringLiteral("platform"),        QStringLiteral("platformpluginpath"),
                                     QStringLiteral("platformtheme"),   QStringLiteral("plugin"),
                                     QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
                                     QStringLiteral("qwindowtitle"),    QStringLiteral("style"),
                                     QStringLiteral("stylesheet"),      QStringLiteral("display"),
                                     QStringLiteral("geometry"),        QStringLiteral("session"),
                                     QStringLiteral("qmljsdebugger")};
// Qt's options that take no value, registered without a value name.
const QStringList kQtFlagOptions = {QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                                    QStringLiteral("nograb"), QStringLiteral("dograb"),
                                    QStringLiteral("sync")};
} // namespace

ApplicationCommandLine::Result ApplicationCommandLine::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Quorvane, a writing assistant for marketing copy: analyses, rewrites and summarises texts "
        "in English, simplified and traditional Chinese.\nWith no service configured it works offline "
        "on its embedded engine (see QUORVANE_NLP_HOST in the README)."));
    // Makes "-platform xcb" read as the long option "platform" rather than as the letters p, l, a,
    // ...; without it each of Qt's single-dash options would fail as unknown letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and exits."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version and exits."));
    const QCommandLineOption exitAfterFirstPaint(
        QStringLiteral("exit-after-first-paint"),
        QStringLiteral("Exits as soon as the window has been painted, printing the time since "
                       "launch (for start-up benchmarks)."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(exitAfterFirstPaint);
    // Each option is given a value name, so "-platform xcb" consumes "xcb" instead of leaving it
    // as a positional argument, which would end in Fail below.
    for (const QString &name : kQtValueOptions) {
        QCommandLineOption option(name, QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const QString &name : kQtFlagOptions) {
        QCommandLineOption option(name);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    Result result;
    // Built before parsing so that both failure paths can append it. The regex replaces only the
    // first token after "Usage:", so "Usage: ./build/app [options]" becomes "Usage: quorvane
    // [options]".
    const QString programHelp = parser.helpText().replace(QRegularExpression(QStringLiteral("^Usage: \\S+")),
                                                          QStringLiteral("Usage: quorvane"));
    // parse() fails on an unknown option or an option missing its value; errorText() gives the
    // reason.
    if (!parser.parse(arguments)) {
        result.action = Action::Fail;
        result.text = QStringLiteral("quorvane: %1\n\n%2").arg(parser.errorText(), programHelp);
        return result;
    }
    // Only the first stray argument is named: "quorvane foo bar" reports 'foo'.
    if (!parser.positionalArguments().isEmpty()) {
        result.action = Action::Fail;
        result.text = QStringLiteral("quorvane: unexpected argument '%1'\n\n%2")
                          .arg(parser.positionalArguments().constFirst(), programHelp);
        return result;
    }
    // Help is checked before version, so "-h -v" shows the help. With neither set, the action
    // stays Run.
    if (parser.isSet(help)) {
        result.action = Action::ShowHelp;
        result.text = programHelp;
    } else if (parser.isSet(version)) {
        result.action = Action::ShowVersion;
        result.text = QStringLiteral("Quorvane %1\n").arg(QStringLiteral(QUORVANE_VERSION));
    }
    result.exitAfterFirstPaint = parser.isSet(exitAfterFirstPaint);
    return result;
}

// The app's command line: help and version without a display, Qt's own options let through,
// anything else refused with the usage.
#include "shell/ApplicationCommandLine.h"

#include <QtTest>

// Calls ApplicationCommandLine::parse on plain argument lists and never starts the application.
// The first element stands for the program name.
class ApplicationCommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void helpAndVersion()
    {
        const auto help =
            ApplicationCommandLine::parse({QStringLiteral("quorvane"), QStringLiteral("--help")});
        QCOMPARE(help.action, ApplicationCommandLine::Action::ShowHelp);
        QVERIFY2(help.text.startsWith(QStringLiteral("Usage: quorvane [options]")), qPrintable(help.text));
        // Each of the app's three options must appear in the help text.
        for (const char *option : {"--help", "--version", "--exit-after-first-paint"})
            QVERIFY2(help.text.contains(QLatin1String(option)), option);
        QVERIFY2(!help.text.contains(QStringLiteral("platform")), "Qt's own options stay out of the help");

        const auto version =
            ApplicationCommandLine::parse({QStringLiteral("quorvane"), QStringLiteral("-v")});
        QCOMPARE(version.action, ApplicationCommandLine::Action::ShowVersion);
        QCOMPARE(version.text, QStringLiteral("Quorvane %1\n").arg(QStringLiteral(QUORVANE_VERSION)));
    }

    void runsWithQtsOwnOptions()
    {
        // Qt options are written as a separate value (-platform offscreen), with '='
        // (-style=fusion) and as a bare flag (-reverse). None of them stops the run.
        const auto run = ApplicationCommandLine::parse(
            {QStringLiteral("quorvane"), QStringLiteral("-platform"), QStringLiteral("offscreen"),
             QStringLiteral("-style=fusion"), QStringLiteral("-reverse"),
             QStringLiteral("--exit-after-first-paint")});
        QCOMPARE(run.action, ApplicationCommandLine::Action::Run);
        QVERIFY(run.exitAfterFirstPaint);
        // With no arguments the flag stays false.
        QVERIFY(!ApplicationCommandLine::parse({QStringLiteral("quorvane")}).exitAfterFirstPaint);
    }

    void refusesWhatItDoesNotKnow_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown") << QStringList{QStringLiteral("--bogus")} << QStringLiteral("bogus");
        QTest::newRow("positional") << QStringList{QStringLiteral("notes.txt")}
                                    << QStringLiteral("notes.txt");
        // --version takes no value, so giving it one fails and the message names the option.
        QTest::newRow("value for a flag")
            << QStringList{QStringLiteral("--version=2")} << QStringLiteral("version");
    }

    void refusesWhatItDoesNotKnow()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const auto result =
            ApplicationCommandLine::parse(QStringList{QStringLiteral("quorvane")} + arguments);
        QCOMPARE(result.action, ApplicationCommandLine::Action::Fail);
        QVERIFY2(result.text.startsWith(QStringLiteral("quorvane: ")), qPrintable(result.text));
        // Only the first line, the error itself, must name the offending argument; the usage
        // follows below it.
        QVERIFY2(result.text.section(QLatin1Char('\n'), 0, 0).contains(error), qPrintable(result.text));
        QVERIFY2(result.text.contains(QStringLiteral("Usage: quorvane [options]")), qPrintable(result.text));
    }
};

QTEST_GUILESS_MAIN(ApplicationCommandLineTest)
#include "ApplicationCommandLineTest.moc"

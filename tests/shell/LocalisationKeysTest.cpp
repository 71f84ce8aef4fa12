#include "core/Localisation.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

// Every key the application's sources use literally must have a text in all three tables.
class LocalisationKeysTest : public QObject {
    Q_OBJECT

private:
    static QString sourceRoot()
    {
        return qEnvironmentVariable("QUORVANE_TEST_SOURCE_DIR") + QStringLiteral("/../src");
    }

    // key -> first file that uses it
    static QHash<QString, QString> keysUsedInSources()
    {
        static const QRegularExpression lookup(
            QStringLiteral("(?<![A-Za-z0-9_])L\\(\\s*\"((?:[^\"\\\\]|\\\\.)*)\"\\s*\\)"));
        // Alert keys, written as plain literals or wrapped in QStringLiteral.
        static const QRegularExpression alert(QStringLiteral(
            R"re((?<![A-Za-z0-9_])showAlert\(\s*(?:QStringLiteral\(\s*)?"((?:[^"\\]|\\.)*)"\s*\)?\s*,\s*)re"
            R"re((?:QStringLiteral\(\s*)?"((?:[^"\\]|\\.)*)"\s*\)?\s*\))re"));
        QHash<QString, QString> keys;
        QDirIterator files(sourceRoot(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString source = QString::fromUtf8(file.readAll());
            for (const QRegularExpression *pattern : {&lookup, &alert}) {
                for (const QRegularExpressionMatch &match : pattern->globalMatch(source)) {
                    for (int group = 1; group <= pattern->captureCount(); ++group)
                        keys.insert(match.captured(group), path);
                }
            }
        }
        return keys;
    }

private slots:
    void everyKeyUsedInTheSources_hasATextInEveryTable()
    {
        QVERIFY2(QFile::exists(sourceRoot() + QStringLiteral("/main.cpp")), qPrintable(sourceRoot()));
        const QHash<QString, QString> keys = keysUsedInSources();
        // The shell's own lookups are among them, so the scan reads the sources.
        QVERIFY(keys.contains(QStringLiteral("HelpMenu")));
        QVERIFY(keys.contains(QStringLiteral("Analyze")));
        // So are alert keys written as QStringLiteral.
        QVERIFY(keys.contains(QStringLiteral("CopysuccessfullyString")));

        QStringList missing;
        for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
            for (const QString &table : Localisation::shippedLocalisations()) {
                if (!Localisation::instance().has(it.key(), table) ||
                    Localisation::instance().text(it.key(), table).trimmed().isEmpty())
                    missing << QStringLiteral("%1 [%2] (%3)").arg(it.key(), table, it.value());
            }
        }
        missing.sort();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }

    void tables_haveTheSameKeys()
    {
        const QStringList englishKeys = Localisation::instance().keys(QStringLiteral("en"));
        const QSet<QString> english(englishKeys.begin(), englishKeys.end());
        QVERIFY(!english.isEmpty());
        for (const QString &table : {QStringLiteral("zh-Hans"), QStringLiteral("zh-Hant")}) {
            const QStringList keys = Localisation::instance().keys(table);
            const QSet<QString> other(keys.begin(), keys.end());
            QStringList difference =
                QStringList((english - other).values()) + QStringList((other - english).values());
            difference.sort();
            QVERIFY2(difference.isEmpty(),
                     qPrintable(table + QStringLiteral(": ") + difference.join(QLatin1Char(' '))));
        }
    }
};

QTEST_GUILESS_MAIN(LocalisationKeysTest)
#include "LocalisationKeysTest.moc"

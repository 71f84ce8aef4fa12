/*
 * Scans every .cpp and .h file under the source root with regular expressions for localisation
 * keys written as literals. It then checks that each key has non-blank text in every shipped
 * table. keysIn does the matching and keysUsedInSources walks the tree and maps each key to a file
 * path for the failure message. Data rows pin down which call forms the scanner must see and which
 * it must ignore. A separate slot checks that the three tables hold the same key set.
 */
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
        // Built from QUORVANE_TEST_SOURCE_DIR. If it is unset the path is "/../src", and the
        // main.cpp check fails showing that path.
        return qEnvironmentVariable("QUORVANE_TEST_SOURCE_DIR") + QStringLiteral("/../src");
    }

    // The keys a source uses, in every form a key is written: L("k"), showAlert("m", "i"),
    // AlertText{"m", "i"} (the alert helpers), each literal also as QStringLiteral("k")
    // or QLatin1String("k").
    static QStringList keysIn(const QString &source)
    {
        // Matches a literal with or without a QStringLiteral/QLatin1String/QLatin1StringView
        // wrapper, an optional u prefix and escaped characters. It has two capture groups, of
        // which only one takes part in any match.
        static const QString literal = QStringLiteral(
            "(?:(?:QStringLiteral|QLatin1String|QLatin1StringView)\\(\\s*u?\"((?:[^\"\\\\]|\\\\.)*)\"\\s*\\)"
            "|u?\"((?:[^\"\\\\]|\\\\.)*)\")");
        // The lookbehind stops names that merely end in L, such as URL, from counting as lookups.
        static const QRegularExpression lookup(QStringLiteral(R"((?<![A-Za-z0-9_])L\(\s*)") + literal +
                                               QStringLiteral(R"(\s*\))"));
        static const QRegularExpression alert(QStringLiteral(R"((?<![A-Za-z0-9_])showAlert\(\s*)") + literal +
                                              QStringLiteral(R"(\s*,\s*)") + literal +
                                              QStringLiteral(R"(\s*\))"));
        // \w* lets a variable name sit between AlertText and its brace, as in "AlertText
        // kNetwork{".
        static const QRegularExpression alertText(
            QStringLiteral(R"((?<![A-Za-z0-9_])AlertText\s*\w*\s*\{\s*)") + literal +
            QStringLiteral(R"(\s*,\s*)") + literal + QStringLiteral(R"(\s*\})"));
        QStringList keys;
        for (const QRegularExpression *pattern : {&lookup, &alert, &alertText}) {
            for (const QRegularExpressionMatch &match : pattern->globalMatch(source)) {
                // lookup has two groups and the alert forms have four; groups that did not take
                // part report a start of -1 and are skipped. Keys come out grouped by pattern,
                // then in match order.
                for (int group = 1; group <= pattern->captureCount(); ++group) {
                    if (match.capturedStart(group) >= 0)
                        keys << match.captured(group);
                }
            }
        }
        return keys;
    }

    // key -> first file that uses it
    static QHash<QString, QString> keysUsedInSources()
    {
        QHash<QString, QString> keys;
        QDirIterator files(sourceRoot(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            // A key found in several files keeps a single path, which only serves to locate it in
            // the failure message.
            for (const QString &key : keysIn(QString::fromUtf8(file.readAll())))
                keys.insert(key, path);
        }
        return keys;
    }

private slots:
    void scanner_seesEveryCallForm_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("lookup") << R"(x = L("HelpMenu");)" << QStringList{"HelpMenu"};
        QTest::newRow("lookup, QStringLiteral")
            << R"(L(QStringLiteral("Analyze")))" << QStringList{"Analyze"};
        QTest::newRow("alert") << R"(showAlert("TipsTitle", "lang");)" << QStringList{"TipsTitle", "lang"};
        QTest::newRow("alert, QStringLiteral")
            << R"(showAlert(QStringLiteral("noservice"), QStringLiteral("noserviceString"));)"
            << QStringList{"noservice", "noserviceString"};
        QTest::newRow("alert text") << R"(const AlertText kNetwork{"Networkerror", "NetworkerrorString"};)"
                                    << QStringList{"Networkerror", "NetworkerrorString"};
        QTest::newRow("alert text, QLatin1String")
            << R"(return AlertText{QLatin1String("Requestexception"), QLatin1String("lengthformaterror")};)"
            << QStringList{"Requestexception", "lengthformaterror"};
        QTest::newRow("a name ending in L is no lookup") << R"(URL("x"))" << QStringList{};
    }
    void scanner_seesEveryCallForm()
    {
        QFETCH(QString, source);
        QFETCH(QStringList, keys);
        QCOMPARE(keysIn(source), keys);
    }

    void everyKeyUsedInTheSources_hasATextInEveryTable()
    {
        // Proves the root really is the source tree before an empty scan could pass.
        QVERIFY2(QFile::exists(sourceRoot() + QStringLiteral("/main.cpp")), qPrintable(sourceRoot()));
        const QHash<QString, QString> keys = keysUsedInSources();
        // The shell's own lookups are among them, so the scan reads the sources.
        QVERIFY(keys.contains(QStringLiteral("HelpMenu")));
        QVERIFY(keys.contains(QStringLiteral("Analyze")));
        // So are alert keys written as QStringLiteral.
        QVERIFY(keys.contains(QStringLiteral("CopysuccessfullyString")));
        // The alert helpers' keys are among them too.
        QVERIFY(keys.contains(QStringLiteral("noserviceString")));

        QStringList missing;
        for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
            for (const QString &table : Localisation::shippedLocalisations()) {
                // A missing entry and a whitespace-only text both count; each is reported as "key
                // [table] (file)".
                if (!Localisation::instance().has(it.key(), table) ||
                    Localisation::instance().text(it.key(), table).trimmed().isEmpty())
                    missing << QStringLiteral("%1 [%2] (%3)").arg(it.key(), table, it.value());
            }
        }
        // Sorted so the failure message reads the same on every run.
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
            // Keys on either side but not both, so the slot catches both extra and missing keys
            // against English.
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

/*
 * Checks how locale names map to the app's interface languages and localisation tables.
 * interfaceLanguageFor() and interfaceLanguageIndexFor() turn a localisation name into a code and
 * an index. bestLocalisation() picks a localisation from the system's ordered UI languages.
 * interfaceLanguage(), interfaceLanguageIndex() and L() follow the override set with
 * setPreferredLocalisationOverride(). Also covered are SharedValues' launch defaults and
 * Localisation's fallback to English and then to the key.
 */
#include "core/InterfaceLanguage.h"
#include "core/Localisation.h"
#include "core/SharedValues.h"

#include <QtTest>

class InterfaceLanguageTest : public QObject {
    Q_OBJECT
private slots:
    // Resets the override after each test so no test's language reaches the next.
    void cleanup() { InterfaceLanguage::setPreferredLocalisationOverride({}); }
    void localisationTable_data();
    void localisationTable();
    void bestMatchOfUiLanguages_data();
    void bestMatchOfUiLanguages();
    void functionsFollowThePreferredLocalisation();
    void launchValues();
    void lookupFallsBackToEnglishThenToTheKey();
};

void InterfaceLanguageTest::localisationTable_data()
{
    QTest::addColumn<QString>("localisation");
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("index");
    // The codes pair with indexes: "cn" is 1, "en" is 2, "hant" is 3.
    QTest::newRow("en-US") << "en-US"
                           << "en" << 2;
    QTest::newRow("en-CN") << "en-CN"
                           << "en" << 2;
    QTest::newRow("en") << "en"
                        << "en" << 2;
    // Names starting "zh-" map to "cn", including zh-Hant-CN, zh-TW and zh-HK; only exactly
    // "zh-Hant" gives "hant".
    QTest::newRow("zh-Hans") << "zh-Hans"
                             << "cn" << 1;
    QTest::newRow("zh-Hans-US") << "zh-Hans-US"
                                << "cn" << 1;
    QTest::newRow("zh-Hans-CN") << "zh-Hans-CN"
                                << "cn" << 1;
    QTest::newRow("zh-Hant-CN") << "zh-Hant-CN"
                                << "cn" << 1;
    QTest::newRow("zh-TW") << "zh-TW"
                           << "cn" << 1;
    QTest::newRow("zh-HK") << "zh-HK"
                           << "cn" << 1;
    QTest::newRow("zh-Hant") << "zh-Hant"
                             << "hant" << 3;
    // Matching is case-sensitive: lower-case "zh-hant" is unknown and falls back to English.
    QTest::newRow("zh-hant lower case") << "zh-hant"
                                        << "en" << 2;
    QTest::newRow("fr") << "fr"
                        << "en" << 2;
    QTest::newRow("ja") << "ja"
                        << "en" << 2;
    // An empty name also falls back to English.
    QTest::newRow("empty") << ""
                           << "en" << 2;
}

void InterfaceLanguageTest::localisationTable()
{
    QFETCH(QString, localisation);
    QFETCH(QString, language);
    QFETCH(int, index);
    QCOMPARE(InterfaceLanguage::interfaceLanguageFor(localisation), language);
    QCOMPARE(InterfaceLanguage::interfaceLanguageIndexFor(localisation), index);
}

void InterfaceLanguageTest::bestMatchOfUiLanguages_data()
{
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("localisation");
    // Unlike the table above, bestLocalisation sends Taiwan, Hong Kong and Hant names to zh-Hant,
    // and it accepts underscores and an encoding suffix.
    QTest::newRow("zh_TW") << QStringList{"zh_TW.UTF-8"} << "zh-Hant";
    QTest::newRow("zh-HK") << QStringList{"zh-HK"} << "zh-Hant";
    QTest::newRow("zh-Hant-TW") << QStringList{"zh-Hant-TW"} << "zh-Hant";
    QTest::newRow("zh_CN") << QStringList{"zh_CN"} << "zh-Hans";
    QTest::newRow("plain zh") << QStringList{"zh"} << "zh-Hans";
    QTest::newRow("en_GB") << QStringList{"en_GB"} << "en";
    // The first entry with a supported language wins; "fr_FR" is skipped and "zh_HK" decides.
    QTest::newRow("fr then zh_HK") << QStringList{"fr_FR", "zh_HK"} << "zh-Hant";
    // English comes before Chinese in this list, so English is chosen.
    QTest::newRow("fr then en then zh") << QStringList{"fr", "en_US", "zh_CN"} << "en";
    QTest::newRow("fr only") << QStringList{"fr", "de"} << "en";
    // The C locale and an empty list both end at "en".
    QTest::newRow("C locale") << QStringList{"C"} << "en";
    QTest::newRow("nothing") << QStringList{} << "en";
}

void InterfaceLanguageTest::bestMatchOfUiLanguages()
{
    QFETCH(QStringList, uiLanguages);
    QFETCH(QString, localisation);
    QCOMPARE(InterfaceLanguage::bestLocalisation(uiLanguages), localisation);
}

void InterfaceLanguageTest::functionsFollowThePreferredLocalisation()
{
    // A Hong Kong user is matched to the traditional tables, which answer "hant".
    InterfaceLanguage::setPreferredLocalisationOverride(InterfaceLanguage::bestLocalisation({"zh_HK"}));
    QCOMPARE(interfaceLanguage(), QStringLiteral("hant"));
    QCOMPARE(interfaceLanguageIndex(), 3);
    QCOMPARE(Localisation::currentTable(), QStringLiteral("zh-Hant"));
    InterfaceLanguage::setPreferredLocalisationOverride(QStringLiteral("zh-Hans"));
    QCOMPARE(interfaceLanguage(), QStringLiteral("cn"));
    QCOMPARE(interfaceLanguageIndex(), 1);
    // L() looks a key up in the table of the current preferred localisation.
    QCOMPARE(L("Analyze"),
             Localisation::instance().text(QStringLiteral("Analyze"), QStringLiteral("zh-Hans")));
}

void InterfaceLanguageTest::launchValues()
{
    // A freshly constructed SharedValues holds the launch values.
    SharedValues values;
    QCOMPARE(values.selectedPage(), 0);
    QVERIFY(values.importTargetIsAnalysis());
    QVERIFY(!values.listPanelMode());
    QVERIFY(!values.creativeReloadPending());
    QVERIFY(!values.ignoreNextArticleSelection());
    for (const QString &slot : {values.analysisLanguage(), values.rewriteLanguage(), values.panelLanguage()})
        QCOMPARE(slot, QStringLiteral("en"));
    QVERIFY(!values.isDarkAppearance());
    QVERIFY(values.readabilityFollowsInterface());
    QCOMPARE(values.duplicateFailureCount(), 0);
}

void InterfaceLanguageTest::lookupFallsBackToEnglishThenToTheKey()
{
    auto &tables = Localisation::instance();
    // has() confirms a zh-Hant entry exists, so the inequality below compares two real
    // translations.
    QVERIFY(tables.has(QStringLiteral("Networkerror"), QStringLiteral("zh-Hant")));
    QVERIFY(tables.text(QStringLiteral("Networkerror"), QStringLiteral("zh-Hant")) !=
            tables.text(QStringLiteral("Networkerror"), QStringLiteral("en")));
    // An unsupported language gets the English text.
    QCOMPARE(tables.text(QStringLiteral("Networkerror"), QStringLiteral("fr")),
             tables.text(QStringLiteral("Networkerror"), QStringLiteral("en")));
    // A key missing from every table comes back as the key itself.
    QCOMPARE(tables.text(QStringLiteral("noSuchKey"), QStringLiteral("zh-Hans")),
             QStringLiteral("noSuchKey"));
}

QTEST_GUILESS_MAIN(InterfaceLanguageTest)
#include "InterfaceLanguageTest.moc"

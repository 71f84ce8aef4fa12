/*
 * Checks the Appearance singleton and the AppColors helpers. An environment variable or
 * setOverride() decides dark or light for both the launch and settings checks. notifyChanged()
 * emits themeChanged, which reaches receivers in connection order. AppColors turns a dark flag
 * into a surface colour, a text colour and an image name. Because the instance is shared,
 * cleanup() removes the override after each test.
 */
#include "core/Appearance.h"

#include <QSignalSpy>
#include <QtTest>

class AppearanceTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test function, so an override set in one test cannot decide the next.
    void cleanup() { Appearance::instance().setOverride(std::nullopt); }
    void environmentOverrideDecidesBothChecks();
    void lightHasNoStyleValue();
    void changeReachesEveryRegisteredPageInOrder();
    void colourAndImageRules();
};

void AppearanceTest::environmentOverrideDecidesBothChecks()
{
    // With no override set, the variable alone decides, and appleInterfaceStyle reports the string
    // "Dark".
    qputenv("QUORVANE_APPEARANCE", "Dark");
    QVERIFY(Appearance::instance().launchCheckIsDark());
    QVERIFY(Appearance::instance().settingsCheckIsDark());
    QCOMPARE(Appearance::instance().appleInterfaceStyle().toString(), QStringLiteral("Dark"));
    qputenv("QUORVANE_APPEARANCE", "light");
    QVERIFY(!Appearance::instance().launchCheckIsDark());
    QVERIFY(!Appearance::instance().settingsCheckIsDark());
    // Removed by hand, because cleanup() only clears the override and not the environment.
    qunsetenv("QUORVANE_APPEARANCE");
}

void AppearanceTest::lightHasNoStyleValue()
{
    // A light desktop reports no "AppleInterfaceStyle" at all, which counts as light.
    Appearance::instance().setOverride(OSAppearance::light);
    // An invalid QVariant means the value is absent, which is how light is reported.
    QVERIFY(!Appearance::instance().appleInterfaceStyle().isValid());
    QVERIFY(!Appearance::instance().settingsCheckIsDark());
    QVERIFY(!Appearance::instance().effectiveAppearanceName().toLower().contains(QLatin1String("dark")));
    Appearance::instance().setOverride(OSAppearance::dark);
    QVERIFY(Appearance::instance().effectiveAppearanceName().contains(QLatin1String("Dark")));
}

void AppearanceTest::changeReachesEveryRegisteredPageInOrder()
{
    // The list page reads the flag that its editor view, registered earlier, wrote.
    bool sharedFlag = false;
    QStringList order;
    QObject editor, listPage;
    // The lambdas are bound to editor and listPage, so these connections end when those locals are
    // destroyed and the singleton never calls them after the test.
    connect(&Appearance::instance(), &Appearance::themeChanged, &editor, [&] {
        sharedFlag = Appearance::instance().settingsCheckIsDark();
        order << QStringLiteral("editor");
    });
    bool listPageDark = false;
    connect(&Appearance::instance(), &Appearance::themeChanged, &listPage, [&] {
        listPageDark = sharedFlag;
        order << QStringLiteral("list");
    });
    Appearance::instance().setOverride(OSAppearance::dark);
    // The test emits the change itself with notifyChanged() and does not rely on setOverride() to
    // do so.
    Appearance::instance().notifyChanged();
    QVERIFY(listPageDark);
    Appearance::instance().setOverride(OSAppearance::light);
    Appearance::instance().notifyChanged();
    QVERIFY(!listPageDark);
    QCOMPARE(order, (QStringList{"editor", "list", "editor", "list"}));
}

void AppearanceTest::colourAndImageRules()
{
    QCOMPARE(AppColors::surface(false), QColor(Qt::white));
    const QColor dark = AppColors::surface(true);
    // A tolerance of 0.002 covers the rounding of 8-bit channels: one step is 1/255, about 0.0039,
    // so rounding moves a value at most about 0.00196.
    QVERIFY(qAbs(dark.redF() - 0.16) < 0.002 && qAbs(dark.greenF() - 0.165) < 0.002 &&
            qAbs(dark.blueF() - 0.186) < 0.002);
    QCOMPARE(AppColors::textColor(true), QColor(Qt::white));
    QCOMPARE(AppColors::textColor(false), QColor(Qt::black));
    // In dark mode the image name gains a "_white" suffix; in light mode it is unchanged.
    QCOMPARE(AppColors::imageName(QStringLiteral("import"), true), QStringLiteral("import_white"));
    QCOMPARE(AppColors::imageName(QStringLiteral("url"), false), QStringLiteral("url"));
}

QTEST_GUILESS_MAIN(AppearanceTest)
#include "AppearanceTest.moc"

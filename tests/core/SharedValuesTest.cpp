/*
 * Drives each SharedValues property by name through Qt's meta-object system, so the data table
 * only lists a property name and a value that differs from the launch value. The test reads the
 * launch value, writes the changed value, writes it again and resets twice, counting notify
 * emissions at each step. A second test walks every property SharedValues declares and requires it
 * to be writable and to have a notify signal.
 */
#include "core/SharedValues.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

// Every shared value announces a real change once, with the new value, and nothing
// when it is set to what it already holds; reset() brings each one back and says so.
class SharedValuesTest : public QObject {
    Q_OBJECT

private slots:
    void eachValueAnnouncesItsChanges_data();
    void eachValueAnnouncesItsChanges();
    void everyValueIsAnnounced();
};

void SharedValuesTest::eachValueAnnouncesItsChanges_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QVariant>("changed");
    QTest::newRow("selected tool") << QByteArray("selectedPage") << QVariant(3);
    QTest::newRow("import target") << QByteArray("importTargetIsAnalysis") << QVariant(false);
    QTest::newRow("panel mode") << QByteArray("listPanelMode") << QVariant(true);
    QTest::newRow("creative reload") << QByteArray("creativeReloadPending") << QVariant(true);
    QTest::newRow("ignore next article") << QByteArray("ignoreNextArticleSelection") << QVariant(true);
    QTest::newRow("analysis language") << QByteArray("analysisLanguage") << QVariant(QStringLiteral("zh_chs"));
    QTest::newRow("rewrite language") << QByteArray("rewriteLanguage") << QVariant(QStringLiteral("zh_cht"));
    QTest::newRow("panel language") << QByteArray("panelLanguage") << QVariant(QStringLiteral("other"));
    QTest::newRow("dark appearance") << QByteArray("isDarkAppearance") << QVariant(true);
    QTest::newRow("summarizing") << QByteArray("isSummarizing") << QVariant(true);
    QTest::newRow("readability follows interface")
        << QByteArray("readabilityFollowsInterface") << QVariant(false);
    QTest::newRow("duplicate checking") << QByteArray("isDuplicateChecking") << QVariant(true);
    QTest::newRow("duplicate failures") << QByteArray("duplicateFailureCount") << QVariant(qint64(2));
    QTest::newRow("article title") << QByteArray("currentArticleTitle") << QVariant(QStringLiteral("Headlines"));
    QTest::newRow("article address")
        << QByteArray("currentArticleUrl") << QVariant(QStringLiteral("http://127.0.0.1:1/a.html"));
}

void SharedValuesTest::eachValueAnnouncesItsChanges()
{
    QFETCH(QByteArray, name);
    QFETCH(QVariant, changed);
    SharedValues values;
    // An unknown name gives index -1 and an invalid property, which QVERIFY2 reports by name.
    const QMetaProperty property = values.metaObject()->property(values.metaObject()->indexOfProperty(name));
    QVERIFY2(property.isValid() && property.hasNotifySignal(), name.constData());
    const QVariant launch = property.read(&values);
    QVERIFY(launch != changed);
    // The spy is attached through the property's notify QMetaMethod, so no signal name needs to be
    // written out.
    QSignalSpy announced(&values, property.notifySignal());

    QVERIFY(property.write(&values, changed));
    QCOMPARE(property.read(&values), changed);
    QCOMPARE(announced.size(), 1);
    // The signal's first argument carries the new value.
    QCOMPARE(announced.first().first(), changed);

    // The same value again moves nothing.
    QVERIFY(property.write(&values, changed));
    QCOMPARE(announced.size(), 1);

    // reset() must restore the launch value and announce it exactly once.
    values.reset();
    QCOMPARE(property.read(&values), launch);
    QCOMPARE(announced.size(), 2);
    QCOMPARE(announced.last().first(), launch);

    // A reset at the launch values is silent.
    values.reset();
    QCOMPARE(announced.size(), 2);
}

void SharedValuesTest::everyValueIsAnnounced()
{
    // A value added without a change signal would let its readers miss a change.
    const QMetaObject &meta = SharedValues::staticMetaObject;
    // Starting at propertyOffset() skips the properties inherited from QObject and checks only
    // those SharedValues declares.
    for (int index = meta.propertyOffset(); index < meta.propertyCount(); ++index) {
        const QMetaProperty property = meta.property(index);
        QVERIFY2(property.hasNotifySignal() && property.isWritable(), property.name());
    }
}

QTEST_GUILESS_MAIN(SharedValuesTest)
#include "SharedValuesTest.moc"

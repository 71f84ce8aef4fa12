/*
 * Checks the library's fixed rules, one static LibraryRules function per slot, against literal
 * expectations: the category chosen for a language code, the app parameters appended to article
 * and template addresses, how a resource path reduces to a file name, how a fraction becomes a
 * percent title, and how a picture address is resolved on the content site. Each data-driven slot
 * pairs a _data table with a slot that fetches each row by column name and compares one call's
 * result.
 */
#include "library/LibraryRules.h"

#include <QTest>

// The library's fixed rules, each a table of the cases that tell them apart.
class LibraryRulesTest : public QObject {
    Q_OBJECT

private slots:
    void articleCategory()
    {
        // "cn" and "hant" each get their own category, while any other code, here "en" and "fr",
        // falls to one shared value.
        QCOMPARE(LibraryRules::articleCategory(QStringLiteral("cn")), 93593);
        QCOMPARE(LibraryRules::articleCategory(QStringLiteral("hant")), 93596);
        QCOMPARE(LibraryRules::articleCategory(QStringLiteral("en")), 93594);
        QCOMPARE(LibraryRules::articleCategory(QStringLiteral("fr")), 93594);
    }

    void addresses()
    {
        // The parameters follow an existing query with "&". Article addresses carry version=1.0
        // and cp=zh, while template pages carry version=1 and io=us.
        QCOMPARE(LibraryRules::articleAddress(QStringLiteral("http://h/article?lang=en&slug=a")),
                 QStringLiteral("http://h/article?lang=en&slug=a&app=mac&sp=pro&version=1.0&cp=zh"));
        QCOMPARE(LibraryRules::templatePageAddress(QStringLiteral("http://h/template?slug=a")),
                 QStringLiteral("http://h/template?slug=a&app=mac&sp=pro&version=1&io=us"));
        // With no query in the address, the template parameters open one with "?".
        QCOMPARE(LibraryRules::templatePageAddress(QStringLiteral("http://h/templates/a")),
                 QStringLiteral("http://h/templates/a?app=mac&sp=pro&version=1&io=us"));
    }

    void fileNameOf_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QString>("name");
        QTest::newRow("three pieces") << "2019/03/deck.pptx"
                                      << "deck.pptx";
        // Empty pieces between slashes and a trailing slash are skipped, so the name is the last
        // non-empty piece.
        QTest::newRow("leading and doubled slashes") << "//a//b.ppt/"
                                                     << "b.ppt";
        QTest::newRow("plain") << "b.ppt"
                               << "b.ppt";
        // An input of only slashes, or no input at all, gives an empty name rather than a failure.
        QTest::newRow("no piece") << "///"
                                  << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void fileNameOf()
    {
        QFETCH(QString, resource);
        QFETCH(QString, name);
        QCOMPARE(LibraryRules::fileNameOf(resource), name);
    }

    void percentTitle_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QString>("title");
        QTest::newRow("start") << 0.0 << "0.0%";
        // One decimal, rounded: 0.4567 is 45.67 percent, which shows as 45.7%.
        QTest::newRow("rounded") << 0.4567 << "45.7%";
        // 0.99949 is 99.949 percent, which rounds down to 99.9%, so 100.0% needs the whole file.
        QTest::newRow("almost") << 0.99949 << "99.9%";
        QTest::newRow("whole") << 1.0 << "100.0%";
    }
    void percentTitle()
    {
        QFETCH(double, fraction);
        QFETCH(QString, title);
        QCOMPARE(LibraryRules::percentTitle(fraction), title);
    }

    void pictureAddress()
    {
        const QUrl site(QStringLiteral("http://127.0.0.1:8899"));
        // Both no address (nullopt) and an empty address fall back to the same fixed default path
        // on the given site.
        QCOMPARE(LibraryRules::pictureAddress(std::nullopt, site).toString(),
                 QStringLiteral("http://127.0.0.1:8899/wp-content/uploads/2019/03/201903192.001.jpeg"));
        QCOMPARE(LibraryRules::pictureAddress(QString(), site).path(),
                 QStringLiteral("/wp-content/uploads/2019/03/201903192.001.jpeg"));
        // Spaces and non-ASCII letters are escaped; the address keeps its query.
        QCOMPARE(LibraryRules::pictureAddress(QString::fromUtf8("http://h/p/模 1.png?x=1"), site).toEncoded(),
                 QByteArray("http://h/p/%E6%A8%A1%201.png?x=1"));
    }
};

// No widgets are involved, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(LibraryRulesTest)
#include "LibraryRulesTest.moc"

/*
 * Checks Mnemonic's label building and OutlineButton's Alt-key shortcut. Mnemonic::label() puts
 * '&' before the first letter that matches the key, ignoring case. When no letter matches, it
 * appends the key in upper case as "(&K)", and literal ampersands are always doubled. shown()
 * strips the markers back to the displayed text. The button test checks that the mnemonic survives
 * text changes and fires only while the button is visible.
 */
#include "core/Mnemonic.h"
#include "core/OutlineButton.h"

#include <QSignalSpy>
#include <QTest>

class MnemonicTest : public QObject {
    Q_OBJECT

private slots:
    void label_marksTheKeyOrAppendsIt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("key");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shown");
        QTest::newRow("first letter") << "Synonyms" << QChar('S') << "&Synonyms"
                                      << "Synonyms";
        QTest::newRow("inside, any case") << "AI Rewrite" << QChar('r') << "AI &Rewrite"
                                          << "AI Rewrite";
        QTest::newRow("later letter") << "Duplicate" << QChar('A') << "Duplic&ate"
                                      << "Duplicate";
        QTest::newRow("simplified Chinese") << "同义词" << QChar('S') << "同义词(&S)"
                                            << "同义词(S)";
        QTest::newRow("traditional Chinese, lower-case key") << "洞察分析" << QChar('a') << "洞察分析(&A)"
                                                             << "洞察分析(A)";
        // Worked example: "Q" stays, the literal "&" becomes "&&", then the matching "A" becomes
        // "&A", giving "Q&&&A".
        QTest::newRow("a literal ampersand stays") << "Q&A" << QChar('A') << "Q&&&A"
                                                   << "Q&A";
        QTest::newRow("no letter, ampersand") << "R&D" << QChar('X') << "R&&D(&X)"
                                              << "R&D(X)";
        // Empty text gives an empty label, with no appended marker.
        QTest::newRow("empty") << "" << QChar('A') << ""
                               << "";
    }
    void label_marksTheKeyOrAppendsIt()
    {
        QFETCH(QString, text);
        QFETCH(QChar, key);
        QFETCH(QString, label);
        QFETCH(QString, shown);
        QCOMPARE(Mnemonic::label(text, key), label);
        QCOMPARE(Mnemonic::shown(label), shown);
        // Every non-empty label yields a key that Qt's own mnemonic parsing can find.
        QCOMPARE(QKeySequence::mnemonic(label).isEmpty(), label.isEmpty());
    }

    // The title may change at run time (loading indicators, tool switches): the key stays, and
    // it works only while the button shows.
    void button_clicksOnAltKeyWhileItShows()
    {
        QWidget window;
        auto *button = new OutlineButton(&window);
        button->setText(QStringLiteral("Generate title"));
        button->setMnemonic(QLatin1Char('G'));
        // Measured with the English title, so the round trip below can be compared against it.
        const int widthBefore = button->sizeHint().width();
        // Switching to Chinese and back must leave the label as before, so the width matches.
        button->setText(QStringLiteral("生成标题"));
        button->setText(QStringLiteral("Generate title"));
        QCOMPARE(button->sizeHint().width(), widthBefore);
        QSignalSpy clicks(button, &QAbstractButton::clicked);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Alt-G sent to the window clicks the button and gives it focus.
        QTest::keyClick(&window, Qt::Key_G, Qt::AltModifier);
        QTRY_COMPARE(clicks.size(), 1);
        QVERIFY(button->hasFocus());
        button->hide();
        QTest::keyClick(&window, Qt::Key_G, Qt::AltModifier);
        QTest::qWait(300); // animateClick's delay
        // Still one click: a hidden button does not answer its mnemonic.
        QCOMPARE(clicks.size(), 1);
    }
};

QTEST_MAIN(MnemonicTest)
#include "MnemonicTest.moc"

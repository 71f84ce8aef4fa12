/*
 * Checks AfterFirstPaint, which defers work while it is held. run() executes work at once when
 * nothing holds; otherwise it queues the work with a context object. releaseWhenPainted() releases
 * the queue only after that widget has actually painted, then runs the queued work in order and
 * skips work whose context is gone.
 */
#include "core/AfterFirstPaint.h"

#include <QTest>
#include <QWidget>

#include <memory>

class AfterFirstPaintTest : public QObject {
    Q_OBJECT

private slots:
    void withNothingHeld_workRunsAtOnce()
    {
        QObject context;
        QStringList ran;
        AfterFirstPaint::run(&context, [&] { ran << "first"; });
        QCOMPARE(ran, QStringList{"first"});
        QVERIFY(!AfterFirstPaint::isHolding());
    }

    void heldWork_runsInOrderAfterThePaint_andSkipsGoneContexts()
    {
        // Holding is global state, so the test ends with isHolding() false again and leaves no
        // hold behind.
        AfterFirstPaint::hold();
        QVERIFY(AfterFirstPaint::isHolding());

        QObject context;
        auto gone = std::make_unique<QObject>();
        QStringList ran;
        AfterFirstPaint::run(&context, [&] {
            ran << "first";
            // Work made by held work, once released, runs at once.
            AfterFirstPaint::run(&context, [&] { ran << "nested"; });
        });
        AfterFirstPaint::run(gone.get(), [&] { ran << "gone"; });
        AfterFirstPaint::run(&context, [&] { ran << "second"; });
        // The context is destroyed before the release, so its queued work must be skipped, not run
        // on a dangling object.
        gone.reset();
        // Processing events alone must not release held work.
        QCoreApplication::processEvents();
        QVERIFY(ran.isEmpty());

        QWidget window;
        window.resize(200, 100);
        AfterFirstPaint::releaseWhenPainted(&window);
        QCoreApplication::processEvents();
        QVERIFY(ran.isEmpty()); // not shown, not painted
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(ran, (QStringList{"first", "nested", "second"}));
        QVERIFY(!AfterFirstPaint::isHolding());

        // Once released, run() is immediate again, so "later" is last right after the call.
        AfterFirstPaint::run(&context, [&] { ran << "later"; });
        QCOMPARE(ran.last(), QStringLiteral("later"));
    }
};

QTEST_MAIN(AfterFirstPaintTest)
#include "AfterFirstPaintTest.moc"

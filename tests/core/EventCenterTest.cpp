/*
 * Checks EventCenter, a process-wide singleton that delivers named events synchronously. observe()
 * registers a handler under an exact name, tied to a QObject. post() calls each live observer of
 * that name in registration order before it returns, passing the sender and payload in an
 * AppEvent. Nested posts finish inside the handler that made them, observers destroyed before or
 * during a post are skipped, and observers added during a post wait for the next one.
 */
#include "core/AppEvents.h"
#include "core/EventCenter.h"

#include <QtTest>

class EventCenterTest : public QObject {
    Q_OBJECT
private slots:
    void deliversInRegistrationOrderBeforePostReturns();
    void nestedPostsCompleteBeforeTheNextHandler();
    void namesAreExactAndCaseSensitive();
    void destroyedObserversAreNotCalled();
    void observerAddedDuringDeliveryWaitsForTheNextPost();
    void payloadAndSenderReachTheHandler();
};

void EventCenterTest::deliversInRegistrationOrderBeforePostReturns()
{
    QObject a, b, c;
    QStringList log;
    auto &centre = EventCenter::instance();
    centre.observe(AppEvents::listcancel, &a, [&](const AppEvent &) { log << QStringLiteral("a"); });
    centre.observe(AppEvents::listcancel, &b, [&](const AppEvent &) { log << QStringLiteral("b"); });
    // An observer of another name sits between the others to show that filtering by name keeps the
    // order of the rest.
    centre.observe(AppEvents::dissVC, &c, [&](const AppEvent &) { log << QStringLiteral("other"); });
    centre.observe(AppEvents::listcancel, &c, [&](const AppEvent &) { log << QStringLiteral("c"); });
    // Delivery is synchronous, so the log is complete as soon as post() returns.
    centre.post(AppEvents::listcancel);
    QCOMPARE(log, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
}

void EventCenterTest::nestedPostsCompleteBeforeTheNextHandler()
{
    // The list page answers "hideLoadInicator" by posting "hideDuplicate" then
    // "hideSummary"; a later observer of "hideLoadInicator" sees them already done.
    QObject list, panel, later;
    QStringList log;
    auto &centre = EventCenter::instance();
    centre.observe(AppEvents::hideLoadIndicator, &list, [&](const AppEvent &) {
        log << QStringLiteral("list");
        // These nested posts are delivered in full before post() moves on to the next observer of
        // the outer event.
        EventCenter::instance().post(AppEvents::hideDuplicate);
        EventCenter::instance().post(AppEvents::hideSummary);
    });
    centre.observe(AppEvents::hideDuplicate, &panel, [&](const AppEvent &) { log << QStringLiteral("dup"); });
    centre.observe(AppEvents::hideSummary, &panel, [&](const AppEvent &) { log << QStringLiteral("sum"); });
    // Registered last, so it runs only after both nested events have been handled.
    centre.observe(AppEvents::hideLoadIndicator, &later, [&](const AppEvent &) { log << QStringLiteral("url"); });
    centre.post(AppEvents::hideLoadIndicator);
    QCOMPARE(log, (QStringList{QStringLiteral("list"), QStringLiteral("dup"), QStringLiteral("sum"),
                               QStringLiteral("url")}));
}

void EventCenterTest::namesAreExactAndCaseSensitive()
{
    QObject page;
    int calls = 0;
    EventCenter::instance().observe(AppEvents::cancelDownload, &page, [&](const AppEvent &) { ++calls; });
    // The observed name is exactly "cancelDownlaod", so other spellings, a different case or a
    // trailing space all miss.
    for (const char *other : {"cancelDownload", "CancelDownlaod", "canceldownlaod", "cancelDownlaod "})
        EventCenter::instance().post(QString::fromLatin1(other));
    QCOMPARE(calls, 0);
    EventCenter::instance().post(QStringLiteral("cancelDownlaod"));
    QCOMPARE(calls, 1);
}

void EventCenterTest::destroyedObserversAreNotCalled()
{
    int calls = 0;
    {
        // Destroyed at the end of this block, before the post, so its handler must not run.
        QObject page;
        EventCenter::instance().observe(AppEvents::closeWindow, &page, [&](const AppEvent &) { ++calls; });
    }
    EventCenter::instance().post(AppEvents::closeWindow);
    QCOMPARE(calls, 0);

    // An observer destroyed by an earlier handler of the same post is skipped too.
    QObject first;
    // Created on the heap so the first handler can delete it partway through the same post.
    auto *second = new QObject;
    EventCenter::instance().observe(AppEvents::closeWindow, &first, [&](const AppEvent &) { delete second; });
    EventCenter::instance().observe(AppEvents::closeWindow, second, [&](const AppEvent &) { ++calls; });
    EventCenter::instance().post(AppEvents::closeWindow);
    QCOMPARE(calls, 0);
}

void EventCenterTest::observerAddedDuringDeliveryWaitsForTheNextPost()
{
    QObject page, added;
    int addedCalls = 0;
    EventCenter::instance().observe(AppEvents::loadTable, &page, [&](const AppEvent &) {
        // Added while loadTable is being delivered, so it is not called in that same delivery.
        EventCenter::instance().observe(AppEvents::loadTable, &added, [&](const AppEvent &) { ++addedCalls; });
    });
    EventCenter::instance().post(AppEvents::loadTable);
    QCOMPARE(addedCalls, 0);
    EventCenter::instance().post(AppEvents::loadTable);
    QCOMPARE(addedCalls, 1);
}

void EventCenterTest::payloadAndSenderReachTheHandler()
{
    QObject panel, listPage;
    AppEvent seen;
    EventCenter::instance().observe(AppEvents::requestSummary, &panel, [&](const AppEvent &e) { seen = e; });
    // Non-Latin text, quotes and a newline check that the payload passes through unaltered.
    const QString text = QStringLiteral("营销文案 with \"quotes\"\n");
    // contentPayload() wraps the text, and AppEvent::content() reads it back on the handler side.
    EventCenter::instance().post(AppEvents::requestSummary, &listPage, contentPayload(text));
    QCOMPARE(seen.name, AppEvents::requestSummary);
    QCOMPARE(seen.sender, &listPage);
    QCOMPARE(seen.content(), text);
}

QTEST_GUILESS_MAIN(EventCenterTest)
#include "EventCenterTest.moc"

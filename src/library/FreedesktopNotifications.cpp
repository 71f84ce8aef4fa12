/*
 * Posts a desktop notification to the session bus's notification service and calls `undelivered`
 * when it cannot. Whether the service is there is checked synchronously first. The Notify call
 * itself runs asynchronously, and its watcher reports an error or timeout, then deletes itself.
 */
#include "library/FreedesktopNotifications.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

void FreedesktopNotifications::deliver(const QString &title, const QString &body, Undelivered undelivered)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString name = QLatin1String(service);
    // Each of these failures hands the message back at once, before deliver returns. The
    // registration query waits for the bus to answer.
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(name).value()) {
        if (undelivered)
            undelivered();
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(name, QStringLiteral("/org/freedesktop/Notifications"),
                                                       name, QStringLiteral("Notify"));
    // Arguments in Notify's order: application name, replaced id 0 for a new notification, no
    // icon, summary, body, no actions, no hints, and -1 to leave the display time to the server.
    call << QCoreApplication::applicationName() << uint(0) << QString() << title << body << QStringList()
         << QVariantMap() << int(-1);
    // The call times out after 5000 ms, and a timeout arrives as an error. So `undelivered` runs
    // at most once on either path.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [undelivered](QDBusPendingCallWatcher *finished) {
                         if (finished->isError() && undelivered)
                             undelivered();
                         finished->deleteLater();
                     });
}

#pragma once

#include <QString>

#include <functional>

// Desktop notifications. The app delivers them through the freedesktop notification
// service; tests install a recorder.
class UserNotifications {
public:
    // Runs when no notification service took the message, so the page can show it itself.
    using Undelivered = std::function<void()>;

    virtual ~UserNotifications() = default;
    virtual void deliver(const QString &title, const QString &body, Undelivered undelivered) = 0;

    // The notifications in use; never null (the freedesktop service until one is installed).
    static UserNotifications &current();
    // Installs `notifications` (not owned); nullptr restores the freedesktop service.
    static void install(UserNotifications *notifications);
};

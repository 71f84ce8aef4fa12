/*
 * Keeps one process-wide pointer to installed notifications; current() returns it when set,
 * otherwise a FreedesktopNotifications built on first use.
 */
#include "library/UserNotifications.h"

#include "library/FreedesktopNotifications.h"

namespace {
UserNotifications *&installed()
{
    static UserNotifications *notifications = nullptr;
    return notifications;
}
} // namespace

UserNotifications &UserNotifications::current()
{
    static FreedesktopNotifications desktop;
    return installed() ? *installed() : desktop;
}

void UserNotifications::install(UserNotifications *notifications)
{
    installed() = notifications;
}

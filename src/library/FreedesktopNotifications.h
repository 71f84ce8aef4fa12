#pragma once

#include "library/UserNotifications.h"

// org.freedesktop.Notifications on the session bus. Without a session bus or a
// notification service the message is handed back as undelivered.
class FreedesktopNotifications final : public UserNotifications {
public:
    void deliver(const QString &title, const QString &body, Undelivered undelivered) override;

    static constexpr const char *service = "org.freedesktop.Notifications";
};

#pragma once

#include "library/UserNotifications.h"

#include <QString>
#include <QStringList>

// Records desktop notifications ("title / body") instead of sending them; installed for
// its lifetime.
class NotificationRecorder final : public UserNotifications {
public:
    NotificationRecorder() { UserNotifications::install(this); }
    ~NotificationRecorder() override { UserNotifications::install(nullptr); }
    Q_DISABLE_COPY(NotificationRecorder)

    void deliver(const QString &title, const QString &body, Undelivered) override
    {
        messages << title + QStringLiteral(" / ") + body;
    }

    QStringList messages;
};

#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <vector>

// A named application event: the sender is optional, the payload carries at most
// the text under AppEvents::contentKey.
struct AppEvent {
    QString name;
    QObject *sender = nullptr;
    QVariantMap payload;

    QString content() const;
};

// The application's event centre. Delivery is synchronous, on the calling (main)
// thread, in registration order; handlers may post further events.
class EventCenter final {
public:
    using Handler = std::function<void(const AppEvent &)>;

    static EventCenter &instance();

    void post(const QString &name, QObject *sender = nullptr, const QVariantMap &payload = {});
    // The observation ends when `context` is destroyed, so a page that goes away
    // is never called again.
    void observe(const QString &name, QObject *context, Handler handler);

private:
    EventCenter() = default;
    Q_DISABLE_COPY(EventCenter)

    struct Observation {
        quint64 id;
        QString name;
        QPointer<QObject> context;
        Handler handler;
    };
    std::vector<Observation> m_observations;
    quint64 m_nextId = 1;
};

// Shorthand for posting with a "content" payload.
QVariantMap contentPayload(const QString &text);

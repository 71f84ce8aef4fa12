/*
 * Keeps a list of named observations and delivers posts to them synchronously. Each observation
 * has an id, and destroying its context erases it, so a delivery in progress finds only those
 * still alive.
 */
#include "core/EventCenter.h"

#include "core/AppEvents.h"

QString AppEvent::content() const
{
    return payload.value(AppEvents::contentKey).toString();
}

QVariantMap contentPayload(const QString &text)
{
    return {{AppEvents::contentKey, text}};
}

EventCenter &EventCenter::instance()
{
    static EventCenter centre;
    return centre;
}

void EventCenter::post(const QString &name, QObject *sender, const QVariantMap &payload)
{
    const AppEvent event{name, sender, payload};
    // Handlers may observe or post while we deliver: iterate over the ids present
    // now and look each one up again, so the vector may change underneath.
    std::vector<quint64> ids;
    for (const Observation &o : m_observations) {
        if (o.name == name)
            ids.push_back(o.id);
    }
    for (quint64 id : ids) {
        Handler handler;
        for (const Observation &o : m_observations) {
            // If a handler removed this observation or its context is gone, handler stays empty
            // and the id is skipped; observations added during delivery are not called for this
            // post.
            if (o.id == id && o.context) {
                handler = o.handler;
                break;
            }
        }
        if (handler)
            handler(event);
    }
}

void EventCenter::observe(const QString &name, QObject *context, Handler handler)
{
    Q_ASSERT(context);
    // Ids start at 1 and only grow, so an erased id is never handed out again.
    const quint64 id = m_nextId++;
    m_observations.push_back({id, name, QPointer<QObject>(context), std::move(handler)});
    QObject::connect(context, &QObject::destroyed, context, [this, id] {
        std::erase_if(m_observations, [id](const Observation &o) { return o.id == id; });
    });
}

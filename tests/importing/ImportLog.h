/*
 * Lets the import tests assert what was posted and alerted, in what order, by which sender and
 * with which payload.
 */
#pragma once

#include "core/Alerts.h"
#include "core/AppEvents.h"
#include "core/EventCenter.h"

#include <QObject>
#include <QStringList>

// One ordered record of the import events and the alerts: "event:closeWindow",
// "alert:fileerror/fileerrorString". Installs itself as the alerts while it lives.
class ImportLog final : public QObject, public Alerts {
public:
    ImportLog()
    {
        for (const QString &name : {AppEvents::loadIndicator, AppEvents::hideLoadIndicator,
                                    AppEvents::closeWindow, AppEvents::homeFileImport, AppEvents::fileimport,
                                    AppEvents::homeUrlimport, AppEvents::urlimport}) {
            // Each event appends to all three lists at once, so senders and payloads line up with
            // event entries; alerts add only to entries, so the indexes stop matching once an
            // alert is logged.
            EventCenter::instance().observe(name, this, [this](const AppEvent &event) {
                entries.append(QStringLiteral("event:") + event.name);
                senders.append(event.sender);
                payloads.append(event.payload);
            });
        }
        Alerts::install(this);
    }
    // Installs null when destroyed, so this log is no longer the installed alerts.
    ~ImportLog() override { Alerts::install(nullptr); }

    void showAlert(const QString &messageKey, const QString &informativeKey) override
    {
        entries.append(QStringLiteral("alert:%1/%2").arg(messageKey, informativeKey));
    }

    QStringList entries;
    QList<QObject *> senders;
    QList<QVariantMap> payloads;
};

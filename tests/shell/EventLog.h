#pragma once

#include "core/AppEvents.h"
#include "core/EventCenter.h"

#include <QObject>
#include <QStringList>

// Records the names of the given application events in posting order.
class EventLog final : public QObject {
public:
    explicit EventLog(const QStringList &names)
    {
        for (const QString &name : names)
            EventCenter::instance().observe(name, this,
                                            [this](const AppEvent &event) { posted.append(event.name); });
    }

    // Every event a sidebar change may post, and the panels' hide events.
    static QStringList navigationEvents()
    {
        return {AppEvents::closeLoadView,    AppEvents::dissVC,           AppEvents::deselectTable,
                AppEvents::listcancel,       AppEvents::hideLoadIndicator, AppEvents::loadTable,
                AppEvents::configCopyButton, AppEvents::hideDuplicate,    AppEvents::hideSummary,
                AppEvents::loadIndicator,     AppEvents::closeWindow,      AppEvents::cancelDownload};
    }

    QStringList posted;
};

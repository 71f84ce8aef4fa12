/*
 * Routes every standard alert to the last installed Alerts object, or to a logger that writes both
 * localised texts as one warning line.
 */
#include "core/Alerts.h"

#include "core/Localisation.h"

#include <QDebug>

namespace {
class LoggingAlerts final : public Alerts {
public:
    void showAlert(const QString &messageKey, const QString &informativeKey) override
    {
        qWarning().noquote() << L(messageKey) << '-' << L(informativeKey);
    }
};

Alerts *&installed()
{
    static Alerts *alerts = nullptr;
    return alerts;
}
} // namespace

Alerts &Alerts::current()
{
    static LoggingAlerts fallback;
    return installed() ? *installed() : fallback;
}

void Alerts::install(Alerts *alerts)
{
    installed() = alerts;
}

void showAlert(const QString &messageKey, const QString &informativeKey)
{
    Alerts::current().showAlert(messageKey, informativeKey);
}

void showAlert(const AlertText &alert)
{
    // Only the message key decides emptiness, so an alert that has only an informative key is
    // dropped.
    if (!alert.isEmpty())
        showAlert(alert.messageKey, alert.informativeKey);
}

#pragma once

#include "core/Alerts.h"

// The application's standard alert: a modal message box with the localised message
// and informative texts and one "OK" button.
class MessageBoxAlerts final : public Alerts {
public:
    void showAlert(const QString &messageKey, const QString &informativeKey) override;
};

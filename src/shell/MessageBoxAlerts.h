#pragma once

#include "core/Alerts.h"

class QMessageBox;

// The application's standard alert: a modal message box with the localised message
// and informative texts and one "OK" button, in the current appearance.
class MessageBoxAlerts final : public Alerts {
public:
    void showAlert(const QString &messageKey, const QString &informativeKey) override;

    // Fills `box` as showAlert shows it: texts, button, appearance, and labels wide
    // enough that a sentence stays on one line up to maxLineWidth.
    static void prepare(QMessageBox &box, const QString &messageKey, const QString &informativeKey);
    static constexpr int maxLineWidth = 460;
};

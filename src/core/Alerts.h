#pragma once

#include <QString>

// The standard modal alert: a message key, an informative key and the single
// button "OK". The app installs a message box; tests install a recorder.
class Alerts {
public:
    virtual ~Alerts() = default;
    virtual void showAlert(const QString &messageKey, const QString &informativeKey) = 0;

    // The alerts in use; never null (a logging fallback until one is installed).
    static Alerts &current();
    // Installs `alerts` (not owned); nullptr restores the fallback.
    static void install(Alerts *alerts);
};

// The keys of one standard alert; empty keys mean "show nothing".
struct AlertText {
    QString messageKey;
    QString informativeKey;

    bool isEmpty() const { return messageKey.isEmpty(); }
};

// Shows the standard alert through the installed Alerts.
void showAlert(const QString &messageKey, const QString &informativeKey);
// Shows `alert` unless it is empty.
void showAlert(const AlertText &alert);

#pragma once

#include <QColor>
#include <QDBusVariant>
#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>

enum class OSAppearance { light = 0, dark = 1 };

inline const QString kAppleInterfaceThemeChangedNotification =
    QStringLiteral("AppleInterfaceThemeChangedNotification");
inline const QString kAppleInterfaceStyle = QStringLiteral("AppleInterfaceStyle");
inline const QString kAppleInterfaceStyleSwitchesAutomatically =
    QStringLiteral("AppleInterfaceStyleSwitchesAutomatically");

// Where the desktop's light or dark setting comes from: QUORVANE_APPEARANCE
// (dark|light) first, then the XDG desktop portal's colour scheme (1 = dark), then
// the GTK theme name, then the palette. Emits themeChanged() when the portal
// reports a change (the "AppleInterfaceThemeChangedNotification" of the pages);
// pages connect in registration order and are delivered in that order.
class Appearance final : public QObject {
    Q_OBJECT
public:
    static Appearance &instance();

    // The "AppleInterfaceStyle" value: "Dark" when the desktop is dark, no value
    // (an invalid QVariant) otherwise.
    QVariant appleInterfaceStyle() const;
    // Name of the application's effective appearance ("DarkAqua"-like: "Dark" or "Light").
    QString effectiveAppearanceName() const;

    // Settings check: "AppleInterfaceStyle" is a string containing "dark".
    bool settingsCheckIsDark() const;
    // Launch check: the effective appearance name contains "dark".
    bool launchCheckIsDark() const;

    // The same checks, kept as the process-wide dark flag that views read when they
    // paint later. Appearance is the only writer of that flag.
    bool recordSettingsCheck();
    bool recordLaunchCheck();

    // Forces the appearance (tests, and the environment override); nullopt follows the desktop.
    void setOverride(std::optional<OSAppearance> appearance);
    // Delivers the change notification to every registered page.
    void notifyChanged();

    // Begins listening to the portal (once; harmless without a session bus).
    void watchDesktop();

signals:
    void themeChanged();

private slots:
    void portalSettingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    Appearance();
    bool desktopIsDark() const;

    std::optional<OSAppearance> m_override;
    mutable std::optional<bool> m_portalDark; // last value read from the portal
    bool m_watching = false;
};

// Shared colour and image rules.
namespace AppColors {
QColor calibrated(double r, double g, double b);
QColor surface(bool dark);                         // panels, bars, text views, secondary buttons
QColor textColor(bool dark);                       // text in text views
QColor accent();                                   // run buttons, outlines on the list and analysis pages
QColor accentSidebar();                            // the URL page and the sidebar
QString imageName(const QString &name, bool dark); // "import" / "import_white"
} // namespace AppColors

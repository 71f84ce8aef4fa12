/*
 * Decides whether the desktop is dark and reports portal changes as themeChanged. desktopIsDark
 * walks a fixed chain: the in-process override, then QUORVANE_APPEARANCE, then a cached D-Bus read
 * of the portal's colour scheme, then GTK_THEME, then the application palette. The two check
 * methods turn that answer into the style value and appearance name and test those strings for
 * "dark"; the record methods also store the result in SharedValues. watchDesktop subscribes once
 * to SettingChanged, whose slot refreshes the cached portal value before notifying.
 */
#include "core/Appearance.h"

#include "core/SharedValues.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QPalette>

namespace {
const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");

// The portal wraps values in one or two variants depending on its version.
uint unwrapUInt(QVariant value)
{
    // Loops until the value is no longer itself a QDBusVariant, so one or two wrappers both end at
    // the plain number.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value.toUInt();
}

std::optional<OSAppearance> environmentOverride()
{
    // Only the exact words dark and light count, after trimming and lowercasing; anything else,
    // including an unset variable, defers to the desktop.
    const QString value = qEnvironmentVariable("QUORVANE_APPEARANCE").trimmed().toLower();
    if (value == QLatin1String("dark"))
        return OSAppearance::dark;
    if (value == QLatin1String("light"))
        return OSAppearance::light;
    return std::nullopt;
}
} // namespace

Appearance &Appearance::instance()
{
    static Appearance appearance;
    return appearance;
}

Appearance::Appearance() = default;

void Appearance::setOverride(std::optional<OSAppearance> appearance)
{
    m_override = appearance;
}

void Appearance::notifyChanged()
{
    emit themeChanged();
}

bool Appearance::desktopIsDark() const
{
    if (m_override)
        return *m_override == OSAppearance::dark;
    if (const auto fromEnvironment = environmentOverride())
        return *fromEnvironment == OSAppearance::dark;
    // After one usable reply the cached value is reused, and only SettingChanged updates it; a
    // failed or empty reply leaves it unset, so the next call asks again. Any value other than 1
    // reads as light.
    if (!m_portalDark) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (bus.isConnected()) {
            QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kPortalInterface,
                                                               QStringLiteral("Read"));
            call << kAppearanceGroup << kColorScheme;
            // The blocking call waits at most 500 ms, so an unresponsive portal can delay each
            // attempt by that much.
            const QDBusMessage reply = bus.call(call, QDBus::Block, 500);
            if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
                m_portalDark = unwrapUInt(reply.arguments().constFirst()) == 1;
        }
    }
    if (m_portalDark)
        return *m_portalDark;
    const QString gtkTheme = qEnvironmentVariable("GTK_THEME");
    if (!gtkTheme.isEmpty())
        return gtkTheme.contains(QLatin1String("dark"), Qt::CaseInsensitive);
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        const QPalette palette = QGuiApplication::palette();
        // A dark palette has a window colour darker than its text, e.g. lightness 40 against 230
        // gives dark.
        return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
    }
    // Without a GUI application there is no palette to read, so the answer is light.
    return false;
}

QVariant Appearance::appleInterfaceStyle() const
{
    return desktopIsDark() ? QVariant(QStringLiteral("Dark")) : QVariant();
}

QString Appearance::effectiveAppearanceName() const
{
    return desktopIsDark() ? QStringLiteral("NSAppearanceNameDarkAqua")
                           : QStringLiteral("NSAppearanceNameAqua");
}

bool Appearance::settingsCheckIsDark() const
{
    const QVariant style = appleInterfaceStyle();
    // A light desktop yields an invalid QVariant, which fails the type test and so reads as light.
    return style.userType() == QMetaType::QString &&
           style.toString().toLower().contains(QLatin1String("dark"));
}

bool Appearance::launchCheckIsDark() const
{
    return effectiveAppearanceName().toLower().contains(QLatin1String("dark"));
}

bool Appearance::recordSettingsCheck()
{
    const bool dark = settingsCheckIsDark();
    SharedValues::instance().setDarkAppearance(dark);
    return dark;
}

bool Appearance::recordLaunchCheck()
{
    const bool dark = launchCheckIsDark();
    SharedValues::instance().setDarkAppearance(dark);
    return dark;
}

void Appearance::watchDesktop()
{
    // m_watching is set before the bus check, so a missing session bus is not retried on later
    // calls.
    if (m_watching)
        return;
    m_watching = true;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // QtDBus connects D-Bus signals by signature only.
    bus.connect(kPortalService, kPortalPath, kPortalInterface, QStringLiteral("SettingChanged"), this,
                SLOT(portalSettingChanged(QString, QString, QDBusVariant)));
}

void Appearance::portalSettingChanged(const QString &group, const QString &key, const QDBusVariant &value)
{
    // Other portal settings are ignored; only a colour-scheme change updates the cache and
    // notifies.
    if (group != kAppearanceGroup || key != kColorScheme)
        return;
    m_portalDark = unwrapUInt(value.variant()) == 1;
    notifyChanged();
}

namespace AppColors {
QColor calibrated(double r, double g, double b)
{
    // Components are fractions from 0 to 1; 0.261 is about 67 on the 0 to 255 scale.
    return QColor::fromRgbF(float(r), float(g), float(b), 1.0f);
}
QColor surface(bool dark)
{
    return dark ? calibrated(0.16, 0.165, 0.186) : QColor(Qt::white);
}
QColor textColor(bool dark)
{
    return dark ? QColor(Qt::white) : QColor(Qt::black);
}
QColor accent()
{
    return calibrated(0.261, 0.317, 0.961);
}
QColor accentSidebar()
{
    return calibrated(0.259, 0.314, 0.961);
}
QString imageName(const QString &name, bool dark)
{
    return dark ? name + QStringLiteral("_white") : name;
}
} // namespace AppColors

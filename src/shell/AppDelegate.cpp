/*
 * Opens the site's help page: siteUrl picks the address, helpUrl reduces it to a language-specific
 * page, and helpAction hands it to a replaceable opener.
 */
#include "shell/AppDelegate.h"

#include "core/SharedValues.h"

#include <QDebug>
#include <QDesktopServices>
#include <QGuiApplication>

AppDelegate::AppDelegate(QObject *parent)
    : QObject(parent), m_openUrl([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
    // Only a GUI application has windows, so a plain QCoreApplication skips the
    // quit-on-last-window setting.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::setQuitOnLastWindowClosed(applicationShouldTerminateAfterLastWindowClosed());
}

QString AppDelegate::siteUrl()
{
    const QString configured = qEnvironmentVariable("QUORVANE_SITE_URL").trimmed();
    // No https is added here, so a value without a scheme fails helpUrl's checks.
    return configured.isEmpty() ? QStringLiteral(QUORVANE_DEFAULT_SITE_URL) : configured;
}

QUrl AppDelegate::helpUrl(const QString &rewriteLanguage, const QString &site)
{
    QUrl url(site, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return {};
    // Only "cn" gets the root page, other languages "/indexen/"; the path, query, fragment and
    // user info are replaced, leaving scheme, host and port from the site address.
    url.setPath(rewriteLanguage == QLatin1String("cn") ? QStringLiteral("/") : QStringLiteral("/indexen/"));
    url.setQuery(QString());
    url.setFragment(QString());
    url.setUserInfo(QString());
    return url;
}

void AppDelegate::setUrlOpener(UrlOpener opener)
{
    m_openUrl = std::move(opener);
}

void AppDelegate::helpAction()
{
    const QUrl url = helpUrl(SharedValues::instance().rewriteLanguage(), siteUrl());
    if (!url.isValid()) {
        qWarning() << "help: the site address is not an http or https address:" << siteUrl();
        return;
    }
    if (m_openUrl)
        m_openUrl(url);
}

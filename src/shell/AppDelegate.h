#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>

class QWidget;

// The application delegate: closing the last window quits; the help action opens
// the maker's web site.
class AppDelegate final : public QObject {
    Q_OBJECT
public:
    using UrlOpener = std::function<bool(const QUrl &)>;

    explicit AppDelegate(QObject *parent = nullptr);

    QPointer<QWidget> window; // the standard window outlet

    void applicationDidFinishLaunching() {}
    void applicationWillTerminate() {}
    bool applicationShouldTerminateAfterLastWindowClosed() const { return true; }

    // The maker's site: QUORVANE_SITE_URL, else the build's default.
    static QString siteUrl();
    // The help page for a rewrite language: the site's root for exactly "cn", its
    // English index otherwise. Invalid unless the site is an http or https address.
    static QUrl helpUrl(const QString &rewriteLanguage, const QString &site);

    // Opens addresses (QDesktopServices by default; tests substitute a recorder).
    void setUrlOpener(UrlOpener opener);

public slots:
    void helpAction();

private:
    UrlOpener m_openUrl;
};

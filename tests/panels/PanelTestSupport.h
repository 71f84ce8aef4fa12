#pragma once

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QWidget>

// Keeps a picture of a panel for people to look at.
inline bool keepScreenshot(QWidget *panel, const QString &name)
{
    QDir().mkpath(QStringLiteral(QUORVANE_SCREENSHOT_DIR));
    panel->show();
    return panel->grab().save(QStringLiteral(QUORVANE_SCREENSHOT_DIR "/%1.png").arg(name));
}

inline QJsonObject jsonBody(const QByteArray &body)
{
    return QJsonDocument::fromJson(body).object();
}

#pragma once

#include "core/Alerts.h"

#include <QPair>
#include <QString>
#include <QStringList>

// Records standard alerts instead of showing them; installed for its lifetime.
//
//     AlertRecorder alerts;
//     ... run the code ...
//     QCOMPARE(alerts.pairs(), (QList<QPair<QString, QString>>{{"Networkerror", "NetworkerrorString"}}));
class AlertRecorder final : public Alerts {
public:
    AlertRecorder() { Alerts::install(this); }
    ~AlertRecorder() override { Alerts::install(nullptr); }
    Q_DISABLE_COPY(AlertRecorder)

    void showAlert(const QString &messageKey, const QString &informativeKey) override
    {
        m_pairs.append({messageKey, informativeKey});
    }

    const QList<QPair<QString, QString>> &pairs() const { return m_pairs; }
    void clear() { m_pairs.clear(); }

private:
    QList<QPair<QString, QString>> m_pairs;
};

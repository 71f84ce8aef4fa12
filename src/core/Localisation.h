#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Key -> text tables for the shipped localisations ("en", "zh-Hans", "zh-Hant").
// Tables are the resources ":/strings/<area>.<localisation>.json"; every subsystem
// ships its own. A missing key falls back to English, then to the key itself.
class Localisation final {
public:
    static Localisation &instance();

    QString text(const QString &key) const;
    QString text(const QString &key, const QString &localisation) const;
    bool has(const QString &key, const QString &localisation) const;
    QStringList keys(const QString &localisation) const;

    // The table that the interface language selects: "zh-Hans", "zh-Hant" or "en".
    static QString currentTable();
    static QStringList shippedLocalisations();

private:
    Localisation();
    Q_DISABLE_COPY(Localisation)

    QHash<QString, QHash<QString, QString>> m_tables; // localisation -> key -> text
};

// The localised text of a key in the current interface language. Keys are written
// as literals at the call site (L("Networkerror")) so that a test can find them all.
QString L(const char *key);
QString L(const QString &key);

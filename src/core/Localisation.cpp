/*
 * Reads every JSON table under :/strings once into a singleton, merging files by the localisation
 * named in the middle part of each file name. A lookup uses the table chosen by the interface
 * language, falls back to English and then returns the key itself. L() wraps that lookup for call
 * sites.
 */
#include "core/Localisation.h"

#include "core/InterfaceLanguage.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

Localisation &Localisation::instance()
{
    // A function-local static, built on first use, so the resources are read once per process.
    static Localisation localisation;
    return localisation;
}

QStringList Localisation::shippedLocalisations()
{
    return {QStringLiteral("en"), QStringLiteral("zh-Hans"), QStringLiteral("zh-Hant")};
}

QString Localisation::currentTable()
{
    const QString language = interfaceLanguage();
    if (language == QLatin1String("cn"))
        return QStringLiteral("zh-Hans");
    if (language == QLatin1String("hant"))
        return QStringLiteral("zh-Hant");
    return QStringLiteral("en");
}

Localisation::Localisation()
{
    const QDir dir(QStringLiteral(":/strings"));
    // Files are sorted by name, so the merge order is fixed; a key repeated in a later area file
    // replaces the earlier text.
    const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QString &fileName : files) {
        // "<area>.<localisation>.json"
        const QStringList parts = fileName.split(QLatin1Char('.'));
        // For example, "menu.zh-Hans.json" fills "zh-Hans", while "a.b.en.json" is skipped.
        if (parts.size() != 3)
            continue;
        QFile file(dir.filePath(fileName));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Invalid JSON yields an empty object, so the table is created but stays empty; non-string
        // values become empty strings.
        const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
        QHash<QString, QString> &table = m_tables[parts[1]];
        for (auto it = object.begin(); it != object.end(); ++it)
            table.insert(it.key(), it.value().toString());
    }
}

QString Localisation::text(const QString &key) const
{
    return text(key, currentTable());
}

QString Localisation::text(const QString &key, const QString &localisation) const
{
    const auto table = m_tables.constFind(localisation);
    if (table != m_tables.cend()) {
        const auto found = table->constFind(key);
        if (found != table->cend())
            return *found;
    }
    // English itself falls back to the key, so the recursion stops after one step.
    if (localisation != QLatin1String("en"))
        return text(key, QStringLiteral("en"));
    return key;
}

bool Localisation::has(const QString &key, const QString &localisation) const
{
    const auto table = m_tables.constFind(localisation);
    return table != m_tables.cend() && table->contains(key);
}

QStringList Localisation::keys(const QString &localisation) const
{
    // An unknown localisation yields an empty list.
    return m_tables.value(localisation).keys();
}

QString L(const char *key)
{
    return Localisation::instance().text(QString::fromUtf8(key));
}

QString L(const QString &key)
{
    return Localisation::instance().text(key);
}

#pragma once

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>

// Real texts of a given size from files every Debian machine of ours has: the GPL
// (English) and Debian Reference in simplified Chinese.
namespace SampleTexts {

// `size` characters from the middle of the file, with `strip` replaced by spaces and
// white space simplified.
inline QString middleOf(const QString &path, const QRegularExpression &strip, qsizetype size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    text.replace(strip, QStringLiteral(" "));
    text = text.simplified();
    return text.mid(qMax<qsizetype>(0, text.size() / 2 - size / 2), size);
}

// Shorter than `size` when the file is missing.
inline QString english(qsizetype size)
{
    QString text;
    while (text.size() < size) {
        const QString part = middleOf(QStringLiteral("/usr/share/common-licenses/GPL-3"),
                                      QRegularExpression(QStringLiteral("[<>]")), size);
        if (part.isEmpty())
            break;
        text += part;
    }
    return text.left(size);
}

inline QString chinese(qsizetype size)
{
    QString text;
    const QDir dir(QStringLiteral("/usr/share/debian-reference"));
    for (const QString &name : dir.entryList({QStringLiteral("ch0*.zh-cn.html")}, QDir::Files, QDir::Name)) {
        text += middleOf(dir.filePath(name), QRegularExpression(QStringLiteral("<[^>]*>|[A-Za-z]+")), size);
        if (text.size() >= size)
            break;
    }
    return text.left(size);
}

} // namespace SampleTexts

/*
 * Reads Linux /proc to report proportional set sizes in megabytes. pssMegabytes takes one
 * process's Pss line; totalPssMegabytes maps every pid to its parent from /proc/<pid>/stat, then
 * sums pssMegabytes over each pid whose chain of parents reaches this process, this process
 * included.
 */
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>

// Memory of the benchmark process and its helpers (the web engine's renderer and
// GPU processes), as proportional set sizes: shared pages split between processes.
namespace ProcessMemory {

inline double pssMegabytes(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    // A process that exited or cannot be read counts as 0.
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith("Pss:"))
            return line.mid(4).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// This process and every descendant.
inline double totalPssMegabytes(int *processes = nullptr)
{
    QHash<qint64, qint64> parents;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        // The command name in parentheses may hold spaces, so fields start after the last ")" and
        // its space; field 0 is the state, field 1 the parent pid.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            parents.insert(pid, fields.at(1).toLongLong());
    }
    const qint64 self = QCoreApplication::applicationPid();
    double total = 0;
    for (auto it = parents.cbegin(); it != parents.cend(); ++it) {
        qint64 pid = it.key();
        // Stops at pid 1, at this process, or at 0 for a parent not in the map.
        while (pid > 1 && pid != self)
            pid = parents.value(pid, 0);
        if (pid == self) {
            total += pssMegabytes(it.key());
            // Adds to the caller's count, so the caller starts it at zero.
            if (processes)
                ++*processes;
        }
    }
    return total;
}

} // namespace ProcessMemory

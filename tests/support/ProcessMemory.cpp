/*
 * Reads Linux /proc to find this process's descendants and to sum or reset their memory figures.
 * processTree yields the pid list the other two functions take, and pids that have since exited
 * are skipped.
 */
#include "support/ProcessMemory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMultiHash>

namespace testsupport {

QList<qint64> processTree()
{
    QMultiHash<qint64, qint64> children;
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!isPid || !stat.open(QIODevice::ReadOnly))
            continue;
        // pid (name) state ppid ...: the name may hold spaces, so the fields after its ")" count.
        const QByteArray line = stat.readAll();
        // The state follows ") ", so field 0 is the state and field 1 the parent pid: "42 (a b) S
        // 7 ..." gives parent 7.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            children.insert(fields[1].toLongLong(), pid);
    }
    QList<qint64> found { QCoreApplication::applicationPid() };
    // A breadth-first walk: found grows while it is scanned, so grandchildren are appended and
    // visited in turn.
    for (qsizetype i = 0; i < found.size(); ++i)
        found += children.values(found[i]);
    return found;
}

qint64 summedMemory(const QList<qint64>& pids, const char* file, const QByteArray& key)
{
    qint64 total = 0;
    for (const qint64 pid : pids) {
        QFile values(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(file)));
        if (!values.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : values.readAll().split('\n'))
            if (line.startsWith(key + ':'))
                total += line.mid(key.size() + 1).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return total;
}

bool resetPeakMemory(const QList<qint64>& pids)
{
    bool all = true;
    for (const qint64 pid : pids) {
        QFile clear(QStringLiteral("/proc/%1/clear_refs").arg(pid));
        if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
            all = false;
    }
    return all;
}

} // namespace testsupport

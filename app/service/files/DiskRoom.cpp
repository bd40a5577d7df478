/*
 * Reports the free bytes on the disk of a path, or the answer of a test probe while one is set.
 */
#include "service/files/DiskRoom.h"

#include <QFileInfo>
#include <QStorageInfo>
#include <mutex>

namespace {

std::mutex probeMutex;
DiskRoom::Probe probe;

} // namespace

namespace DiskRoom {

std::optional<qint64> available(const QString& path)
{
    {
        const std::lock_guard lock(probeMutex);
        // The probe is read under the mutex so setProbeForTesting can swap it safely; while it is
        // set, it alone answers.
        if (probe)
            return probe(path);
    }
    QString folder = QFileInfo(path).absoluteFilePath();
    // Walks up to the nearest existing ancestor: when only "/a/b" exists, "/a/b/new/f" is tried as
    // "/a/b/new", then "/a/b". When the walk ends empty, "/" is used.
    while (!QFileInfo::exists(folder) && folder.contains(u'/'))
        folder = folder.section(u'/', 0, -2);
    const QStorageInfo storage(folder.isEmpty() ? QStringLiteral("/") : folder);
    if (!storage.isValid() || !storage.isReady())
        return std::nullopt;
    return storage.bytesAvailable();
}

void setProbeForTesting(Probe replacement)
{
    const std::lock_guard lock(probeMutex);
    probe = std::move(replacement);
}

} // namespace DiskRoom

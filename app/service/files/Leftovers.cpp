/*
 * Keeps a process-wide list of staging folders and clearing callbacks, filled by addStagingFolder
 * and addClearer. clearRegistered empties them in one pass: first the contents of every registered
 * folder, then each callback in registration order.
 */
#include "service/files/Leftovers.h"

#include "common/Log.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <vector>

namespace leftovers {

namespace {
// Guarded by its mutex; folders hold no duplicates, but the same clearer may be added twice.
struct Registry {
    QMutex mutex;
    QStringList folders;
    std::vector<std::function<void()>> clearers;
};

Registry& registry()
{
    // Built on first call, so registering works whatever the order of static set-up.
    static Registry r;
    return r;
}
}

void addStagingFolder(const QString& folder)
{
    QMutexLocker lock(&registry().mutex);
    if (!registry().folders.contains(folder))
        registry().folders << folder;
}

void addClearer(std::function<void()> clearer)
{
    QMutexLocker lock(&registry().mutex);
    registry().clearers.push_back(std::move(clearer));
}

QStringList clearRegistered()
{
    QStringList folders;
    std::vector<std::function<void()>> clearers;
    {
        // Copies are taken under the lock and used after it is released, so a clearer that
        // registers again does not wait forever on the non-recursive mutex.
        QMutexLocker lock(&registry().mutex);
        folders = registry().folders;
        clearers = registry().clearers;
    }
    QStringList removed;
    for (const QString& folder : folders) {
        const QFileInfoList entries
            = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo& entry : entries) {
            // A linked folder is removed as a file, so only the link goes and never its target.
            const bool gone = entry.isDir() && !entry.isSymLink() ? QDir(entry.filePath()).removeRecursively()
                                                                  : QFile::remove(entry.filePath());
            if (gone)
                removed << entry.filePath();
            else
                applog::e(QStringLiteral("leftover not removed: %1").arg(entry.filePath()));
        }
    }
    for (const auto& clearer : clearers)
        clearer();
    if (!removed.isEmpty())
        applog::i(QStringLiteral("leftovers of earlier runs removed: %1").arg(removed.size()));
    return removed;
}

} // namespace leftovers

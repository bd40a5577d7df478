/*
 * Decides which entries of the user folder are media. fileNames walks the folder in name order and
 * keeps the regular files that isMediaName accepts. isMediaName rejects unsafe names, hidden names
 * and, without regard to case, every program file or folder from programNames.
 */
#include "service/files/MediaFolder.h"

#include "common/Log.h"
#include "common/MediaName.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The files and folders the program keeps in the user folder beside the media.
const QStringList& programNames()
{
    // Built once, on first use; folder names are listed too, so a file with such a name is never
    // taken for media.
    static const QStringList names = MediaFolder::kProgramFiles
        + QStringList { "backup", "databases", "Documents", "content_play_cache", "HTML", "collection.anki2",
              "collection.anki2-wal", "collection.anki2-shm", "collection.anki2-journal",
              MediaFolder::kImageCoverFolder, MediaFolder::kWordViewerFolder };
    return names;
}

bool isProgramName(const QString& name)
{
    // Linear scan without regard to case: "INDEX.HTML" matches "index.html".
    for (const QString& own : programNames())
        if (own.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

QStringList MediaFolder::fileNames(const QString& folder)
{
    QStringList names;
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink() || !entry.isFile()) {
            // Folders are skipped silently, while links and other special entries are logged.
            if (!entry.isDir())
                applog::i(QStringLiteral("media sync skips %1: not a regular file").arg(entry.fileName()));
            continue;
        }
        if (isMediaName(entry.fileName()))
            names << entry.fileName();
    }
    return names;
}

bool MediaFolder::isMediaName(const QString& name)
{
    return MediaName::isSafe(name) && !name.startsWith(u'.') && !isProgramName(name);
}

bool MediaFolder::isRunningLockName(const QString& name)
{
    return name.compare(kRunningLock, Qt::CaseInsensitive) == 0
        || name.compare(kRunningAddress, Qt::CaseInsensitive) == 0;
}

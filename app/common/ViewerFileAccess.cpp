#include "common/ViewerFileAccess.h"

#include "common/MediaName.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

bool ViewerFileAccess::isMediaName(const QString& name)
{
    // The folder is the user folder: its hidden files and the databases are never card media.
    if (!MediaName::isSafe(name) || name.startsWith(u'.'))
        return false;
    static const QStringList databaseSuffixes { ".anki2", ".anki21", ".db", ".sqlite", ".sqlite3", "-journal",
        "-wal", "-shm" };
    for (const QString& suffix : databaseSuffixes) {
        if (name.endsWith(suffix, Qt::CaseInsensitive))
            return false;
    }
    return true;
}

std::optional<QString> ViewerFileAccess::resolve(const QString& folder, const QString& name)
{
    if (folder.isEmpty() || !isMediaName(name))
        return std::nullopt;
    const QString path = QDir(folder).filePath(name);
    const QFileInfo info(path);
    if (info.exists()) {
        // A link may point anywhere: the file it reaches must still sit at the folder's top.
        const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
        const QFileInfo target(info.canonicalFilePath());
        if (canonicalFolder.isEmpty() || target.absolutePath() != canonicalFolder || !target.isFile())
            return std::nullopt;
    }
    return path;
}

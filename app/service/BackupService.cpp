/*
 * Copies the open collection to a file named by the current epoch milliseconds in the backup
 * folder, logging and returning that path, or an empty string when the copy fails.
 */
#include "service/BackupService.h"

#include "service/AppCore.h"
#include "common/TimeUtil.h"
#include "service/DbService.h"
#include "service/FileService.h"

#include <QDir>

QString BackupService::backUpData(DbService& db)
{
    const QString folder = FileService::getUserFilePath() + "/backup";
    QDir().mkpath(folder);
    const QString path = QStringLiteral("%1/%2.anki2").arg(folder).arg(TimeUtil::nowMilliseconds());
    if (!db.backupTo(path))
        return QString();
    AppCore::instance().i(QStringLiteral("backup: %1").arg(path));
    return path;
}

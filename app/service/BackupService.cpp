#include "service/BackupService.h"

#include "common/AppCore.h"
#include "common/TimeUtil.h"
#include "service/FileService.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>

QString BackupService::copyDatabase(sqlite3* source, const QString& targetPath)
{
    if (!source)
        return QStringLiteral("no open database");
    const QString partial = targetPath + ".part";
    QFile::remove(partial);
    sqlite3* target = nullptr;
    int rc = sqlite3_open_v2(partial.toUtf8().constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
        nullptr);
    QString error;
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
        if (backup) {
            rc = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
            if (rc != SQLITE_DONE)
                error = QString::fromUtf8(sqlite3_errstr(rc));
        } else {
            error = QString::fromUtf8(sqlite3_errmsg(target));
        }
    } else {
        error = QString::fromUtf8(sqlite3_errstr(rc));
    }
    sqlite3_close_v2(target);
    // Only a finished copy gets the real name.
    if (error.isEmpty() && !QFile::rename(partial, targetPath))
        error = QStringLiteral("cannot rename %1").arg(partial);
    if (!error.isEmpty())
        QFile::remove(partial);
    return error;
}

QString BackupService::backUpData(sqlite3* source)
{
    const QString folder = FileService::getUserFilePath() + "/backup";
    QDir().mkpath(folder);
    QString path = QStringLiteral("%1/%2.anki2").arg(folder).arg(TimeUtil::nowMilliseconds());
    const QString error = copyDatabase(source, path);
    if (!error.isEmpty()) {
        AppCore::instance().e(QStringLiteral("backup failed: %1").arg(error));
        return QString();
    }
    AppCore::instance().i(QStringLiteral("backup: %1").arg(path));
    return path;
}

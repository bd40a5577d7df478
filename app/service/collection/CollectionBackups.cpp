#include "service/collection/CollectionBackups.h"

#include "common/Log.h"
#include "common/MediaName.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "service/collection/BackupService.h"
#include "service/cards/CardListLoader.h"
#include "service/collection/CollectionChanges.h"
#include "service/collection/CollectionFile.h"
#include "service/collection/DbService.h"
#include "service/collection/ReaderThreads.h"
#include "service/sync/SyncActivity.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

std::optional<qint64> stampOf(const QString& fileName)
{
    bool ok = false;
    const qint64 value = fileName.section('.', 0, 0).toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

void moveJournals(const QString& from, const QString& to)
{
    for (const char* suffix : { "-journal", "-wal", "-shm" }) {
        if (QFileInfo::exists(from + suffix)) {
            QFile::remove(to + suffix);
            QFile::rename(from + suffix, to + suffix);
        }
    }
}

void removeWithJournals(const QString& path)
{
    for (const char* suffix : { "", "-journal", "-wal", "-shm" })
        QFile::remove(path + suffix);
}

} // namespace

QString CollectionBackups::timeText(const QString& fileName)
{
    qint64 ms = TimeUtil::nowMilliseconds();
    if (const auto stamp = stampOf(fileName))
        ms = *stamp < 100000000000LL ? *stamp * 1000 : *stamp;
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString CollectionBackups::sizeText(qint64 bytes) { return QString::number(bytes / 1048576.0, 'f', 2); }

QList<CollectionBackups::Entry> CollectionBackups::list(const QString& folder)
{
    QList<Entry> entries;
    const QFileInfoList found
        = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& file : found) {
        if (!file.isFile()) {
            applog::i(QStringLiteral("backups list skips %1: not a file").arg(file.fileName()));
            continue;
        }
        // A copy still being written.
        if (file.fileName().endsWith(QLatin1String(".part")))
            continue;
        entries.append({ file.fileName(), timeText(file.fileName()), sizeText(file.size()), stampOf(file.fileName()) });
    }
    // By the moment named, so that a name in seconds sorts among those in milliseconds.
    const auto moment = [](const Entry& entry) {
        return *entry.timeStamp < 100000000000LL ? *entry.timeStamp * 1000 : *entry.timeStamp;
    };
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        if (a.timeStamp && b.timeStamp)
            return moment(a) > moment(b);
        return a.timeStamp.has_value() && !b.timeStamp.has_value();
    });
    return entries;
}

ResultOf<QString> CollectionBackups::create(DbService& db)
{
    const QString path = BackupService::backUpData(db);
    if (path.isEmpty())
        return ResultOf<QString>::error(changeLangeString(QStringLiteral("创建备份失败")), ErrorKind::Storage);
    return ResultOf<QString>::success(path);
}

Result CollectionBackups::remove(const QString& folder, const QString& fileName)
{
    const QString path = folder + "/" + fileName;
    if (!MediaName::isSafe(fileName) || !QFileInfo(path).isFile())
        return Result::error(changeLangeString(QStringLiteral("备份文件不存在")), ErrorKind::NotFound);
    if (!QFile::remove(path))
        return Result::error(changeLangeString(QStringLiteral("删除失败")), ErrorKind::Storage);
    applog::i(QStringLiteral("backup deleted: %1").arg(fileName));
    return Result::success();
}

QString CollectionBackups::problemOf(const QString& path)
{
    QString error;
    std::unique_ptr<DbService> reader = CollectionFile::openReader(path, &error);
    if (!reader)
        return error;
    try {
        const QList<QVariantMap> check = reader->rawQuery("PRAGMA integrity_check");
        const QString verdict = check.isEmpty() ? QString() : check.first().value("integrity_check").toString();
        if (verdict != QLatin1String("ok"))
            return QStringLiteral("integrity check: %1").arg(verdict);
        if (reader->count("sqlite_master", "type = 'table' AND name = 'col'") == 0 || reader->count("col") == 0)
            return QStringLiteral("no collection row");
    } catch (const DbError& e) {
        return e.message();
    }
    return QString();
}

ResultOf<QString> CollectionBackups::restore(DbService& db, const QString& fileName)
{
    using R = ResultOf<QString>;
    if (SyncActivity::anyRunning())
        return R::error(changeLangeString(QStringLiteral("正在同步，同步结束后再恢复备份")), ErrorKind::Invalid);
    if (db.isReadOnly())
        return R::error(changeLangeString(QStringLiteral("记忆库文件是只读的，不能恢复备份")), ErrorKind::Storage);
    const QString folder = CollectionFile::backupFolder();
    const QString backup = folder + "/" + fileName;

    // The collection as it is now, kept as the newest backup.
    const QString safety = BackupService::backUpData(db);
    if (safety.isEmpty())
        return R::error(changeLangeString(QStringLiteral("当前数据备份失败，未恢复")), ErrorKind::Storage);
    if (!MediaName::isSafe(fileName) || !QFileInfo(backup).isFile())
        return R::error(changeLangeString(QStringLiteral("备份文件不存在")), ErrorKind::NotFound);

    // Copied beside the collection and checked there, so the swap below is one rename.
    const QString collection = db.path();
    const QString staged = collection + ".restore";
    removeWithJournals(staged);
    QString reason;
    if (!CollectionFile::backupFile(backup, staged, -1, nullptr, &reason, false) || !(reason = problemOf(staged)).isEmpty()) {
        removeWithJournals(staged);
        applog::e(QStringLiteral("backup %1 refused: %2").arg(fileName, reason));
        return R::error(changeLangeString(QStringLiteral("备份文件已损坏，无法恢复")), ErrorKind::Invalid);
    }

    // Nothing else may hold the file open while it is swapped.
    BackupService::stopRunning();
    ReaderThreads::waitForAll();
    CardListLoader::releaseReaders();
    db.close();
    const QString aside = QStringLiteral("%1.replaced-%2").arg(collection).arg(TimeUtil::nowMilliseconds());
    auto reopen = [&db] {
        try {
            CollectionFile::reConnect(db);
        } catch (const DbError& e) {
            applog::e(QStringLiteral("collection not reopened: %1").arg(e.message()));
        }
    };
    if (!QFile::rename(collection, aside)) {
        removeWithJournals(staged);
        reopen();
        return R::error(changeLangeString(QStringLiteral("恢复备份失败")), ErrorKind::Storage);
    }
    moveJournals(collection, aside);
    if (!QFile::rename(staged, collection)) {
        QFile::rename(aside, collection);
        moveJournals(aside, collection);
        removeWithJournals(staged);
        reopen();
        return R::error(changeLangeString(QStringLiteral("恢复备份失败")), ErrorKind::Storage);
    }
    try {
        CollectionFile::reConnect(db);
    } catch (const DbError& e) {
        applog::e(QStringLiteral("restored collection does not open: %1").arg(e.message()));
        db.close();
        removeWithJournals(collection);
        QFile::rename(aside, collection);
        moveJournals(aside, collection);
        reopen();
        return R::error(changeLangeString(QStringLiteral("恢复备份失败")), ErrorKind::Storage);
    }
    removeWithJournals(aside);
    applog::i(QStringLiteral("collection restored from %1; the previous state is %2").arg(fileName, safety));
    // Everything may differ now: the cached row and every screen follow the restored file.
    ChangeSet all;
    all.collectionRow = true;
    all.cards = true;
    CollectionChanges::instance().committed(db, all);
    return R::success(safety);
}

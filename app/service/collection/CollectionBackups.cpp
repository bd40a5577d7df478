/*
 * Serves the backups page by listing the copies in the backups folder, sorted by the moment in
 * their names, and by making, deleting and restoring copies. A restore runs in two halves.
 * stageRestore makes a safety copy of the live collection and a checked copy of the chosen backup
 * beside it. finishRestore then closes the collection, renames the staged copy over it and reopens
 * it, putting the safety copy back when the result does not open. restore runs both halves on the
 * calling thread, while startRestore stages on a background job and finishes in its completion
 * callback, with a process-wide flag keeping two restores from overlapping.
 */
#include "service/collection/CollectionBackups.h"

#include "common/JobSteps.h"
#include "common/Log.h"
#include "common/MediaName.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "common/UserToast.h"
#include "service/collection/BackgroundWork.h"
#include "service/collection/BackupService.h"
#include "service/collection/CollectionChanges.h"
#include "service/collection/CollectionFile.h"
#include "service/collection/DbService.h"
#include "service/collection/ReaderThreads.h"
#include "service/files/FileService.h"
#include "service/sync/SyncActivity.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <algorithm>
#include <memory>

namespace {

// Reads the digits before the first dot, so "1700000000123.anki2" gives 1700000000123. A name
// whose first section is not a whole number, such as "notes.anki2" or ".hidden", gives nothing.
std::optional<qint64> stampOf(const QString& fileName)
{
    bool ok = false;
    const qint64 value = fileName.section('.', 0, 0).toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// Removes the file and the journal, log and shared-memory files SQLite may keep beside it; any
// that are absent are passed over.
void removeWithJournals(const QString& path)
{
    for (const char* suffix : { "", "-journal", "-wal", "-shm" })
        QFile::remove(path + suffix);
}

} // namespace

// Falls back to the present moment when the name holds no number. A stamp below 100000000000 is
// taken as seconds and scaled, so 1700000000 becomes 1700000000000 ms, while a 13-digit stamp is
// used as it is.
QString CollectionBackups::timeText(const QString& fileName)
{
    qint64 ms = TimeUtil::nowMilliseconds();
    if (const auto stamp = stampOf(fileName))
        ms = *stamp < 100000000000LL ? *stamp * 1000 : *stamp;
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Divides by 1048576, so 3145728 bytes reads "3.00".
QString CollectionBackups::sizeText(qint64 bytes) { return QString::number(bytes / 1048576.0, 'f', 2); }

QList<CollectionBackups::Entry> CollectionBackups::list(const QString& folder)
{
    QList<Entry> entries;
    // Hidden and system entries are listed too, and the name order fetched here is the tie-break
    // that the stable sort below preserves.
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
        // Only called when both stamps are present, and it scales a seconds stamp the same way
        // timeText does.
        return *entry.timeStamp < 100000000000LL ? *entry.timeStamp * 1000 : *entry.timeStamp;
    };
    // Entries with a stamp come first, newest first. Entries without one follow in name order
    // because the sort is stable, and equal moments such as 1700000000 and 1700000000000 also keep
    // name order.
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        if (a.timeStamp && b.timeStamp)
            return moment(a) > moment(b);
        return a.timeStamp.has_value() && !b.timeStamp.has_value();
    });
    return entries;
}

ResultOf<QString> CollectionBackups::create(DbService& db)
{
    // BackUpData reports failure by an empty path.
    const QString path = BackupService::backUpData(db);
    if (path.isEmpty())
        return ResultOf<QString>::error(changeLangeString(QStringLiteral("创建备份失败")), ErrorKind::Storage);
    return ResultOf<QString>::success(path);
}

ResultOf<bool> CollectionBackups::remove(const QString& folder, const QString& fileName)
{
    const QString path = folder + "/" + fileName;
    // The name must pass MediaName::isSafe before the joined path is trusted, and only a regular
    // file is removed; either miss is reported as not found.
    if (!MediaName::isSafe(fileName) || !QFileInfo(path).isFile())
        return ResultOf<bool>::error(
            changeLangeString(QStringLiteral("备份文件不存在")), ErrorKind::NotFound);
    if (!QFile::remove(path))
        return ResultOf<bool>::error(changeLangeString(QStringLiteral("删除失败")), ErrorKind::Storage);
    applog::i(QStringLiteral("backup deleted: %1").arg(fileName));
    return ResultOf<bool>::success(true);
}

QString CollectionBackups::problemOf(const QString& path)
{
    // Opens the file read-only on a connection of its own; when the open fails, its message is the
    // problem.
    const ResultOf<std::unique_ptr<DbService>> opened = CollectionFile::openReader(path);
    if (!opened.ok())
        return opened.message;
    DbService* reader = opened.data.get();
    try {
        const QList<QVariantMap> check = reader->rawQuery("PRAGMA integrity_check");
        // An empty answer gives an empty verdict, which also counts as a problem, since only "ok"
        // passes.
        const QString verdict = check.isEmpty() ? QString() : check.first().value("integrity_check").toString();
        if (verdict != QLatin1String("ok"))
            return QStringLiteral("integrity check: %1").arg(verdict);
        // A sound database is still refused when it lacks the col table or the table has no row.
        if (reader->count("sqlite_master", "type = 'table' AND name = 'col'") == 0 || reader->count("col") == 0)
            return QStringLiteral("no collection row");
    } catch (const DbError& e) {
        return e.message();
    }
    return QString();
}

namespace {

std::atomic_bool& restoring()
{
    // Shared by restore and startRestore. exchange(true) both tests and takes the flag, so a
    // second caller sees true and is answered busy.
    static std::atomic_bool running { false };
    return running;
}

// Why a restore cannot start now; "" when it can.
ResultOf<QString> refusal(DbService& db)
{
    using R = ResultOf<QString>;
    // Checked before staging and again in finishRestore, since a sync or read-only state may begin
    // while the copies run.
    if (SyncActivity::anyRunning())
        return R::error(changeLangeString(QStringLiteral("正在同步，同步结束后再恢复备份")), ErrorKind::Invalid);
    if (db.isReadOnly())
        return R::error(changeLangeString(QStringLiteral("记忆库文件是只读的，不能恢复备份")), ErrorKind::Storage);
    return R::success();
}

void dropStaged(const CollectionBackups::Staged& staged)
{
    // Removes only the staged copy; the safety copy stays in the backups folder.
    if (!staged.staged.isEmpty())
        removeWithJournals(staged.staged);
}

} // namespace

bool CollectionBackups::restoreRunning() { return restoring().load(); }

ResultOf<CollectionBackups::Staged> CollectionBackups::stageRestore(
    const QString& collection, const QString& fileName, const Progress& progress, const std::atomic_bool* stop)
{
    using R = ResultOf<Staged>;
    // Progress may be empty (restore passes {}), so every report goes through this check.
    auto report = [&](int percent) {
        if (progress)
            progress(percent);
    };
    auto span = [&](int from, int to) {
        // Maps pages copied onto a slice of the percent range. With span(45, 90), 50 of 200 pages
        // gives 45 + 45*50/200 = 56, and a total of zero reports the slice's start.
        return [=](qint64 done, qint64 total) { report(from + int(total > 0 ? (to - from) * done / total : 0)); };
    };
    const QString folder = CollectionFile::backupFolder();
    FileService::makePrivateFolder(folder);
    report(0);

    // The collection as it is now, kept as the newest backup: a snapshot read through a
    // connection of its own, while the window goes on.
    Staged staged;
    staged.safety = BackupService::newBackupPath(folder);
    CollectionFile::CopyOptions options;
    options.pagesPerStep = BackupService::kPagesPerStep;
    options.stop = stop;
    // Failures are logged below with their own message, so the copy does not log them too.
    options.logFailure = false;
    options.progress = span(0, 45);
    // A failed safety copy ends the restore before the chosen backup is looked at, and nothing has
    // been staged yet.
    if (const ResultOf<bool> safety = CollectionFile::backupFile(collection, staged.safety, options);
        !safety.ok()) {
        applog::e(QStringLiteral("restore: safety copy failed: %1").arg(safety.message));
        return R::error(changeLangeString(QStringLiteral("当前数据备份失败，未恢复")), ErrorKind::Storage);
    }
    jobsteps::reached("restore: safety copy made");
    applog::i(QStringLiteral("backup: %1").arg(staged.safety));

    const QString backup = folder + "/" + fileName;
    if (!MediaName::isSafe(fileName) || !QFileInfo(backup).isFile()) {
        // The safety copy now exists, so it is still handed back in data; its staged path is
        // empty, so dropping it removes nothing.
        R missing = R::error(changeLangeString(QStringLiteral("备份文件不存在")), ErrorKind::NotFound);
        missing.data = staged;
        return missing;
    }

    // Copied beside the collection, checked and on disk before it gets its name, so that the
    // swap is one rename of a complete file.
    staged.staged = collection + ".restore";
    // Leftovers of an earlier staging under the same name are cleared first.
    removeWithJournals(staged.staged);
    options.progress = span(45, 90);
    // The hook runs on the complete .part file before it is renamed to the staged name, so a file
    // failing problemOf never appears as ".restore".
    options.verify = [&](const QString& partial) {
        report(90);
        return problemOf(partial);
    };
    if (const ResultOf<bool> copied = CollectionFile::backupFile(backup, staged.staged, options);
        !copied.ok()) {
        removeWithJournals(staged.staged);
        applog::e(QStringLiteral("backup %1 refused: %2").arg(fileName, copied.message));
        // A stop during the copy is reported as a plain failure, not as a damaged backup.
        if (stop && stop->load())
            return R::error(changeLangeString(QStringLiteral("恢复备份失败")), ErrorKind::Storage);
        return R::error(changeLangeString(QStringLiteral("备份文件已损坏，无法恢复")), ErrorKind::Invalid);
    }
    report(100);
    return R::success(staged);
}

ResultOf<QString> CollectionBackups::finishRestore(DbService& db, const Staged& staged, const QString& fileName)
{
    using R = ResultOf<QString>;
    const ResultOf<QString> refused = refusal(db);
    if (!refused.ok()) {
        // A refusal between staging and finishing still removes the staged copy, leaving nothing
        // beside the collection.
        dropStaged(staged);
        return refused;
    }
    // Without a staged file, nothing is closed or changed.
    if (!QFileInfo(staged.staged).isFile())
        return R::error(changeLangeString(QStringLiteral("恢复备份失败")), ErrorKind::Storage);

    // Nothing else may hold the file open while it is swapped.
    ReaderThreads::endAll();
    db.close();
    const QString collection = db.path();
    auto reopen = [&db] {
        try {
            CollectionFile::reConnect(db);
        } catch (const DbError& e) {
            applog::e(QStringLiteral("collection not reopened: %1").arg(e.message()));
        }
    };
    // Closing checkpointed the log into the file; a log or journal still there belongs to the
    // file being replaced and would be played into the restored one.
    if (QFileInfo(collection + "-wal").size() > 0 || QFileInfo::exists(collection + "-journal")) {
        applog::e(QStringLiteral("restore: the collection's log is still in use"));
        dropStaged(staged);
        reopen();
        return R::error(changeLangeString(QStringLiteral("恢复备份失败")), ErrorKind::Storage);
    }
    jobsteps::reached("restore: collection closed");
    // On failure the collection file is untouched, so it is reopened as it was.
    if (const ResultOf<bool> moved = CollectionFile::replaceFile(staged.staged, collection); !moved.ok()) {
        applog::e(QStringLiteral("restore: the restored file is not put in place: %1").arg(moved.message));
        dropStaged(staged);
        reopen();
        return R::error(changeLangeString(QStringLiteral("恢复备份失败")), ErrorKind::Storage);
    }
    jobsteps::reached("restore: swapped");
    try {
        CollectionFile::reConnect(db);
    } catch (const DbError& e) {
        // The state of a moment ago comes back the same way: staged from the safety copy.
        applog::e(QStringLiteral("restored collection does not open: %1").arg(e.message()));
        db.close();
        // The -1 copies every page in one step without waiting on locks. If the copy or the rename
        // fails, the log names where the safety copy lies, and reopen then opens whatever file is
        // in place.
        ResultOf<bool> putBack = CollectionFile::backupFile(staged.safety, staged.staged, -1, nullptr);
        if (putBack.ok())
            putBack = CollectionFile::replaceFile(staged.staged, collection);
        if (!putBack.ok())
            applog::e(QStringLiteral("previous collection not put back: %1 (it is in %2)")
                          .arg(putBack.message, staged.safety));
        reopen();
        return R::error(changeLangeString(QStringLiteral("恢复备份失败")), ErrorKind::Storage);
    }
    applog::i(QStringLiteral("collection restored from %1; the previous state is %2").arg(fileName, staged.safety));
    // Everything may differ now: the cached row and every screen follow the restored file.
    CollectionChanges::announceAll(db);
    // The safety copy's path is the success value, so the caller can point to the state before the
    // restore.
    return R::success(staged.safety);
}

ResultOf<QString> CollectionBackups::restore(DbService& db, const QString& fileName)
{
    using R = ResultOf<QString>;
    // The refusal is checked before the flag is taken, so a refused call never marks a restore as
    // running.
    const ResultOf<QString> refused = refusal(db);
    if (!refused.ok())
        return refused;
    if (restoring().exchange(true))
        return R::busy();
    const ResultOf<Staged> staged = stageRestore(db.path(), fileName, {}, nullptr);
    // A staging failure is passed on with its message and kind, and the swap is not attempted.
    const R result = staged.ok() ? finishRestore(db, staged.data, fileName) : R { 1, staged.message, QString(), staged.kind };
    restoring() = false;
    return result;
}

void CollectionBackups::startRestore(DbService& db, const QString& fileName, QObject* context, Progress progress,
    std::function<void(const ResultOf<QString>&)> done)
{
    using R = ResultOf<QString>;
    const ResultOf<QString> refused = refusal(db);
    if (!refused.ok()) {
        if (done)
            done(refused);
        return;
    }
    if (restoring().exchange(true)) {
        if (done)
            done(R::busy());
        return;
    }
    const QString collection = db.path();
    // The completion callback reaches db only through this pointer, so db has to outlive the job.
    DbService* target = &db;
    // Filled by the worker and read by the completion callback.
    auto staged = std::make_shared<ResultOf<Staged>>();
    // Lives on this thread until the worker is over: the worker's progress is queued to it.
    auto* relay = new QObject;
    // Becomes null once context is destroyed; both the progress relay and the completion check it.
    QPointer<QObject> receiver(context);
    // The program's end stops the copies and waits for them, as for the start-up backup.
    auto job = std::make_shared<background::Job>();
    *job = background::start(
        relay, { QStringLiteral("collection restore") },
        [=](const std::atomic_bool& stop) {
            *staged = stageRestore(
                collection, fileName,
                [relay, receiver, progress](int percent) {
                    // Each percent is posted as a queued call to relay's thread and runs there
                    // only while the receiver is alive and a callback was given.
                    QMetaObject::invokeMethod(
                        relay,
                        [receiver, progress, percent] {
                            if (receiver && progress)
                                progress(percent);
                        },
                        Qt::QueuedConnection);
                },
                &stop);
        },
        [=] {
            relay->deleteLater();
            // The user asked for it: the swap happens even when the page that asked is gone.
            const auto finished = [&]() -> R {
                // A stop is checked first, so a job stopped at the program's end removes the
                // staged copy and never swaps, even when staging succeeded.
                if (job->stopRequested()) {
                    dropStaged(staged->data);
                    return R::error(changeLangeString(QStringLiteral("恢复备份失败")), ErrorKind::Storage);
                }
                if (!staged->ok())
                    return R { 1, staged->message, QString(), staged->kind };
                return finishRestore(*target, staged->data, fileName);
            }();
            // The flag is cleared before done runs, so the callback may start another restore.
            restoring() = false;
            if (receiver) {
                if (done)
                    done(finished);
            } else if (!finished.isBusy()) {
                usertoast::show(
                    finished.ok() ? changeLangeString(QStringLiteral("恢复备份成功")) : finished.shownMessage());
            }
        });
}

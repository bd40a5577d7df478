#include "service/collection/CollectionFile.h"

#include "common/Assets.h"
#include "common/JobSteps.h"
#include "common/Log.h"
#include "common/OrderedJson.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "service/collection/DbService.h"
#include "service/collection/DefaultCollection.h"
#include "service/collection/SqlFunctions.h"
#include "service/files/FileService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString sqliteReason(sqlite3* db, int rc)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
}

bool ownerMayWrite(const QFileInfo& info)
{
    return (info.permissions() & QFileDevice::WriteOwner)
        && ::access(QFile::encodeName(info.absoluteFilePath()).constData(), W_OK) == 0;
}

// A name in `folder` that no file has yet: epoch milliseconds, counted up on a clash.
QString freeBackupName(const QString& folder)
{
    qint64 stamp = TimeUtil::nowMilliseconds();
    QString target;
    do
        target = QStringLiteral("%1/%2.anki2").arg(folder).arg(stamp++);
    while (QFileInfo::exists(target));
    return target;
}

// Moves the journal files that belong to `from` along with it.
void moveCompanions(const QString& from, const QString& to)
{
    for (const char* suffix : { "-journal", "-wal", "-shm" }) {
        if (QFileInfo::exists(from + suffix)) {
            QFile::remove(to + suffix);
            QFile::rename(from + suffix, to + suffix);
        }
    }
}

} // namespace

QString CollectionFile::getUserDatabasePath()
{
    return FileService::getDatabasesPath() + "/collection.anki2";
}

QString CollectionFile::backupFolder()
{
    return FileService::getUserFilePath() + "/backup";
}

QString CollectionFile::setAsideNotice(const QString& keptAt, bool wasEmpty)
{
    return wasEmpty
        ? changeLangeString(QStringLiteral("记忆库文件是空的，已新建记忆库。原文件保存在：%1")).arg(keptAt)
        : changeLangeString(QStringLiteral("记忆库数据异常，已新建记忆库。原文件已移入备份：%1")).arg(keptAt);
}

bool CollectionFile::isWritableLocation(const QString& path)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (!ownerMayWrite(folder))
        return false;
    return !file.exists() || ownerMayWrite(file);
}

ResultOf<sqlite3*> CollectionFile::openConnection(const QString& path, bool readOnly, int* code)
{
    applog::i(QStringLiteral("open database: %1%2").arg(path, readOnly ? " (read-only)" : ""));
    sqlite3* db = nullptr;
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    // URI names for ATTACH: the package import attaches its package read-only and unchangeable.
    // The path itself stays a plain path (a relative one could start with "file:").
    if (!path.startsWith(QLatin1String("file:")))
        flags |= SQLITE_OPEN_URI;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        // Another connection (a worker's copy, another program) may hold a lock for a moment,
        // already while the schema is read below.
        sqlite3_busy_timeout(db, 5000);
        rc = sqlfunctions::registerOn(db);
    }
    // SQLite opens lazily: read the schema once so that a file that is no database fails here.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        if (code)
            *code = rc & 0xff;
        const QString reason = QStringLiteral("%1: %2").arg(path, sqliteReason(db, rc));
        sqlite3_close_v2(db);
        return ResultOf<sqlite3*>::error(reason, ErrorKind::Storage);
    }
    return ResultOf<sqlite3*>::success(db);
}

void CollectionFile::stopOn(sqlite3* handle, const std::atomic_bool* stop)
{
    // Looked at every thousand virtual machine steps: well under a millisecond apart.
    constexpr int kSteps = 1000;
    if (!stop) {
        sqlite3_progress_handler(handle, 0, nullptr, nullptr);
        return;
    }
    sqlite3_progress_handler(
        handle, kSteps,
        [](void* flag) { return static_cast<const std::atomic_bool*>(flag)->load(std::memory_order_relaxed) ? 1 : 0; },
        const_cast<std::atomic_bool*>(stop));
}

ResultOf<std::unique_ptr<DbService>> CollectionFile::openReader(const QString& path, const std::atomic_bool* stop)
{
    return openWorkerConnection(path, true, stop);
}

ResultOf<std::unique_ptr<DbService>> CollectionFile::openWriter(const QString& path, const std::atomic_bool* stop)
{
    return openWorkerConnection(path, false, stop);
}

ResultOf<std::unique_ptr<DbService>> CollectionFile::openWorkerConnection(
    const QString& path, bool readOnly, const std::atomic_bool* stop)
{
    using R = ResultOf<std::unique_ptr<DbService>>;
    sqlite3* handle = nullptr;
    // An existing file only: a worker never makes a collection.
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle, flags, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(handle, 1);
        // The window's connection may hold a lock for a moment (at start-up it writes), already
        // while the schema is read below.
        sqlite3_busy_timeout(handle, 5000);
        rc = sqlfunctions::registerOn(handle);
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const QString reason = sqliteReason(handle, rc);
        sqlite3_close_v2(handle);
        return R::error(reason, ErrorKind::Storage);
    }
    if (stop)
        stopOn(handle, stop);
    return R::success(std::unique_ptr<DbService>(new DbService(handle, path, readOnly)));
}

CollectionFile::Opened CollectionFile::open(const QString& path, const QString& guideLanguage)
{
    Opened result;
    const bool readOnly = QFileInfo::exists(path) && !isWritableLocation(path);
    const ResultOf<sqlite3*> connection = openConnection(path, readOnly, &result.errorCode);
    if (!connection.ok()) {
        result.error = connection.message;
        return result;
    }
    sqlite3* handle = connection.data;
    std::unique_ptr<DbService> db(new DbService(handle, path, readOnly));
    db->setGuideLanguage(guideLanguage);
    try {
        prepare(*db, &result.created);
    } catch (const DbError& e) {
        result.errorCode = e.code() & 0xff;
        result.error = QStringLiteral("%1: %2").arg(path, e.message());
        applog::i(QStringLiteral("database not usable: %1").arg(e.message()));
        return result;
    } catch (const std::exception& e) {
        result.errorCode = SQLITE_ERROR;
        result.error = QStringLiteral("%1: %2").arg(path, QString::fromUtf8(e.what()));
        applog::i(QStringLiteral("database not usable: %1").arg(result.error));
        return result;
    }
    applog::i(QStringLiteral("database open: %1").arg(path));
    result.readOnly = readOnly;
    result.db = std::move(db);
    return result;
}

CollectionFile::Opened CollectionFile::openCollection(const QString& path, const QString& guideLanguage)
{
    const QFileInfo info(path);
    if (!info.isFile() || !isWritableLocation(path))
        return open(path, guideLanguage);
    bool setAside = false;
    const bool empty = info.size() == 0;
    if (empty) {
        // SQLite would take an empty file for a new database; one that was a collection has
        // lost everything (a full disk, a broken copy): keep it and tell the user.
        setAside = true;
    } else {
        // Looked at before the program writes anything into it (the journal mode, an index).
        if (sqlite3* peek = openConnection(path, true).data) {
            DbService reader(peek, path, true);
            try {
                setAside = reader.count("sqlite_master", "type = 'table' AND name = 'col'") > 0
                    && reader.count("col") == 0;
            } catch (const DbError& e) {
                applog::e(QStringLiteral("collection row not readable: %1").arg(e.message()));
            }
        }
    }
    if (!setAside)
        return open(path, guideLanguage);

    const ResultOf<QString> moved = moveIntoBackups(path);
    const QString& kept = moved.data;
    if (!moved.ok()) {
        Opened failed;
        failed.errorCode = SQLITE_CANTOPEN;
        failed.error = moved.message;
        return failed;
    }
    Opened opened = open(path, guideLanguage);
    if (opened.db) {
        opened.setAsideTo = kept;
        opened.setAsideWasEmpty = empty;
    }
    return opened;
}

void CollectionFile::prepare(DbService& db, bool* created)
{
    const int version = int(db.rawQuery("PRAGMA user_version").value(0).value("user_version").toLongLong());
    if (version == 0) {
        // A collection written without a version stamp (another client) is kept, not rebuilt.
        if (db.count("sqlite_master", "type = 'table' AND name = 'col'") > 0) {
            if (db.isReadOnly()) {
                applog::i("read-only collection without schema version: not stamped");
            } else {
                applog::i("collection without schema version: stamped");
                db.execute(SqlStatement("PRAGMA user_version = ").addNumber(DbService::kSchemaVersion));
            }
        } else {
            onCreate(db);
            if (created)
                *created = true;
        }
    } else if (version < DbService::kSchemaVersion) {
        if (db.isReadOnly()) {
            applog::i(QStringLiteral("read-only collection of schema version %1: not upgraded").arg(version));
        } else {
            db.transaction([&](DbService& tx) {
                onUpgrade(tx, version, DbService::kSchemaVersion);
                tx.execute(SqlStatement("PRAGMA user_version = ").addNumber(DbService::kSchemaVersion));
            });
        }
    } else if (version > DbService::kSchemaVersion) {
        applog::i(QStringLiteral("collection of a newer schema version %1").arg(version));
    }
    if (db.isReadOnly())
        return;
    // Files written elsewhere (restored, downloaded, older) get the indexes of this program:
    // today's queues, the review-log list in due order (cards by queue and due) and the card
    // lists by sort field and by note change (the first page walks the notes in that order
    // instead of sorting them all). Other clients of the file just keep them up to date.
    const struct {
        const char* table;
        SqlText statement;
    } indexes[] = {
        { "cards", "CREATE INDEX IF NOT EXISTS ix_cards_today ON cards (did, queue, due, ivl, type)" },
        { "cards", "CREATE INDEX IF NOT EXISTS ix_cards_queue_due ON cards (queue, due)" },
        { "notes", "CREATE INDEX IF NOT EXISTS ix_notes_sfld ON notes (sfld)" },
        { "notes", "CREATE INDEX IF NOT EXISTS ix_notes_mod ON notes (mod)" },
    };
    for (const auto& index : indexes) {
        try {
            if (db.count("sqlite_master", "type = 'table' AND name = ?", { QString::fromLatin1(index.table) }) > 0)
                db.execute(index.statement);
        } catch (const DbError& e) {
            applog::e(QStringLiteral("index not created: %1").arg(e.message()));
        }
    }
    useWriteAheadLog(db);
}

void CollectionFile::useWriteAheadLog(DbService& db)
{
    // Readers (a worker's backup) do not block the answers' commits, and a commit writes and
    // syncs the log once instead of journal and file. FULL keeps every commit durable.
    try {
        const QString mode
            = db.rawQuery("PRAGMA journal_mode = WAL").value(0).value("journal_mode").toString();
        db.execute("PRAGMA synchronous = FULL");
        db.m_walMode = mode.compare("wal", Qt::CaseInsensitive) == 0;
        if (!db.m_walMode)
            applog::i(QStringLiteral("journal mode stays %1").arg(mode));
        // A rollback journal still beside the file now is what a run killed while it closed the
        // collection left: SQLite rolls a hot one back on the first read, before the switch
        // above, and no connection writes one while the file is in WAL mode.
        const QString journal = db.path() + QStringLiteral("-journal");
        if (db.m_walMode && !db.path().isEmpty() && QFile::exists(journal)) {
            if (QFile::remove(journal))
                applog::i(QStringLiteral("stale rollback journal removed: %1").arg(journal));
            else
                applog::e(QStringLiteral("stale rollback journal not removed: %1").arg(journal));
        }
    } catch (const DbError& e) {
        applog::e(QStringLiteral("write-ahead log not used: %1").arg(e.message()));
    }
}

void CollectionFile::onUpgrade(DbService&, int oldVersion, int newVersion)
{
    applog::i(QStringLiteral("onUpgrade: %1 -> %2").arg(oldVersion).arg(newVersion));
}

void CollectionFile::onCreate(DbService& db)
{
    applog::i("创建数据库");
    // One transaction: a creation that fails half-way leaves an empty file that the next
    // start fills again, never a collection without its row.
    db.transaction([&](DbService& tx) {
        tx.runSchemaScript(Assets::readText("assets/sql/main.sql"));
        const auto models = OrderedJson::parseObject(Assets::readText("assets/defaultModels.txt"));
        if (!models)
            throw DbError("assets/defaultModels.txt is not a JSON object");

        QVariantMap col;
        col["id"] = 1;
        col["crt"] = TimeUtil::nowMilliseconds() / 1000;
        col["mod"] = TimeUtil::nowMilliseconds();
        col["scm"] = TimeUtil::nowMilliseconds();
        col["ver"] = 11;
        col["dty"] = 1;
        col["usn"] = 0;
        col["ls"] = TimeUtil::nowMilliseconds();
        col["conf"] = OrderedJson::dump(DefaultCollection::conf());
        col["models"] = OrderedJson::dump(*models);
        col["decks"] = OrderedJson::dump(OJson { { "1", DefaultCollection::deck() } });
        col["dconf"] = OrderedJson::dump(OJson { { "1", DefaultCollection::deckConf() } });
        tx.insert("col", col);

        const auto guides = DefaultCollection::guideNotes(db.guideLanguage());
        for (int i = 0; i < guides.size(); ++i) {
            const QString& front = guides[i].first;
            const QString& back = guides[i].second;
            QVariantMap note;
            note["id"] = tx.newId("notes", TimeUtil::nowMilliseconds() + i);
            note["guid"] = tx.newGuid();
            note["mid"] = DefaultCollection::kBasicModelId;
            note["mod"] = TimeUtil::nowSecond();
            note["usn"] = 0;
            note["tags"] = "";
            note["flds"] = front + QChar(0x1f) + back;
            note["sfld"] = front;
            note["csum"] = 0;
            note["flags"] = 0;
            note["data"] = "670'00";
            tx.insert("notes", note);

            QVariantMap card;
            card["id"] = tx.newId("cards", TimeUtil::nowMilliseconds() + 34 + i);
            card["nid"] = note["id"];
            card["did"] = 1;
            card["ord"] = 0;
            card["mod"] = TimeUtil::nowSecond();
            for (const char* column : { "usn", "type", "queue", "due", "ivl", "factor", "reps", "lapses",
                     "left", "odue", "odid", "flags" })
                card[column] = 0;
            card["data"] = "";
            tx.insert("cards", card);
        }
        tx.execute(SqlStatement("PRAGMA user_version = ").addNumber(DbService::kSchemaVersion));
    });
    applog::i("数据库初始化完成");
}

void CollectionFile::reConnect(DbService& db)
{
    applog::i("数据库重连");
    db.close();
    const bool readOnly = QFileInfo::exists(db.path()) && !isWritableLocation(db.path());
    int code = 0;
    const ResultOf<sqlite3*> connection = openConnection(db.path(), readOnly, &code);
    if (!connection.ok())
        throw DbError(connection.message, code);
    sqlite3* handle = connection.data;
    db.attach(handle, readOnly);
    try {
        prepare(db, nullptr);
    } catch (...) {
        db.close();
        throw;
    }
}

ResultOf<bool> CollectionFile::backupTo(DbService& db, const QString& destination)
{
    if (!db.m_db)
        return ResultOf<bool>::error(QStringLiteral("the database is not open"), ErrorKind::Storage);
    return copyDatabase(db.m_db, destination, CopyOptions());
}

ResultOf<bool> CollectionFile::backupFile(const QString& source, const QString& destination, int pagesPerStep,
    const std::atomic_bool* stop, bool logFailure)
{
    CopyOptions options;
    options.pagesPerStep = pagesPerStep;
    options.stop = stop;
    options.logFailure = logFailure;
    return backupFile(source, destination, options);
}

ResultOf<bool> CollectionFile::backupFile(
    const QString& source, const QString& destination, const CopyOptions& options)
{
    int code = SQLITE_OK;
    const ResultOf<sqlite3*> connection = openConnection(source, true, &code);
    if (!connection.ok()) {
        if (options.failureCode)
            *options.failureCode = code & 0xff;
        if (options.logFailure)
            applog::e(QStringLiteral("backup to %1 failed: %2").arg(destination, connection.message));
        ResultOf<bool> failed = connection.with(false);
        // Another program's lock may pass: the caller may try again later.
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
            failed.kind = ErrorKind::Busy;
        return failed;
    }
    sqlite3* handle = connection.data;
    // With a write-ahead log one read transaction keeps every step on the same snapshot while
    // the program goes on committing. In rollback-journal mode it would hold the writers off:
    // there a step sees the commits between steps and the copy starts over.
    sqlite3_stmt* mode = nullptr;
    bool wal = false;
    if (sqlite3_prepare_v2(handle, "PRAGMA journal_mode", -1, &mode, nullptr) == SQLITE_OK
        && sqlite3_step(mode) == SQLITE_ROW)
        wal = qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal") == 0;
    sqlite3_finalize(mode);
    if (wal)
        sqlite3_exec(handle, "BEGIN; SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    ResultOf<bool> copied = copyDatabase(handle, destination, options);
    sqlite3_close_v2(handle); // ends the read transaction
    return copied;
}

QString CollectionFile::copyFailureReason(int sqliteCode)
{
    switch (sqliteCode & 0xff) {
    case SQLITE_FULL:
        return changeLangeString(QStringLiteral("磁盘空间不足"));
    case SQLITE_READONLY:
        return changeLangeString(QStringLiteral("存放位置是只读的"));
    case SQLITE_IOERR:
        return changeLangeString(QStringLiteral("读写磁盘时出错"));
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_CANTOPEN:
        return changeLangeString(QStringLiteral("没有写入权限或无法创建文件"));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return changeLangeString(QStringLiteral("记忆库一直被占用"));
    default:
        return changeLangeString(QStringLiteral("未知错误"));
    }
}

ResultOf<bool> CollectionFile::copyDatabase(
    sqlite3* source, const QString& destination, const CopyOptions& options)
{
    const int pagesPerStep = options.pagesPerStep;
    const std::atomic_bool* stop = options.stop;
    const bool logFailure = options.logFailure;
    const QString partial = destination + ".part";
    auto removePartial = [&] {
        for (const char* suffix : { "", "-journal", "-wal", "-shm" })
            QFile::remove(partial + suffix);
    };
    auto failWith = [&](const QString& reason, int code = 0) {
        removePartial();
        if (options.failureCode)
            *options.failureCode = code & 0xff;
        if (logFailure)
            applog::e(QStringLiteral("backup to %1 failed: %2").arg(destination, reason));
        return ResultOf<bool>::error(reason, ErrorKind::Storage);
    };
    removePartial();
    sqlite3* target = nullptr;
    int rc = sqlite3_open_v2(
        partial.toUtf8().constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const QString reason = sqliteReason(target, rc);
        sqlite3_close_v2(target);
        return failWith(reason, rc);
    }
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
    if (!backup) {
        const QString reason = QString::fromUtf8(sqlite3_errmsg(target));
        const int code = sqlite3_errcode(target);
        sqlite3_close_v2(target);
        return failWith(reason, code);
    }
    bool stopped = false;
    // A worker waits a while for another program's lock; a copy inside our own unfinished
    // write is refused at once.
    int waits = pagesPerStep > 0 ? 500 : 0;
    for (;;) {
        if (stop && stop->load()) {
            stopped = true;
            break;
        }
        rc = sqlite3_backup_step(backup, pagesPerStep);
        if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && waits-- > 0) {
            sqlite3_sleep(10);
            continue;
        }
        if (rc == SQLITE_OK || rc == SQLITE_DONE) {
            jobsteps::reached("copy: pages written");
            if (options.progress) {
                const int total = sqlite3_backup_pagecount(backup);
                options.progress(total - sqlite3_backup_remaining(backup), total);
            }
        }
        if (rc != SQLITE_OK)
            break;
    }
    const int lastStep = rc;
    rc = sqlite3_backup_finish(backup);
    if (stopped) {
        sqlite3_close_v2(target);
        return failWith(QStringLiteral("stopped"));
    }
    // finish() reports no error for a copy that gave up on a lock, and the target is then
    // rolled back to nothing: that is no copy. Another program's lock, waited for, may pass
    // (Busy); a copy refused inside our own write (no wait) is not one to try again.
    if (lastStep == SQLITE_BUSY || lastStep == SQLITE_LOCKED) {
        sqlite3_close_v2(target);
        ResultOf<bool> locked = failWith(QString::fromUtf8(sqlite3_errstr(lastStep)), lastStep);
        if (pagesPerStep > 0)
            locked.kind = ErrorKind::Busy;
        return locked;
    }
    // The copy carries the source's journal mode in its header: a copy handed on is one file.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(target, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    const QString reason = QString::fromUtf8(sqlite3_errmsg(target));
    sqlite3_close_v2(target);
    if (rc != SQLITE_OK)
        return failWith(reason, rc);
    keepPrivate(partial);
    // SQLite synced its commits; the file is synced once more as a whole before its name
    // says it is complete.
    if (!syncFile(partial))
        return failWith(QStringLiteral("the copy cannot be written to disk"), SQLITE_IOERR);
    jobsteps::reached("copy: complete under its temporary name");
    if (options.verify) {
        const QString problem = options.verify(partial);
        if (!problem.isEmpty())
            return failWith(problem);
        jobsteps::reached("copy: checked");
    }
    const ResultOf<bool> moved = replaceFile(partial, destination);
    if (!moved.ok())
        return failWith(QStringLiteral("cannot move the copy into place: %1").arg(moved.message));
    jobsteps::reached("copy: renamed");
    return ResultOf<bool>::success(true);
}

bool CollectionFile::syncFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool CollectionFile::syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

ResultOf<bool> CollectionFile::replaceFile(const QString& from, const QString& to)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return ResultOf<bool>::error(QString::fromLocal8Bit(std::strerror(errno)), ErrorKind::Storage);
    syncFolder(QFileInfo(to).absolutePath());
    return ResultOf<bool>::success(true);
}

void CollectionFile::keepPrivate(const QString& path)
{
    ::chmod(QFile::encodeName(path).constData(), S_IRUSR | S_IWUSR);
}

ResultOf<QString> CollectionFile::moveIntoBackups(const QString& path)
{
    using R = ResultOf<QString>;
    const QString folder = backupFolder();
    if (!FileService::makePrivateFolder(folder))
        return R::error(QStringLiteral("cannot create the backup folder %1").arg(folder), ErrorKind::Storage);
    const QString target = freeBackupName(folder);
    bool moved = QFile::rename(path, target);
    if (!moved && QFile::copy(path, target))
        moved = QFile::remove(path);
    if (!moved) {
        QFile::remove(target);
        return R::error(QStringLiteral("cannot move %1 into the backups").arg(path), ErrorKind::Storage);
    }
    moveCompanions(path, target);
    applog::i(QStringLiteral("collection file %1 moved to %2").arg(path, target));
    return R::success(target);
}

QString CollectionFile::moveToBackupsAndRecreate(DbService& db)
{
    // Closed first: the file is moved, never copied while SQLite has it open.
    db.close();
    const ResultOf<QString> moved = moveIntoBackups(db.path());
    if (!moved.ok()) {
        reConnect(db);
        throw DbError(moved.message);
    }
    const QString& target = moved.data;
    applog::i(QStringLiteral("collection without its row moved to %1").arg(target));
    reConnect(db);
    return target;
}

ResultOf<QString> CollectionFile::restoreBackup(const QString& backup, const QString& collectionPath)
{
    auto failWith = [&](const QString& reason) {
        applog::e(QStringLiteral("restore of %1 failed: %2").arg(backup, reason));
        return ResultOf<QString>::error(reason, ErrorKind::Storage);
    };
    if (!QFileInfo(backup).isFile())
        return failWith(QStringLiteral("the backup %1 does not exist").arg(backup));
    // The copy is complete and on disk under its final staged name before anything is moved:
    // a failure leaves the file as it was, a kill leaves a piece the next start deals with.
    const QString staged = collectionPath + ".restore";
    const QString partial = staged + ".part";
    QFile::remove(partial);
    QFile::remove(staged);
    if (!QFile::copy(backup, partial)) {
        QFile::remove(partial);
        return failWith(QStringLiteral("cannot copy the backup next to the collection"));
    }
    keepPrivate(partial);
    if (!syncFile(partial)) {
        QFile::remove(partial);
        return failWith(QStringLiteral("cannot write the copy of the backup to disk "));
    }
    if (const ResultOf<bool> moved = replaceFile(partial, staged); !moved.ok()) {
        QFile::remove(partial);
        return failWith(QStringLiteral("cannot write the copy of the backup to disk %1").arg(moved.message));
    }
    jobsteps::reached("restore: staged");
    QString kept;
    if (QFileInfo::exists(collectionPath)) {
        kept = QStringLiteral("%1.damaged-%2").arg(collectionPath).arg(TimeUtil::nowMilliseconds());
        // The file replaced is kept under a second name, so that the swap below is one rename.
        // Where links are not possible it is moved aside: a kill before the swap then leaves
        // the staged copy without a collection, which the next start puts in place.
        // A journal belongs to the file it was written for, never to the one put in its place.
        moveCompanions(collectionPath, kept);
        const QByteArray from = QFile::encodeName(collectionPath);
        if (::link(from.constData(), QFile::encodeName(kept).constData()) != 0 && !QFile::rename(collectionPath, kept)) {
            moveCompanions(kept, collectionPath);
            QFile::remove(staged);
            return failWith(QStringLiteral("cannot keep the current file aside"));
        }
        syncFolder(QFileInfo(collectionPath).absolutePath());
        jobsteps::reached("restore: previous file kept");
    }
    if (const ResultOf<bool> moved = replaceFile(staged, collectionPath); !moved.ok()) {
        if (!kept.isEmpty() && !QFileInfo::exists(collectionPath))
            QFile::rename(kept, collectionPath);
        QFile::remove(staged);
        return failWith(QStringLiteral("cannot move the restored file into place: %1").arg(moved.message));
    }
    jobsteps::reached("restore: swapped");
    applog::i(
        QStringLiteral("collection restored from %1; the replaced file is %2").arg(backup, kept));
    return ResultOf<QString>::success(kept);
}

CollectionFile::Recovery CollectionFile::recoverInterrupted(const QString& collectionPath)
{
    Recovery recovery;
    const QFileInfo collection(collectionPath);
    const QDir folder = collection.absoluteDir();
    const QString name = collection.fileName();
    auto removeWithCompanions = [&](const QString& path) {
        for (const char* suffix : { "", "-journal", "-wal", "-shm" }) {
            if (QFile::remove(path + suffix))
                recovery.removed << path + suffix;
        }
    };
    // A staged copy that was still being written.
    for (const QString& piece : folder.entryList({ name + ".restore.part*" }, QDir::Files | QDir::Hidden))
        removeWithCompanions(folder.filePath(piece));

    const QString staged = collectionPath + ".restore";
    // Files set aside by an earlier form of the swap, newest first.
    QStringList replaced = folder.entryList({ name + ".replaced-*" }, QDir::Files | QDir::Hidden, QDir::Name);
    replaced.erase(std::remove_if(replaced.begin(), replaced.end(),
                       [](const QString& piece) {
                           return piece.endsWith("-journal") || piece.endsWith("-wal") || piece.endsWith("-shm");
                       }),
        replaced.end());
    std::sort(replaced.begin(), replaced.end(), [&](const QString& a, const QString& b) {
        return a.section('-', -1).toLongLong() > b.section('-', -1).toLongLong();
    });

    if (!QFileInfo::exists(collectionPath)) {
        // The swap did not happen or was half done: the staged copy is complete and checked
        // (it gets its name only then), else the file set aside is the collection as it was.
        // A journal or log still under the collection's name belongs to the file that had it:
        // the newest file set aside, or none any more. It must never meet a staged copy.
        if (QFileInfo(staged).isFile()) {
            if (!replaced.isEmpty()) {
                const QString owner = folder.filePath(replaced.first());
                for (const char* suffix : { "-journal", "-wal", "-shm" })
                    if (QFileInfo::exists(collectionPath + suffix) && !QFileInfo::exists(owner + suffix))
                        QFile::rename(collectionPath + suffix, owner + suffix);
            }
            for (const char* suffix : { "-journal", "-wal", "-shm" })
                if (QFile::remove(collectionPath + suffix))
                    recovery.removed << collectionPath + suffix;
        }
        QStringList candidates;
        if (QFileInfo(staged).isFile())
            candidates << staged;
        for (const QString& piece : replaced)
            candidates << folder.filePath(piece);
        for (const QString& candidate : candidates) {
            if (QFileInfo(candidate).size() == 0)
                continue;
            // A journal of the old file moved along with it belongs to it again.
            if (candidate != staged)
                moveCompanions(candidate, collectionPath);
            const ResultOf<bool> moved = replaceFile(candidate, collectionPath);
            if (moved.ok()) {
                recovery.putInPlace = candidate;
                applog::i(QStringLiteral("interrupted restore: %1 put in place of the collection").arg(candidate));
                break;
            }
            applog::e(
                QStringLiteral("interrupted restore: %1 not put in place: %2").arg(candidate, moved.message));
        }
    }
    // What is left: a staged copy the swap never used is dropped (the collection is the one the
    // user had; the state restored from is still in the backups folder); a file set aside holds
    // a state that may be nowhere else, so it goes into the backups folder.
    if (QFileInfo::exists(staged) && QFileInfo::exists(collectionPath))
        removeWithCompanions(staged);
    // A second name the collection got just before a swap that never came.
    struct stat current {};
    if (::stat(QFile::encodeName(collectionPath).constData(), &current) == 0) {
        for (const QString& piece : folder.entryList({ name + ".damaged-*" }, QDir::Files | QDir::Hidden)) {
            struct stat other {};
            const QString path = folder.filePath(piece);
            if (::stat(QFile::encodeName(path).constData(), &other) == 0 && other.st_ino == current.st_ino
                && other.st_dev == current.st_dev && QFile::remove(path))
                recovery.removed << path;
        }
    }
    for (const QString& piece : replaced) {
        const QString path = folder.filePath(piece);
        if (!QFileInfo::exists(path))
            continue;
        const ResultOf<QString> moved = moveIntoBackups(path);
        if (!moved.ok()) {
            applog::e(
                QStringLiteral("interrupted restore: %1 left where it is: %2").arg(path, moved.message));
            continue;
        }
        keepPrivate(moved.data);
        recovery.keptInBackups << moved.data;
    }
    return recovery;
}

#pragma once

#include "common/Result.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>

class DbService;
struct sqlite3;

// The life cycle of a collection file: opening it (read-only when the file or its folder is
// not writable), creating a new collection, upgrading, setting a damaged file aside, copies
// for others (backups) and restoring one. DbService is the connection these hand out.
//
// While the program has a collection open it is kept in write-ahead-log mode; closing it
// checkpoints the log and turns the file back into rollback-journal mode, so the file at
// rest, and every copy made of it, is one file that any SQLite reader opens.
class CollectionFile {
public:
    struct Opened {
        std::unique_ptr<DbService> db;
        bool created = false; // a new collection was made (the file was missing or set aside)
        bool readOnly = false;
        // The file found in its place was empty or had lost its collection row: it was moved
        // here (in the backups folder) and a new collection made.
        QString setAsideTo;
        bool setAsideWasEmpty = false;
        // When db is null: SQLite's primary result code (SQLITE_CORRUPT, SQLITE_NOTADB,
        // SQLITE_BUSY, SQLITE_CANTOPEN, SQLITE_FULL ...) and the reason.
        int errorCode = 0;
        QString error;
    };

    static QString getUserDatabasePath();
    // "<user folder>/backup".
    static QString backupFolder();

    // Opens the program's collection: like open(), and a file that is empty or has lost its
    // collection row is moved into the backups folder and replaced by a new collection.
    static Opened openCollection(const QString& path, const QString& guideLanguage = QStringLiteral("zh"));
    // Opens (creating when missing) a collection file; a new file gets the default collection,
    // its guide notes in `guideLanguage`.
    static Opened open(const QString& path, const QString& guideLanguage = QStringLiteral("zh"));

    // A read-only connection for a worker thread: the file is neither prepared nor changed, and
    // closing it leaves the journal mode alone. A failure (kind Storage) carries SQLite's reason.
    // With `stop`, a statement running when it is set ends at once (stopOn).
    static ResultOf<std::unique_ptr<DbService>> openReader(
        const QString& path, const std::atomic_bool* stop = nullptr);
    // A connection that may write, for a worker changing the collection the program has open
    // (kept in write-ahead-log mode meanwhile, so the worker never waits for the window's
    // reads): the file is neither prepared nor changed in its journal mode, also on closing.
    // With `stop`, as openReader.
    static ResultOf<std::unique_ptr<DbService>> openWriter(
        const QString& path, const std::atomic_bool* stop = nullptr);
    // From now on a statement of the connection ends at once with SQLITE_INTERRUPT (a DbError;
    // a transaction rolls back) while `stop` is set, so that closing the collection or the
    // program never waits for a long read or write of a worker. `stop` must outlive the
    // connection, or be taken off with nullptr first.
    static void stopOn(sqlite3* handle, const std::atomic_bool* stop);

    // Closes the connection and opens the same file again, creating a new collection when the
    // file is gone. Throws DbError when it cannot be opened.
    static void reConnect(DbService& db);

    // A copy of the open collection through SQLite's backup API into "<destination>.part",
    // turned into rollback-journal mode and renamed when complete. A failure carries the reason
    // and leaves nothing behind: kind Busy when a lock on the source did not pass in time (it may
    // pass later), Storage otherwise (the copy could not be written or read).
    static ResultOf<bool> backupTo(DbService& db, const QString& destination);
    // The same from a file path through a read-only connection of its own (a worker's copy),
    // in steps of `pagesPerStep` pages from one snapshot. `stop` (may be null) is read between
    // steps: when set, the copy ends unfinished and leaves nothing behind. A failure is logged
    // unless the caller reports it itself (`logFailure` false).
    static ResultOf<bool> backupFile(const QString& source, const QString& destination, int pagesPerStep,
        const std::atomic_bool* stop, bool logFailure = true);

    struct CopyOptions {
        int pagesPerStep = -1;
        const std::atomic_bool* stop = nullptr;
        bool logFailure = true;
        // Pages copied and pages in all, after every step.
        std::function<void(qint64 done, qint64 total)> progress;
        // Looks at the finished "<destination>.part" before it is renamed: "" accepts it, any
        // other text is the reason it is refused (and removed).
        std::function<QString(const QString& partial)> verify;
        // Set on a failure to SQLite's primary result code for it (SQLITE_IOERR where the
        // finished copy could not be synced to disk; 0 for a failure SQLite did not report).
        int* failureCode = nullptr;
    };
    static ResultOf<bool> backupFile(const QString& source, const QString& destination, const CopyOptions& options);
    // Why a copy could not be written, in the interface's language, from SQLite's result code
    // (a full disk, a read-only place, a disk error, no permission; any other code: unknown).
    static QString copyFailureReason(int sqliteCode);

    // What a killed restore left beside the collection, dealt with before anything opens it:
    // a staged copy still being written is removed; a complete, checked one ("<name>.restore")
    // is put in place when the collection file is missing and removed otherwise; a file set
    // aside by an earlier form of the swap ("<name>.replaced-<ms>") is put back when the
    // collection is missing and kept in the backups folder otherwise. Never makes a collection.
    struct Recovery {
        QString putInPlace; // the piece that became the collection ("" when none)
        QStringList keptInBackups;
        QStringList removed;
    };
    static Recovery recoverInterrupted(const QString& collectionPath);

    // Durability of a finished step: the file's data, or a folder's entries (a rename in it).
    static bool syncFile(const QString& path);
    static bool syncFolder(const QString& folder);
    // Replaces `to` by `from` in one step (an existing `to` is replaced, never removed first)
    // and makes the rename durable. A failure (kind Storage) carries the system's reason.
    static ResultOf<bool> replaceFile(const QString& from, const QString& to);
    // Only the owner reads and writes the file (0600).
    static void keepPrivate(const QString& path);

    // A collection file that lost its `col` row: closes it, moves it into the backups folder
    // (named by epoch milliseconds, ".anki2") and opens a new collection in its place.
    // Returns the backup's path; throws DbError when the file cannot be moved.
    static QString moveToBackupsAndRecreate(DbService& db);

    // Replaces the (closed, unopenable) collection file at `collectionPath` by a copy of
    // `backup`. The file it replaces is kept beside it as "<name>.damaged-<epoch ms>", the
    // result's data ("" when there was no file). A failure (kind Storage) carries the reason
    // when the copy cannot be made; the collection file is then as it was. The copy is staged complete as "<name>.restore" and put in place
    // by one rename, so a kill leaves the old file or the new one (recoverInterrupted).
    static ResultOf<QString> restoreBackup(const QString& backup, const QString& collectionPath);

    // What the user is told when a file was set aside and a new collection made.
    static QString setAsideNotice(const QString& keptAt, bool wasEmpty);

    // Whether the program may write the file (and the journal beside it). A file or folder
    // whose owner-write permission is cleared counts as read-only even for the superuser.
    static bool isWritableLocation(const QString& path);

private:
    static ResultOf<bool> copyDatabase(sqlite3* source, const QString& destination, const CopyOptions& options);
    static ResultOf<std::unique_ptr<DbService>> openWorkerConnection(
        const QString& path, bool readOnly, const std::atomic_bool* stop);
    // The connection, or the reason it cannot be opened; *code gets SQLite's primary result code.
    static ResultOf<sqlite3*> openConnection(const QString& path, bool readOnly, int* code = nullptr);
    static void prepare(DbService& db, bool* created);
    static void onCreate(DbService& db);
    static void onUpgrade(DbService& db, int oldVersion, int newVersion);
    static void useWriteAheadLog(DbService& db);
    // The path the file got in the backups folder.
    static ResultOf<QString> moveIntoBackups(const QString& path);
};

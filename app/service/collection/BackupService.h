#pragma once

#include "common/Result.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class DbService;
class QObject;

// Copies of the collection in "<user folder>/backup", named by epoch milliseconds + ".anki2".
// Every copy goes through SQLite's backup API into a temporary name, is turned into a plain
// rollback-journal file and renamed when complete.
//
// The start-of-shell copies are marked (an empty file of the same name in "backup/.startup",
// a folder the backups list skips) and only they are pruned: the newest kKeepNewest, plus the
// newest of each of the last kKeepDays days, are kept. Copies made by hand and files set aside
// because they were damaged are never removed here.
class BackupService {
public:
    static constexpr int kKeepNewest = 20;
    static constexpr int kKeepDays = 30;
    // Pages copied between two looks at the stop flag.
    static constexpr int kPagesPerStep = 2048;

    // A copy of the open collection made now, on this thread. Returns the file's path, or ""
    // when the copy failed (the reason is logged).
    static QString backUpData(DbService& db);

    // A failed copy sets *failureCode to SQLite's result code for it (0 when SQLite gave none).
    using Copy = std::function<ResultOf<bool>(
        const QString& source, const QString& destination, const std::atomic_bool* stop, int* failureCode)>;
    struct Attempts {
        // Waits before each further try of a copy that failed (a collection kept busy by
        // another program, say); when the last try fails too, that is logged once. A copy that
        // could not be written (a Storage failure: a full disk, a folder that cannot be written)
        // is not tried again: waiting does not mend it, and the user hears of it at once.
        std::vector<int> retryDelaysMs { 20 * 1000, 2 * 60 * 1000, 10 * 60 * 1000 };
        // The copy itself (copyCollection unless a test gives another).
        Copy copy;
    };

    // The start-of-shell copy: made on a worker thread through a connection of its own, so the
    // window never waits for it; then the start-up copies are pruned. `done` gets the path, or
    // the failure with its reason in the interface's language (also when the backups folder
    // cannot be made; the log has SQLite's own words), on the thread
    // of `context`, and is dropped when `context` is gone first. A copy stopped by the program's
    // end is a failure with an empty message. A read-only collection is not copied (logged);
    // returns false when no copy was started.
    using Done = std::function<void(const ResultOf<QString>& path)>;
    static bool startBackup(DbService& db, QObject* context, Done done);
    static bool startBackup(DbService& db, QObject* context, Done done, Attempts attempts);

    // The copy itself, on the calling thread, from a connection of its own to `source`.
    // `stop` (may be null) is read between steps: when set, the copy ends unfinished and
    // leaves nothing behind. A failure is not logged here: it carries the reason, and SQLite's
    // result code for it in *failureCode (may be null).
    static ResultOf<bool> copyCollection(
        const QString& source, const QString& destination, const std::atomic_bool* stop, int* failureCode = nullptr);

    // Removes the start-up copies beyond the bound; returns the paths removed.
    static QStringList pruneStartupBackups(const QString& folder, qint64 nowMilliseconds);
    // Marks a copy in `folder` as a start-up copy.
    static void markStartupBackup(const QString& folder, const QString& path);

    // A name for a new copy in `folder` that no file (nor copy being written) has yet.
    static QString newBackupPath(const QString& folder);

    // Copies a killed run was still writing ("<name>.part" and its journal); removed at start,
    // before any copy runs. Returns the paths removed.
    static QStringList removeUnfinished(const QString& folder);

    // The newest copy in the backups folder (by the time in its name), or "" when there is none.
    static QString newestBackup();

    // Asks running copies to stop and waits for them (the program's end).
    static void stopRunning();
};

#pragma once

#include "common/Result.h"

#include <QList>
#include <QString>
#include <atomic>
#include <functional>
#include <optional>

class DbService;
class QObject;

// What the backups page does with the copies in the backups folder: list them with their
// dates and sizes, make one by hand, delete one, and put one in place of the collection.
class CollectionBackups {
public:
    struct Entry {
        QString fileName;
        // Local time "yyyy-MM-dd HH:mm:ss" of the moment in the name (now when it has none).
        QString timeStr;
        // Megabytes with two decimals.
        QString fileSize;
        // The number before the first "." of the name; absent when there is none.
        std::optional<qint64> timeStamp;
    };

    // The files of the folder, newest first; names without a time follow, by name. Folders
    // (the start-up marks) and copies still being written are left out.
    static QList<Entry> list(const QString& folder);
    static QString timeText(const QString& fileName);
    static QString sizeText(qint64 bytes);

    // A copy of the open collection made now; its path.
    static ResultOf<QString> create(DbService& db);
    static ResultOf<bool> remove(const QString& folder, const QString& fileName);

    // Puts the backup `fileName` of the backups folder in place of the collection and opens it.
    // A copy of the current collection is made first (returned as data). The backup is copied
    // beside the collection as "<name>.restore" and checked there (it opens, passes SQLite's
    // integrity check and has its collection row) and written to disk before anything is
    // replaced; then one rename puts it in place of the collection. A kill at any moment
    // leaves the collection as it was or the restored one (and pieces the next start finishes
    // or removes: CollectionFile::recoverInterrupted). When the restored file cannot be opened
    // the safety copy is put back the same way. Refused while a sync runs. All on the calling
    // thread; the window uses startRestore.
    static ResultOf<QString> restore(DbService& db, const QString& fileName);

    // Percent done (0..100) of a restore's copies and check.
    using Progress = std::function<void(int percent)>;
    struct Staged {
        QString safety; // the copy of the collection as it was, in the backups folder
        QString staged; // the checked copy of the backup beside the collection
    };
    // The copying half of a restore, for a worker thread: the safety copy of `collection` (a
    // snapshot through a connection of its own) and the staged, checked copy of the backup.
    // Nothing is replaced. `stop` (may be null) ends it early, leaving nothing behind.
    static ResultOf<Staged> stageRestore(
        const QString& collection, const QString& fileName, const Progress& progress, const std::atomic_bool* stop);
    // The window's half: closes the collection, one rename, opens the restored file.
    static ResultOf<QString> finishRestore(DbService& db, const Staged& staged, const QString& fileName);
    // The restore with its copies and check on a worker: `progress` and then `done` (the
    // safety copy's path, or the failure) come on the thread of `context`. The user asked for
    // the restore, so it is finished even when `context` is gone first; its outcome is then
    // toasted instead. Stopped with every background job before the swap, it removes the staged
    // copy and leaves the collection as it was.
    // Refusals (a sync running, a read-only collection, a restore already running) come
    // through `done` at once.
    static void startRestore(DbService& db, const QString& fileName, QObject* context, Progress progress,
        std::function<void(const ResultOf<QString>&)> done);
    static bool restoreRunning();

    // Why a file cannot stand in for the collection; "" when it can.
    static QString problemOf(const QString& path);
};

#pragma once

#include "common/Result.h"

#include <QList>
#include <QString>
#include <optional>

class DbService;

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
    static Result remove(const QString& folder, const QString& fileName);

    // Puts the backup `fileName` of the backups folder in place of the collection and opens it.
    // A copy of the current collection is made first (returned as data). The backup is copied
    // beside the collection and checked there (it opens, passes SQLite's integrity check and
    // has its collection row) before anything is replaced; the swap is a rename, and when the
    // restored file cannot be opened the previous file is put back. Refused while a sync runs.
    static ResultOf<QString> restore(DbService& db, const QString& fileName);

    // Why a file cannot stand in for the collection; "" when it can.
    static QString problemOf(const QString& path);
};

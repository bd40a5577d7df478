#pragma once

#include <QString>

class DbService;

// The start-of-shell backup of the collection.
class BackupService
{
public:
    // Copies the open collection to "<user folder>/backup/<epoch ms>.anki2" through SQLite's
    // online backup. Returns the file's path, or "" when the copy failed (the reason is logged).
    static QString backUpData(DbService& db);
};

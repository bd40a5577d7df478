#pragma once

#include <QString>

struct sqlite3;

// Copies of the open collection, made with SQLite's online backup so that a copy taken while
// the program writes is still a consistent database.
class BackupService
{
public:
    // Writes a copy of the database to the path; returns an error text, or "" on success.
    static QString copyDatabase(sqlite3* source, const QString& targetPath);
    // The start-of-shell backup: "<user folder>/backup/<epoch ms>.anki2". Returns the file's
    // path, or "" when the copy failed (the reason is logged).
    static QString backUpData(sqlite3* source);
};

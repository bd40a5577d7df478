#pragma once

#include <QString>
#include <optional>

// Which files of the user folder a card page may reach. Card media are plain files at the top
// of the user folder; everything else there (the databases, backups, caches, hidden files)
// holds the user's data and is never handed to a page.
class ViewerFileAccess
{
public:
    // A media file name a card may name: one path component, not hidden, no separators, no
    // control characters, not a database file.
    static bool isMediaName(const QString& name);
    // The absolute path of the named file inside the folder, or nothing when the name is not a
    // media name or the file resolves (through links) to a place outside the folder's top level.
    // The file need not exist.
    static std::optional<QString> resolve(const QString& folder, const QString& name);
};

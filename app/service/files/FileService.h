#pragma once

#include <QString>

// The program's folders. The user folder holds media, web bundles, backups and the speech cache.
class FileService
{
public:
    static QString getUserBasePath();
    static QString getUserFilePath();
    // Sync caches and saved AI answers.
    static QString getDocumentsPath();
    // Where the collection database lives.
    static QString getDatabasesPath();
};

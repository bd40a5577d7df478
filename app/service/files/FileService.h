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

    // The data folder is the user's alone: folders 0700, files 0600, other users see nothing.
    // At every start the folder itself and the folders of the collection and the backups are
    // set so; the first time, every file and folder under it too (files written before the
    // rule), after which a mark in the databases folder says it was done.
    static void keepDataFolderPrivate();
    // Makes the folder (and its parents) when missing; the folder itself is the user's alone.
    static bool makePrivateFolder(const QString& path);
};

#pragma once

#include "common/Result.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class DbService;

// The files the media and audio-cache managers show and act on: the card media of the user
// folder and the read-aloud cache.
class LocalFiles {
public:
    static constexpr int kPageSize = 20;

    struct Entry {
        QString fileName;
        // "x.xxM" above 1 MiB, else "x.xxKB".
        QString fileSize;
        bool hasUse = false;
    };

    static QString sizeText(qint64 bytes);

    // The media files of the user folder in name order: plain files only, without the
    // program's own files (the card viewer's and editor's) and without anything in a subfolder.
    static QList<Entry> mediaFiles(const QString& folder);
    // The plain files of a folder in name order; none when the folder is missing.
    static QList<Entry> folderFiles(const QString& folder);

    // Whether the collection uses a media file: a note's fields or a note type (template or
    // style) hold its name. The name is matched as it stands, character for character.
    static bool isUsed(DbService& db, const QString& fileName);
    // The names of the list that the collection uses, in one statement.
    static QSet<QString> usedNames(DbService& db, const QStringList& fileNames);
    // The same, a database failure logged and returned.
    static ResultOf<QSet<QString>> readUsedNames(DbService& db, const QStringList& fileNames);

    // Deletes the named files of the folder; names that are not plain file names, that are no
    // longer there or that are the program's own files are skipped. Returns the names deleted.
    static QStringList deleteFiles(const QString& folder, const QStringList& names);

    // Writes a zip of the named files of the folder (each under its name) at zipPath; names
    // whose file is gone are skipped. Fails when none is left or the zip cannot be written.
    // Data: the zip's path.
    static ResultOf<QString> exportZip(
        const QString& folder, const QStringList& names, const QString& zipPath);
};

#pragma once

#include "common/Result.h"

#include <QString>
#include <QStringList>
#include <functional>

// Writes a zip at zipPath holding the one file under entryName (replacing an older zip). A
// failure with the reason when it cannot be written; no partial zip is left behind.
ResultOf<bool> writeSingleFileZip(const QString& zipPath, const QString& filePath, const QString& entryName);

// Writes a zip at zipPath holding the named files of the folder, each under its name (replacing
// an older zip). A failure with the reason when it cannot be written; no partial zip is left
// behind.
ResultOf<bool> writeFolderFilesZip(const QString& zipPath, const QString& folder, const QStringList& names);

// What extractZipFiles did with an archive.
struct ZipExtraction {
    QStringList written; // names placed in the folder
    QStringList refused; // names the accept function refused; nothing was written for them
    QString error; // empty when every member was read; otherwise why extraction stopped
};

// The prefix of the hidden part files extractZipFiles writes in the target folder; a run that
// was killed may leave them, and the next run removes them with removeZipPartFiles.
inline const QString kZipPartPrefix = QStringLiteral(".sync-part-");
void removeZipPartFiles(const QString& folder);

// Streams the plain members of the zip file at zipPath into folder, one member at a time and
// never the whole archive in memory: each member goes to a hidden part file in the folder that
// is renamed over its target once it is complete. Members whose name accept() refuses and
// directory members are not written. Nothing is written when the archive cannot be read, an
// entry name is unsafe or the members declare more than maxBytes in all; extraction stops (the
// member being written is removed) when the inflated bytes pass what a member declares or
// maxBytes in all, whatever the archive's headers say.
ZipExtraction extractZipFiles(const QString& zipPath, const QString& folder,
    const std::function<bool(const QString&)>& accept, qint64 maxBytes);

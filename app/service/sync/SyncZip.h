#pragma once

#include <QString>
#include <QStringList>

// Writes a zip at zipPath holding the one file under entryName (replacing an older zip). False
// and the reason when it cannot be written; no partial zip is left behind.
bool writeSingleFileZip(
    const QString& zipPath, const QString& filePath, const QString& entryName, QString* error);

// Writes a zip at zipPath holding the named files of the folder, each under its name (replacing
// an older zip). False and the reason when it cannot be written; no partial zip is left behind.
bool writeFolderFilesZip(
    const QString& zipPath, const QString& folder, const QStringList& names, QString* error);

#pragma once

#include <QString>

// Writes a zip at zipPath holding the one file under entryName (replacing an older zip). False
// and the reason when it cannot be written; no partial zip is left behind.
bool writeSingleFileZip(
    const QString& zipPath, const QString& filePath, const QString& entryName, QString* error);

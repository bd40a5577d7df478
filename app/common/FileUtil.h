#pragma once

#include <QString>

class FileUtil
{
public:
    // The extension of the file name (last path component) without the dot, case kept; "" when none.
    static QString getFileExtension(const QString& fileName);
};

#pragma once

#include <QString>

class CryptoUtil
{
public:
    // Lower-case hex MD5 of the UTF-8 bytes; names cache files.
    static QString generateMd5(const QString& text);
};

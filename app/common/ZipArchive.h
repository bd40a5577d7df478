#pragma once

#include "common/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

struct zip;

// Reads a whole ZIP archive held in memory. Entry names are checked before anything is used:
// an archive with one unsafe name (absolute, "..", backslashes, drive letters) is refused whole.
class ZipArchive
{
public:
    struct Entry
    {
        QString name; // relative path with "/" separators; directories end with "/"
        bool isDirectory = false;
        QByteArray data;
    };

    static constexpr qint64 kDefaultMaxTotalSize = 256LL * 1024 * 1024;

    // The entries in archive order, or a failure (kind Invalid, the reason as its message) when
    // the data is not a readable archive, an entry name is unsafe or the contents exceed
    // maxTotalSize bytes.
    static ResultOf<QList<Entry>> read(const QByteArray& zip, qint64 maxTotalSize = kDefaultMaxTotalSize);

    static bool isSafeEntryName(const QString& name);

    // The name of entry `index` of an open libzip archive. Names flagged as UTF-8 (or pure ASCII)
    // are read as such; an unflagged name is read from its raw bytes: GB18030 (archives made on
    // Chinese Windows store GBK) when they are valid there, else CP437 as the format says.
    // Empty when the entry has no name.
    static QString entryName(zip* archive, quint64 index);
    // The decision of entryName on the bytes themselves; cp437 is the bytes read as CP437.
    static QString decodeEntryName(const QByteArray& raw, bool flaggedUtf8, const QString& cp437);

    // Writes the entries under folder (each file through a save file, parent folders made as
    // needed). Stops at the first entry that cannot be written and names it in *failedEntry.
    static bool writeTo(const QString& folder, const QList<Entry>& entries, QString* failedEntry = nullptr);

    // The whole content of a file or resource (":/..."), or nothing when it cannot be read.
    static std::optional<QByteArray> readFile(const QString& path);
};

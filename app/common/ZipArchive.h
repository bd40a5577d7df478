#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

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

    // The entries in archive order, or nothing (and the reason in *error) when the data is not
    // a readable archive, an entry name is unsafe or the contents exceed maxTotalSize bytes.
    static std::optional<QList<Entry>> read(
        const QByteArray& zip, QString* error = nullptr, qint64 maxTotalSize = kDefaultMaxTotalSize);

    static bool isSafeEntryName(const QString& name);

    // Writes the entries under folder (each file through a save file, parent folders made as
    // needed). Stops at the first entry that cannot be written and names it in *failedEntry.
    static bool writeTo(const QString& folder, const QList<Entry>& entries, QString* failedEntry = nullptr);

    // The whole content of a file or resource (":/..."), or nothing when it cannot be read.
    static std::optional<QByteArray> readFile(const QString& path);
};

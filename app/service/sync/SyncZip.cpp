/*
 * Writes zip archives with libzip for the sync's uploads: either one file under a chosen entry
 * name, or a set of files from one folder under their own names. Both paths share writeZip, which
 * leaves either a complete zip or none.
 */
#include "service/sync/SyncZip.h"

#include <QFile>
#include <utility>
#include <vector>
#include <zip.h>

namespace {

// Writes the files (path on disk, name in the zip) into a new zip at zipPath, replacing an older
// one; on failure the reason goes to `error` and no partial zip is left.
bool writeZip(const QString& zipPath, const std::vector<std::pair<QString, QString>>& files, QString* error)
{
    const auto failWith = [&](const QString& reason) {
        if (error)
            *error = reason;
        QFile::remove(zipPath);
        return false;
    };
    // An older zip is removed first, so a failed run never leaves the previous archive behind.
    QFile::remove(zipPath);
    int code = 0;
    zip_t* archive = zip_open(zipPath.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, code);
        const QString text = QString::fromUtf8(zip_error_strerror(&reason));
        zip_error_fini(&reason);
        return failWith(text);
    }
    for (const auto& [path, name] : files) {
        zip_source_t* source = zip_source_file(archive, path.toUtf8().constData(), 0, -1);
        // When zip_file_add fails, the source is still ours to free. ZIP_FL_OVERWRITE makes a
        // repeated entry name replace the earlier entry.
        if (!source || zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            const QString text = QString::fromUtf8(zip_strerror(archive));
            if (source)
                zip_source_free(source);
            zip_discard(archive);
            return failWith(text);
        }
    }
    // libzip reads the sources and writes the archive only at this step, so a file that can no
    // longer be read fails here.
    if (zip_close(archive) != 0) {
        const QString text = QString::fromUtf8(zip_strerror(archive));
        zip_discard(archive);
        return failWith(text);
    }
    return true;
}

}

bool writeSingleFileZip(
    const QString& zipPath, const QString& filePath, const QString& entryName, QString* error)
{
    return writeZip(zipPath, { { filePath, entryName } }, error);
}

bool writeFolderFilesZip(
    const QString& zipPath, const QString& folder, const QStringList& names, QString* error)
{
    std::vector<std::pair<QString, QString>> files;
    files.reserve(names.size());
    // Each name serves both as the entry name and as the path under folder, joined with a slash.
    for (const QString& name : names)
        files.emplace_back(folder + "/" + name, name);
    return writeZip(zipPath, files, error);
}

/*
 * Builds zip archives with libzip from files on disk, and extracts the members of an archive into
 * a folder through part files. Writing goes through writeZip, which removes any older archive
 * first and removes the new one again on any failure. Extraction first reads every entry's name
 * and declared size and checks them against maxBytes. It then streams each accepted member into a
 * part file, counting the inflated bytes, and renames the part over the target only once it is
 * whole.
 */
#include "service/files/FileZip.h"

#include "common/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>
#include <zip.h>

namespace {

// Writes the files (path on disk, name in the zip) into a new zip at zipPath, replacing an older
// one; a failure carries the reason, and no partial zip is left.
ResultOf<bool> writeZip(const QString& zipPath, const std::vector<std::pair<QString, QString>>& files)
{
    // failWith removes whatever zip_open or the writing may have left at zipPath before it returns
    // the reason.
    const auto failWith = [&](const QString& reason) {
        QFile::remove(zipPath);
        return ResultOf<bool>::error(reason, ErrorKind::Storage);
    };
    // Removing the old file and opening with ZIP_TRUNCATE mean entries of an older zip never carry
    // over.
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
        // With ZIP_FL_OVERWRITE, a repeated entry name replaces the earlier entry instead of
        // failing.
        if (!source || zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            const QString text = QString::fromUtf8(zip_strerror(archive));
            // A source that zip_file_add refused still belongs to the caller and is freed here;
            // once added, the archive owns it.
            if (source)
                zip_source_free(source);
            zip_discard(archive);
            return failWith(text);
        }
    }
    // The data is written at close. When close fails, the archive is still allocated, so it is
    // discarded before the partial file is removed.
    if (zip_close(archive) != 0) {
        const QString text = QString::fromUtf8(zip_strerror(archive));
        zip_discard(archive);
        return failWith(text);
    }
    return ResultOf<bool>::success(true);
}

}

ResultOf<bool> writeSingleFileZip(const QString& zipPath, const QString& filePath, const QString& entryName)
{
    return writeZip(zipPath, { { filePath, entryName } });
}

ResultOf<bool> writeFolderFilesZip(const QString& zipPath, const QString& folder, const QStringList& names)
{
    std::vector<std::pair<QString, QString>> files;
    files.reserve(names.size());
    for (const QString& name : names)
        files.emplace_back(folder + "/" + name, name);
    return writeZip(zipPath, files);
}

void removeZipPartFiles(const QString& folder)
{
    const QDir dir(folder);
    // Hidden and system entries are included because part names begin with a dot.
    for (const QString& name : dir.entryList({ kZipPartPrefix + "*" }, QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(dir.filePath(name));
}

ZipExtraction extractZipFiles(const QString& zipPath, const QString& folder,
    const std::function<bool(const QString&)>& accept, qint64 maxBytes)
{
    ZipExtraction result;
    int code = 0;
    std::unique_ptr<zip_t, void (*)(zip_t*)> archive(
        zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code), zip_discard);
    if (!archive) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, code);
        result.error = QStringLiteral("not a zip archive: %1").arg(QString::fromUtf8(zip_error_strerror(&reason)));
        zip_error_fini(&reason);
        return result;
    }
    struct Member {
        zip_uint64_t index;
        QString name;
        zip_uint64_t size;
    };
    std::vector<Member> members;
    zip_uint64_t declared = 0;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    // Every name and size is checked before anything is written.
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // A missing name or size fails the whole extraction before anything is written.
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)
            || !(stat.valid & ZIP_STAT_SIZE)) {
            result.error = QStringLiteral("entry %1 unreadable").arg(i);
            return result;
        }
        const QString name = QString::fromUtf8(stat.name);
        if (!ZipArchive::isSafeEntryName(name)) {
            result.error = QStringLiteral("unsafe entry name: %1").arg(name);
            return result;
        }
        // Directory entries still go through the name check, but are neither counted nor written.
        if (name.endsWith(u'/'))
            continue;
        declared += stat.size;
        // Both the single member and the running total are compared: with maxBytes 100 and members
        // of 60 and 50, the second fails because 110 are declared.
        if (stat.size > zip_uint64_t(maxBytes) || declared > zip_uint64_t(maxBytes)) {
            result.error = QStringLiteral("the archive holds more than %1 bytes").arg(maxBytes);
            return result;
        }
        members.push_back({ zip_uint64_t(i), name, stat.size });
    }
    const QDir dir(folder);
    qint64 total = 0;
    std::vector<char> buffer(1 << 16);
    for (const Member& member : members) {
        // Refused members are listed and skipped, but their declared sizes were already counted
        // above.
        if (!accept(member.name)) {
            result.refused << member.name;
            continue;
        }
        std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> in(
            zip_fopen_index(archive.get(), member.index, 0), zip_fclose);
        // Parts are named by entry index, so each member's part path is distinct and begins with
        // the prefix removeZipPartFiles looks for.
        const QString part = dir.filePath(kZipPartPrefix + QString::number(member.index));
        QFile out(part);
        if (!in || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            result.error = QStringLiteral("%1 not opened").arg(member.name);
            return result;
        }
        // stop closes and removes the current part and returns the result, whose written list
        // still holds the members placed before.
        const auto stop = [&](const QString& why) {
            out.close();
            QFile::remove(part);
            result.error = why;
            return result;
        };
        zip_uint64_t done = 0;
        for (;;) {
            const zip_int64_t got = zip_fread(in.get(), buffer.data(), buffer.size());
            if (got < 0)
                return stop(QStringLiteral("%1 damaged").arg(member.name));
            if (got == 0)
                break;
            done += zip_uint64_t(got);
            total += got;
            // Checked after every read, so a member that inflates past its declared size is cut at
            // the first chunk beyond it, and total caps all members together.
            if (done > member.size || total > maxBytes)
                return stop(QStringLiteral("%1 inflates past its size").arg(member.name));
            if (out.write(buffer.data(), got) != got)
                return stop(QStringLiteral("%1 not written").arg(member.name));
        }
        // A member that yields fewer bytes than it declared also fails.
        if (done != member.size || !out.flush())
            return stop(QStringLiteral("%1 not written whole").arg(member.name));
        out.close();
        // rename(2) replaces an older file of the same name in one step.
        if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(dir.filePath(member.name)).constData())
            != 0)
            return stop(QStringLiteral("%1 not placed").arg(member.name));
        // A name is listed only after its rename, and members placed earlier stay in place when a
        // later one fails.
        result.written << member.name;
    }
    return result;
}

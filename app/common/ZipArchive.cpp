/*
 * Unpacks a ZIP archive from memory with libzip in two passes: every entry name is decoded and
 * checked before any content is read, then each file entry is read whole while a running total
 * holds the archive under the size limit. Names are decoded as UTF-8 when flagged, else as GB18030
 * when the bytes are valid there, else as libzip's CP437 reading. writeTo puts the entries on disk
 * in order, and readFile loads an archive's bytes.
 */
#include "common/ZipArchive.h"

#include "common/MediaName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <iconv.h>
#include <memory>
#include <zip.h>

namespace {

ResultOf<QList<ZipArchive::Entry>> fail(const QString& reason)
{
    return ResultOf<QList<ZipArchive::Entry>>::error(reason);
}

struct ArchiveCloser
{
    // zip_discard closes the archive without writing changes and also releases the source it took
    // over on open.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct FileCloser
{
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

}

bool ZipArchive::isSafeEntryName(const QString& name) { return MediaName::isSafePath(name); }

namespace {

std::optional<QString> strictGb18030(const QByteArray& bytes)
{
    const iconv_t cd = iconv_open("UTF-8", "GB18030");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    // A GB18030 character never needs more than twice its bytes in UTF-8.
    QByteArray out(bytes.size() * 2 + 16, Qt::Uninitialized);
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char* to = out.data();
    size_t outLeft = size_t(out.size());
    // Success needs the whole input converted (inLeft 0) and the final flush to succeed, so a
    // multi-byte sequence cut off at the end also fails.
    const bool ok = iconv(cd, &in, &inLeft, &to, &outLeft) != size_t(-1) && inLeft == 0
        && iconv(cd, nullptr, nullptr, &to, &outLeft) != size_t(-1);
    iconv_close(cd);
    if (!ok)
        return std::nullopt;
    out.truncate(out.size() - qsizetype(outLeft));
    return QString::fromUtf8(out);
}

}

QString ZipArchive::decodeEntryName(const QByteArray& raw, bool flaggedUtf8, const QString& cp437)
{
    if (flaggedUtf8)
        return QString::fromUtf8(raw);
    // Unflagged names from Chinese Windows are GBK, and GBK bytes are often valid UTF-8 too
    // ("图片" reads as "ͼƬ"): GB18030 (a superset of GBK) is tried first, CP437 is the rest.
    if (auto gb = strictGb18030(raw))
        return *gb;
    return cp437;
}

QString ZipArchive::entryName(zip* archive, quint64 index)
{
    const char* raw = zip_get_name(archive, zip_uint64_t(index), ZIP_FL_ENC_RAW);
    if (!raw)
        return QString();
    const QByteArray bytes(raw);
    // Read strictly, libzip converts from CP437 unless the name is flagged UTF-8 (or is ASCII):
    // an unchanged name is one of those.
    const char* strict = zip_get_name(archive, zip_uint64_t(index), ZIP_FL_ENC_STRICT);
    const QByteArray strictBytes = strict ? QByteArray(strict) : QByteArray();
    // A missing strict name counts as unflagged, and its CP437 fallback is then empty.
    return decodeEntryName(bytes, strict && strictBytes == bytes, QString::fromUtf8(strictBytes));
}

ResultOf<QList<ZipArchive::Entry>> ZipArchive::read(const QByteArray& zip, qint64 maxTotalSize)
{
    zip_error_t zipError;
    zip_error_init(&zipError);
    // The buffer is borrowed, not copied (freep 0), so zip must outlive the archive, which it does
    // since both end with this call.
    zip_source_t* source = zip_source_buffer_create(zip.constData(), zip_uint64_t(zip.size()), 0, &zipError);
    if (!source) {
        zip_error_fini(&zipError);
        return fail(QStringLiteral("cannot read the archive"));
    }
    std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(source, ZIP_RDONLY, &zipError));
    if (!archive) {
        const QString reason = QString::fromUtf8(zip_error_strerror(&zipError));
        // When opening fails the source still belongs to the caller and is freed here; on success
        // the archive owns it.
        zip_source_free(source);
        zip_error_fini(&zipError);
        return fail(QStringLiteral("not a zip archive: %1").arg(reason));
    }
    zip_error_fini(&zipError);

    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    QList<Entry> entries;
    entries.reserve(count);
    qint64 total = 0;
    // Names first: an unsafe name refuses the whole archive before any content is read.
    for (zip_int64_t i = 0; i < count; ++i) {
        const QString name = entryName(archive.get(), zip_uint64_t(i));
        if (!isSafeEntryName(name))
            return fail(QStringLiteral("unsafe entry name: %1").arg(name));
        // A name ending in "/" is taken as a directory and gets no data.
        entries.append(Entry { name, name.endsWith(u'/'), {} });
    }
    for (zip_int64_t i = 0; i < count; ++i) {
        Entry& entry = entries[i];
        if (entry.isDirectory)
            continue;
        zip_stat_t stat;
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            return fail(QStringLiteral("cannot read entry %1").arg(entry.name));
        total += qint64(stat.size);
        // stat.size is compared unsigned, so a size that would turn negative as qint64 is still
        // refused. With a 256 MiB limit, entries of 200 and 100 MiB fail on the second.
        if (stat.size > zip_uint64_t(maxTotalSize) || total > maxTotalSize)
            return fail(QStringLiteral("archive too large"));
        std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive.get(), zip_uint64_t(i), 0));
        if (!file)
            return fail(QStringLiteral("cannot open entry %1").arg(entry.name));
        // The declared size sets the buffer; the loop reads until it is full, since zip_fread may
        // return less than asked.
        entry.data.resize(qsizetype(stat.size));
        zip_int64_t done = 0;
        while (done < zip_int64_t(stat.size)) {
            const zip_int64_t got = zip_fread(file.get(), entry.data.data() + done, stat.size - zip_uint64_t(done));
            if (got <= 0)
                return fail(QStringLiteral("cannot read entry %1").arg(entry.name));
            done += got;
        }
        // Reading to the end lets libzip check the CRC.
        char extra;
        // A positive count means more data than the declared size and -1 a failed check; either
        // refuses the archive.
        if (zip_fread(file.get(), &extra, 1) != 0)
            return fail(QStringLiteral("damaged entry %1").arg(entry.name));
    }
    return ResultOf<QList<Entry>>::success(std::move(entries));
}

bool ZipArchive::writeTo(const QString& folder, const QList<Entry>& entries, QString* failedEntry)
{
    const QDir dir(folder);
    for (const Entry& entry : entries) {
        // writeTo does not check names itself; it relies on entries coming from read.
        const QString path = dir.filePath(entry.name);
        bool written = false;
        if (entry.isDirectory) {
            written = QDir().mkpath(path);
        } else if (QDir().mkpath(QFileInfo(path).absolutePath())) {
            QSaveFile file(path);
            // QSaveFile writes to a temporary file and replaces the target only on commit, so a
            // failed write leaves no half-written file.
            written = file.open(QIODevice::WriteOnly) && file.write(entry.data) == entry.data.size() && file.commit();
        }
        if (!written) {
            if (failedEntry)
                *failedEntry = entry.name;
            // Entries written before the failed one stay on disk.
            return false;
        }
    }
    return true;
}

std::optional<QByteArray> ZipArchive::readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

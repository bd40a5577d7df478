/*
 * Builds picture and video cards. Files reach the user folder one at a time (storePicked, which
 * copies through placeMedia) or from a ZIP archive (unpackZip, which extracts each member to a
 * temporary name and moves it in). insertCards then writes one note and one card per stored name
 * in a single Operation::run. Placement goes through MediaPlacement: a file of the same name is
 * reused when its bytes match, and otherwise the new file gets an alternative name. Names are
 * classified by suffix alone, and every archive member is checked before anything is written.
 */
#include "service/import/ImageCardImport.h"

#include "common/CryptoUtil.h"
#include "common/Log.h"
#include "common/MediaName.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "common/ZipArchive.h"
#include "service/collection/DbService.h"
#include "service/collection/Operation.h"
#include "service/import/MediaPlacement.h"
#include "service/import/MediaStaging.h"
#include "service/files/MediaFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <memory>
#include <sys/stat.h>
#include <zip.h>

namespace ImageCardImport {

namespace {

const QSet<QString> kPictureSuffixes { "jpg", "jpeg", "png", "gif", "bmp", "webp", "svg", "heic", "heif",
    "tif", "tiff" };
const QSet<QString> kVideoSuffixes { "mp4", "mov", "wmv", "avi", "webm", "mkv" };

QString suffixOf(const QString& fileName)
{
    // Only the part after the last "/" counts, so "a.b/c" has no suffix and "photo.tar.jpg" gives
    // "jpg".
    const QString base = fileName.section(u'/', -1);
    const int dot = base.lastIndexOf(u'.');
    return dot < 0 ? QString() : base.mid(dot + 1);
}

struct ZipCloser {
    // zip_discard closes the archive without writing anything back to it.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

bool isLinkEntry(zip_t* archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return false;
    // For an entry made on Unix, the high 16 bits of the external attributes hold its st_mode.
    // Entries from other systems, or entries whose attributes cannot be read, are not treated as
    // links.
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// macOS resource forks and Finder files, and hidden files in general.
bool isExtra(const QString& name)
{
    if (name.startsWith(QLatin1String("__MACOSX/")) || name == QLatin1String("__MACOSX"))
        return true;
    // Any path component that starts with "." counts, so "pics/.thumbs/a.jpg" is left out as well
    // as "._a.jpg".
    for (const QString& part : name.split(u'/', Qt::SkipEmptyParts))
        if (part.startsWith(u'.'))
            return true;
    return false;
}

bool isReservedName(const QString& name)
{
    for (const QString& reserved : MediaFolder::kProgramFiles)
        if (reserved.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

ResultOf<QStringList> unpackFailed(const QString& log)
{
    applog::e(QStringLiteral("image import: %1").arg(log));
    return ResultOf<QStringList>::error(changeLangeString("压缩包无法解压"), ErrorKind::Invalid);
}

// Copies one member to a file, refusing more bytes than the member declares.
bool extractMember(zip_t* archive, zip_uint64_t index, zip_uint64_t size, const QString& target)
{
    std::unique_ptr<zip_file_t, ZipFileCloser> member(zip_fopen_index(archive, index, 0));
    QFile out(target);
    // NewOnly makes the open fail if the target exists, so a member is never written over a file.
    if (!member || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    char buffer[64 * 1024];
    zip_uint64_t written = 0;
    for (;;) {
        const zip_int64_t read = zip_fread(member.get(), buffer, sizeof buffer);
        if (read < 0)
            return false;
        if (read == 0)
            break;
        written += zip_uint64_t(read);
        // Counting before writing stops a member whose stream runs longer than its declared size
        // as soon as it passes that size; the check after the loop rejects a shorter stream.
        if (written > size || out.write(buffer, read) != read)
            return false;
    }
    return written == size && out.flush();
}

} // namespace

Kind kindOf(const QString& fileName)
{
    const QString suffix = suffixOf(fileName).toLower();
    if (kVideoSuffixes.contains(suffix))
        return Kind::Video;
    if (kPictureSuffixes.contains(suffix))
        return Kind::Picture;
    return Kind::Other;
}

QString frontHtml(const QString& fileName)
{
    const QString name = fileName.toHtmlEscaped();
    // Anything that is not a video, Kind::Other included, gets the picture markup.
    if (kindOf(fileName) != Kind::Video)
        return QStringLiteral("<figure class=\"image\"><img src=\"%1\"></figure> ").arg(name);
    // The title is the text before the first dot, so "trip.part1.mp4" is titled "trip".
    const QString stem = fileName.section(u'.', 0, 0).toHtmlEscaped();
    return QStringLiteral("<span style=\"font-size: 36px;\"> %1 </span>"
                          "<video controls style=\"width: 100%; height: auto;background-color: black;\"> \n"
                          "<source src=\"%2\">\n </video>")
        .arg(stem, name);
}

bool naturalLess(const QString& a, const QString& b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        // "img2" and "img10" meet the digit runs "2" and "10", and the shorter run is the smaller
        // value, so "img2" sorts first.
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            qsizetype ei = i, ej = j;
            while (ei < a.size() && a.at(ei).isDigit())
                ++ei;
            while (ej < b.size() && b.at(ej).isDigit())
                ++ej;
            // Compare values without overflow: drop leading zeros, then the longer run is larger.
            QStringView x = QStringView(a).mid(i, ei - i), y = QStringView(b).mid(j, ej - j);
            // At least one digit is kept, so "000" becomes "0" rather than empty.
            while (x.size() > 1 && x.front() == u'0')
                x = x.mid(1);
            while (y.size() > 1 && y.front() == u'0')
                y = y.mid(1);
            if (x.size() != y.size())
                return x.size() < y.size();
            if (const int c = x.compare(y); c != 0)
                return c < 0;
            i = ei;
            j = ej;
            continue;
        }
        if (a.at(i) != b.at(j))
            return a.at(i) < b.at(j);
        ++i;
        ++j;
    }
    // One string ran out first, and the one with less left sorts first, so "a" comes before "a1".
    if ((a.size() - i) != (b.size() - j))
        return (a.size() - i) < (b.size() - j);
    // For example, "a01" and "a1" have equal values; the plain comparison then puts "a01" first
    // because '0' < '1'.
    return a < b; // same value, different zeros: a fixed order all the same
}

ResultOf<QString> placeMedia(const QString& source, const QString& userFolder, const QString& name)
{
    if (!MediaName::isSafe(name))
        return ResultOf<QString>::error(changeLangeString("文件名无效"), ErrorKind::Invalid);
    QDir().mkpath(userFolder);
    // A reserved program file name is never used as given, even when the folder has no file of
    // that name.
    QString target = isReservedName(name) ? MediaPlacement::alternativeName(name, source) : name;
    // There are two tries: the requested name, then the alternative name after OtherContent. If
    // the alternative also holds other bytes, the loop ends and the placement fails.
    for (int attempt = 0; attempt < 2; ++attempt) {
        switch (MediaPlacement::place(source, userFolder, target)) {
        case MediaPlacement::Outcome::Placed:
        case MediaPlacement::Outcome::SameContent:
            return ResultOf<QString>::success(target);
        case MediaPlacement::Outcome::OtherContent:
            target = MediaPlacement::alternativeName(name, source);
            continue;
        case MediaPlacement::Outcome::Failed:
            // Failed leaves the switch, and the break after it leaves the loop.
            break;
        }
        break;
    }
    applog::e(QStringLiteral("image import: cannot place %1").arg(name));
    return ResultOf<QString>::error(changeLangeString("保存失败"), ErrorKind::Storage);
}

// Like placeMedia, but the source file is renamed into the folder instead of copied, and the
// folder is not created here.
static ResultOf<QString> moveMedia(const QString& source, const QString& userFolder, const QString& name)
{
    if (!MediaName::isSafe(name))
        return ResultOf<QString>::error(changeLangeString("文件名无效"), ErrorKind::Invalid);
    QString target = isReservedName(name) ? MediaPlacement::alternativeName(name, source) : name;
    for (int attempt = 0; attempt < 2; ++attempt) {
        // MediaStaging::step runs through the beforeRename hook, once for each call to
        // MediaPlacement::move.
        switch (MediaPlacement::move(source, userFolder, target, [](const QString&) { MediaStaging::step(); })) {
        case MediaPlacement::Outcome::Placed:
        case MediaPlacement::Outcome::SameContent:
            return ResultOf<QString>::success(target);
        case MediaPlacement::Outcome::OtherContent:
            target = MediaPlacement::alternativeName(name, source);
            continue;
        case MediaPlacement::Outcome::Failed:
            break;
        }
        break;
    }
    applog::e(QStringLiteral("image import: cannot place %1").arg(name));
    return ResultOf<QString>::error(changeLangeString("保存失败"), ErrorKind::Storage);
}

ResultOf<QString> storePicked(const QString& path, const QString& userFolder, qint64 nowMilliseconds)
{
    const QString suffix = suffixOf(path);
    // The name is the MD5 of the millisecond count written in decimal, so two picks in the same
    // millisecond ask for the same name. placeMedia then reuses the file or picks an alternative
    // name.
    QString name = CryptoUtil::generateMd5(QString::number(nowMilliseconds));
    if (!suffix.isEmpty())
        name += u'.' + suffix;
    const ResultOf<QString> placed = placeMedia(path, userFolder, name);
    if (!placed.ok())
        return placed;
    // Returns the full path, while placeMedia returns only the name.
    return ResultOf<QString>::success(QDir(userFolder).filePath(placed.data));
}

ResultOf<QStringList> unpackZip(const QString& zipPath, const QString& userFolder)
{
    if (!QFileInfo(zipPath).isFile())
        return ResultOf<QStringList>::error(changeLangeString("文件不存在"), ErrorKind::NotFound);
    // Only the suffix is checked, in any case, so "A.ZIP" passes.
    if (suffixOf(zipPath).compare(QLatin1String("zip"), Qt::CaseInsensitive) != 0)
        return ResultOf<QStringList>::error(QStringLiteral("请导入ZIP文件~"), ErrorKind::Invalid);

    int errorCode = 0;
    std::unique_ptr<zip_t, ZipCloser> archive(
        zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY, &errorCode));
    if (!archive)
        return unpackFailed(QStringLiteral("not a zip archive (libzip error %1)").arg(errorCode));

    struct Member {
        zip_uint64_t index;
        QString name;
        zip_uint64_t size;
    };
    QList<Member> members;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    // Every name is checked before anything is written.
    for (zip_int64_t i = 0; i < count; ++i) {
        // Hidden and "__MACOSX" entries are checked too, so one unsafe name anywhere refuses the
        // whole archive.
        const QString name = ZipArchive::entryName(archive.get(), zip_uint64_t(i));
        if (!MediaName::isSafePath(name) || isLinkEntry(archive.get(), zip_uint64_t(i))) {
            applog::e(QStringLiteral("image import: unsafe member refused the archive"));
            return ResultOf<QStringList>::error(
                changeLangeString("压缩包含有不安全的文件名，未导入"), ErrorKind::Invalid);
        }
        zip_stat_t stat;
        // The declared size is needed for the unpack limit and for extractMember's length check.
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            return unpackFailed(QStringLiteral("member without size"));
        if (!isExtra(name))
            members.append({ zip_uint64_t(i), name, stat.size });
    }

    // The top level, or the inside of its only folder.
    QSet<QString> topLevel;
    for (const Member& m : members)
        topLevel.insert(
            m.name.section(u'/', 0, 0, QString::SectionSkipEmpty) + (m.name.contains(u'/') ? "/" : ""));
    QString prefix;
    // The inside of a folder becomes the level read only when every kept member sits under that
    // one folder. With "pics/a.jpg" and "c.jpg" the prefix stays empty, and only "c.jpg" is taken.
    if (topLevel.size() == 1 && topLevel.begin()->endsWith(u'/'))
        prefix = *topLevel.begin();

    QList<Member> chosen;
    qint64 total = 0;
    for (const Member& m : members) {
        if (!m.name.startsWith(prefix) || m.name.endsWith(u'/'))
            continue;
        const QString inner = m.name.mid(prefix.size());
        // Files nested below the chosen level, and files that are neither a picture nor a video,
        // are skipped without an error.
        if (inner.contains(u'/') || kindOf(inner) == Kind::Other)
            continue;
        total += qint64(m.size);
        // The sum covers only the chosen members' declared sizes and is checked before any
        // extraction. Two 2 GiB videos total exactly the limit and pass; a third one is refused.
        if (total > kMaxUnpackedBytes)
            return unpackFailed(QStringLiteral("archive unpacks to more than the limit"));
        chosen.append(m);
    }
    if (chosen.isEmpty())
        return ResultOf<QStringList>::error(changeLangeString("压缩包中没有图片或视频"), ErrorKind::NotFound);

    QDir().mkpath(userFolder);
    QStringList placed;
    for (int i = 0; i < chosen.size(); ++i) {
        const Member& m = chosen.at(i);
        const QString name = m.name.section(u'/', -1);
        // Unpacked beside its place under a temporary name (removed with the placement's
        // leftovers when a kill cuts it short), then renamed to its own.
        const QString unpacked = QDir(userFolder).filePath(QStringLiteral(".brilo-media-unpack-%1.part").arg(i));
        // A leftover with the same temporary name is removed first, because extractMember opens
        // with NewOnly.
        QFile::remove(unpacked);
        if (!extractMember(archive.get(), m.index, m.size, unpacked)) {
            QFile::remove(unpacked);
            return unpackFailed(QStringLiteral("member %1 could not be unpacked").arg(i));
        }
        MediaStaging::step();
        const ResultOf<QString> stored = moveMedia(unpacked, userFolder, name);
        // After a successful rename the temporary is already gone. This remove matters after
        // SameContent, after a copy across file systems, or after a failure.
        QFile::remove(unpacked);
        // Files placed before the failure are not removed here.
        if (!stored.ok())
            return ResultOf<QStringList>::error(stored.message, stored.kind);
        placed.append(stored.data);
    }
    // The sort runs on the stored names, alternative names included, not on the archive's order;
    // stable_sort keeps equal names in placement order.
    std::stable_sort(placed.begin(), placed.end(), naturalLess);
    return ResultOf<QStringList>::success(placed);
}

ResultOf<int> insertCards(DbService& db, qint64 deckId, const QStringList& fileNames)
{
    // An empty list is refused before any database work.
    if (fileNames.isEmpty())
        return ResultOf<int>::error(changeLangeString("请先添加图片或视频"), ErrorKind::Invalid);
    return Operation::run<int>(db, { "image import: the run", "制卡失败，没有写入任何卡片" }, [&](DbService& tx) {
        const qint64 base = TimeUtil::nowMilliseconds();
        const qint64 nowSecond = TimeUtil::nowSecond();
        // One guid per file is requested up front and indexed by i.
        const QStringList guids = tx.newGuids(int(fileNames.size()));
        for (qsizetype i = 0; i < fileNames.size(); ++i) {
            const QString& name = fileNames.at(i);
            // With base B, the third file (i = 2) asks for note id B+2 and card id B+36; newId may
            // hand out a different id.
            const qint64 noteId = tx.newId(QStringLiteral("notes"), base + i);
            const qint64 cardId = tx.newId(QStringLiteral("cards"), base + 34 + i);
            // flds holds the figure or video markup, and sfld holds the bare file name.
            tx.execute(
                           "INSERT INTO notes (id, guid, mid, mod, usn, tags, flds, sfld, csum, flags, "
                           "data) VALUES (?, ?, ?, ?, 0, '', ?, ?, 0, 0, '')",
                { noteId, guids.at(i), kModelId, nowSecond, frontHtml(name), name });
            // Each card has ord 0 in the given deck, with every scheduling column set to 0.
            tx.execute("INSERT INTO cards (id, nid, did, ord, mod, usn, type, queue, due, ivl, "
                               "factor, reps, lapses, left, odue, odid, flags, data) VALUES (?, ?, ?, 0, "
                               "?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '')",
                { cardId, noteId, deckId, nowSecond });
        }
        return int(fileNames.size());
    });
}

} // namespace ImageCardImport

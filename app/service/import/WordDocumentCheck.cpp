#include "service/import/WordDocumentCheck.h"

#include "common/Log.h"
#include "common/Translations.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QSize>
#include <QXmlStreamReader>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <zip.h>

namespace WordDocumentCheck {

namespace {

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct MemberCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

// The picture headers looked at for their size: a JPEG's frame header may follow its metadata.
constexpr qsizetype kHeadBytes = 256 * 1024;

// Parts named as text: the converter reads its fallbacks ("word/styles.xml") by name.
bool hasTextName(const QByteArray& name)
{
    const QByteArray text = name.toLower();
    return text.endsWith(".xml") || text.endsWith(".rels");
}

// A picture by its first bytes: what the page can show (PNG, JPEG, GIF, BMP, WebP) and what
// Word keeps beside them (TIFF, EMF, WMF). Anything else may be markup to the converter.
bool hasPictureHead(const QByteArray& head)
{
    static const QByteArray heads[] = { QByteArray("\x89PNG\r\n\x1a\n", 8), QByteArray("\xFF\xD8\xFF", 3),
        "GIF87a", "GIF89a", "BM", QByteArray("II*\0", 4), QByteArray("MM\0*", 4),
        QByteArray("\xD7\xCD\xC6\x9A", 4), QByteArray("\x01\0\x09\0", 4), QByteArray("\x02\0\x09\0", 4) };
    for (const QByteArray& known : heads)
        if (head.startsWith(known))
            return true;
    if (head.size() >= 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WEBP")
        return true;
    return head.size() >= 44 && head.startsWith(QByteArray("\x01\0\0\0", 4)) && head.mid(40, 4) == " EMF";
}

// The extension a picture's file gets from its first bytes: the page's scheme names its type by it.
QString extensionOf(const QByteArray& head)
{
    static const QList<QPair<QByteArray, const char*>> kinds { { QByteArray("\x89PNG", 4), ".png" },
        { QByteArray("\xFF\xD8\xFF", 3), ".jpg" }, { "GIF8", ".gif" }, { "BM", ".bmp" },
        { QByteArray("II*\0", 4), ".tif" }, { QByteArray("MM\0*", 4), ".tif" } };
    for (const auto& [start, extension] : kinds)
        if (head.startsWith(start))
            return QString::fromLatin1(extension);
    if (head.size() >= 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WEBP")
        return QStringLiteral(".webp");
    if (head.size() >= 44 && head.mid(40, 4) == " EMF")
        return QStringLiteral(".emf");
    return QStringLiteral(".wmf");
}

QString bytesText(qint64 bytes)
{
    constexpr qint64 mb = 1024 * 1024;
    return QStringLiteral("%1 MB").arg(std::max<qint64>(1, (bytes + mb / 2) / mb));
}

// The size a picture's header states, without decoding it: PNG, GIF, BMP, WebP and JPEG (the
// page reads the same headers).
std::optional<QSize> pictureSize(const QByteArray& head)
{
    const auto* b = reinterpret_cast<const uchar*>(head.constData());
    const qsizetype n = head.size();
    const auto be32 = [b](qsizetype at) { return qFromBigEndian<quint32>(b + at); };
    const auto be16 = [b](qsizetype at) { return int(qFromBigEndian<quint16>(b + at)); };
    const auto le32 = [b](qsizetype at) { return qFromLittleEndian<quint32>(b + at); };
    const auto le16 = [b](qsizetype at) { return int(qFromLittleEndian<quint16>(b + at)); };
    const auto sized = [](qint64 width, qint64 height) {
        return QSize(int(std::min<qint64>(width, INT_MAX)), int(std::min<qint64>(height, INT_MAX)));
    };
    if (n >= 24 && be32(0) == 0x89504E47)
        return sized(be32(16), be32(20));
    if (n >= 10 && head.startsWith("GIF"))
        return sized(le16(6), le16(8));
    if (n >= 26 && head.startsWith("BM"))
        return sized(std::abs(qint64(qint32(le32(18)))), std::abs(qint64(qint32(le32(22)))));
    if (n >= 32 && head.startsWith("RIFF") && head.mid(8, 4) == "WEBP") {
        const QByteArray chunk = head.mid(12, 4);
        if (chunk == "VP8X")
            return sized(1 + (le32(24) & 0xFFFFFF), 1 + (le32(27) & 0xFFFFFF));
        if (chunk == "VP8L") {
            const quint32 bits = le32(21);
            return sized(1 + (bits & 0x3FFF), 1 + ((bits >> 14) & 0x3FFF));
        }
        if (chunk == "VP8 ")
            return sized(le16(26) & 0x3FFF, le16(28) & 0x3FFF);
    }
    if (n >= 4 && b[0] == 0xFF && b[1] == 0xD8) {
        qsizetype at = 2;
        while (at + 9 < n) {
            if (b[at] != 0xFF || b[at + 1] == 0xFF) {
                ++at;
                continue;
            }
            const uchar marker = b[at + 1];
            const bool isFrame
                = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (isFrame)
                return sized(be16(at + 7), be16(at + 5));
            at += 2 + be16(at + 2);
        }
    }
    return std::nullopt;
}

// The side the page counts pictures at (word-page.js): a larger one counts as if scaled down to it.
constexpr qint64 kShownSide = 2048;

qint64 shownPixels(const QSize& size)
{
    const qint64 width = size.width();
    const qint64 height = size.height();
    if (width <= kShownSide && height <= kShownSide)
        return width * height;
    const double scale = std::min(double(kShownSide) / double(width), double(kShownSide) / double(height));
    return std::max<qint64>(1, qRound64(double(width) * scale))
        * std::max<qint64>(1, qRound64(double(height) * scale));
}

struct Member {
    QByteArray name;
    // What the archive states, and that capped at what any member may inflate to here.
    qint64 declared = 0;
    qint64 stated = 0;
    bool text = false;
    bool leftOut = false;
};

// How reading one member through a small buffer ended.
enum class Read { Done, TooLarge, Damaged, Stopped };

// Inflates member `index` a buffer at a time into `take` (which may end the read by returning
// false); one past its stated size ends it as too large.
Read readMember(zip_t* archive, zip_int64_t index, qint64 stated, const std::atomic_bool* stop,
    const std::function<bool(const char*, qint64)>& take)
{
    std::unique_ptr<zip_file_t, MemberCloser> file(zip_fopen_index(archive, zip_uint64_t(index), 0));
    if (!file)
        return Read::Damaged;
    char buffer[64 * 1024];
    qint64 inflated = 0;
    while (true) {
        if (stop && stop->load())
            return Read::Stopped;
        const zip_int64_t got = zip_fread(file.get(), buffer, sizeof buffer);
        if (got < 0)
            return Read::Damaged;
        if (got == 0)
            return Read::Done;
        inflated += got;
        if (inflated > stated)
            return Read::TooLarge;
        if (!take(buffer, got))
            return Read::Done;
    }
}

Report verdictOf(Read read, zip_int64_t index)
{
    switch (read) {
    case Read::Done:
        return { Verdict::Readable, {}, {}, {} };
    case Read::TooLarge:
        applog::e(
            QStringLiteral("word document refused: member %1 inflates past its stated size").arg(index));
        return { Verdict::TooLarge, Limit::StatedSize, {}, {} };
    case Read::Damaged:
        applog::e(QStringLiteral("word document: member %1 is damaged").arg(index));
        return {};
    case Read::Stopped:
        return { Verdict::Stopped, {}, {}, {} };
    }
    return {};
}

QByteArray folderOf(const QByteArray& part)
{
    const qsizetype slash = part.lastIndexOf('/');
    return slash < 0 ? QByteArray() : part.left(slash);
}

// A relationship's target as the converter finds it in the archive: from the folder of the
// part that names it, or from the root when it starts with "/".
QByteArray targetPath(const QByteArray& folder, const QByteArray& target)
{
    if (target.startsWith('/'))
        return target.mid(1);
    return folder.isEmpty() ? target : folder + '/' + target;
}

QByteArray relationshipsOf(const QByteArray& part)
{
    const QByteArray folder = folderOf(part);
    const QByteArray name = part.mid(folder.isEmpty() ? 0 : folder.size() + 1);
    return targetPath(folder, "_rels/" + name + ".rels");
}

struct Relationship {
    QByteArray type;
    QByteArray target;
};

// The relationships of a relationships part, read through the streaming reader, external ones
// too: the converter looks parts up by their targets whatever their mode. A part past the limit
// of tags refuses the document, and so does one that is not well-formed XML from its first byte
// to its last: what the converter would make of it cannot be known here.
Report readRelationships(zip_t* archive, const QHash<QByteArray, zip_int64_t>& indexes,
    const QList<Member>& members, const QByteArray& part, const std::atomic_bool* stop,
    QList<Relationship>& found)
{
    const auto at = indexes.constFind(part);
    if (at == indexes.constEnd())
        return { Verdict::Readable, {}, {}, {} };
    QXmlStreamReader xml;
    qint64 elements = 0;
    bool tooMany = false;
    const Read read = readMember(archive, *at, members[*at].stated, stop, [&](const char* data, qint64 size) {
        xml.addData(QByteArray(data, qsizetype(size)));
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (++elements > kMaxXmlTags) {
                tooMany = true;
                return false;
            }
            if (xml.name() != QLatin1String("Relationship"))
                continue;
            const QXmlStreamAttributes attributes = xml.attributes();
            found.append({ attributes.value(QLatin1String("Type")).toUtf8(),
                attributes.value(QLatin1String("Target")).toUtf8() });
        }
        // A premature end only means the rest has not been added yet; any other error ends it.
        return !xml.hasError() || xml.error() == QXmlStreamReader::PrematureEndOfDocumentError;
    });
    if (tooMany) {
        applog::e(QStringLiteral("word document refused: its relationships hold too many tags"));
        return { Verdict::TooLarge, Limit::TextTags, {}, {} };
    }
    if (read != Read::Done)
        return verdictOf(read, *at);
    if (xml.hasError()) {
        applog::e(QStringLiteral("word document refused: its relationships %1 cannot be read (%2)")
                      .arg(QString::fromUtf8(part), xml.errorString()));
        return {};
    }
    return { Verdict::Readable, {}, {}, {} };
}

// The parts the converter reads as markup whatever their names: the main document the package's
// relationships name (or "word/document.xml") and the parts its own relationships name, but its
// pictures. The relationships and content-types parts count as text by their names.
Report converterParts(zip_t* archive, const QHash<QByteArray, zip_int64_t>& indexes,
    const QList<Member>& members, const std::atomic_bool* stop, QSet<QByteArray>& parts)
{
    QList<Relationship> package;
    if (Report read = readRelationships(archive, indexes, members, "_rels/.rels", stop, package);
        read.verdict != Verdict::Readable)
        return read;
    QList<QByteArray> mainParts { "word/document.xml" };
    for (const Relationship& relationship : package)
        if (relationship.type.endsWith("/officeDocument"))
            mainParts.append(targetPath({}, relationship.target));
    for (const QByteArray& main : mainParts) {
        if (!indexes.contains(main) || parts.contains(main))
            continue;
        parts.insert(main);
        QList<Relationship> named;
        if (Report read = readRelationships(archive, indexes, members, relationshipsOf(main), stop, named);
            read.verdict != Verdict::Readable)
            return read;
        for (const Relationship& relationship : named)
            if (!relationship.type.endsWith("/image"))
                parts.insert(targetPath(folderOf(main), relationship.target));
    }
    return { Verdict::Readable, {}, {}, {} };
}

// The pictures shown, written to files of their own while the check reads them, and the marks
// that stand in their places in the copy.
struct Handover {
    const PictureFiles* files = nullptr;
    QList<QPair<zip_uint64_t, QByteArray>> marks;
    // The files' names, and their paths to remove when the check does not end Readable.
    QStringList names;
    QStringList paths;

    void removeFiles()
    {
        for (const QString& path : std::as_const(paths))
            QFile::remove(path);
        names.clear();
        paths.clear();
    }
};

// The check of an open archive; the indexes of the pictures left out go to `leftOutIndexes`.
Report checkArchive(
    zip_t* archive, const std::atomic_bool* stop, QList<zip_uint64_t>* leftOutIndexes, Handover* handover)
{
    Report report;
    QList<Member> members;
    const auto leaveOut = [&](zip_int64_t index, const QString& size, LeftOutReason reason) {
        members[qsizetype(index)].leftOut = true;
        report.leftOut.append({ QString::fromUtf8(members[qsizetype(index)].name), size, reason });
        if (leftOutIndexes)
            leftOutIndexes->append(zip_uint64_t(index));
    };
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    QHash<QByteArray, zip_int64_t> indexes;
    qint64 text = 0;
    members.reserve(qsizetype(std::max<zip_int64_t>(count, 0)));
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)
            || !(stat.valid & ZIP_STAT_NAME)) {
            applog::e(QStringLiteral("word document: member %1 states no size").arg(i));
            return {};
        }
        Member member;
        member.name = QByteArray(stat.name);
        member.declared = qint64(std::min<zip_uint64_t>(stat.size, zip_uint64_t(1) << 62));
        member.stated = std::min(member.declared, kMaxXmlBytes + kMaxPicturesBytes + 1);
        member.text = hasTextName(member.name);
        if (member.text)
            text += member.stated;
        indexes.insert(member.name, i);
        members.append(member);
    }
    // The parts named as text are within bounds before the relationships among them are read.
    if (text > kMaxXmlBytes) {
        applog::e(QStringLiteral("word document refused: its text parts inflate past the limit"));
        return { Verdict::TooLarge, Limit::TextBytes, {}, {} };
    }
    // The converter finds its parts through the relationships and reads every one as markup;
    // every other member is a picture only when its first bytes say so, and counts as text
    // otherwise, so that no name lets markup past the limits of text.
    QSet<QByteArray> parts;
    if (Report found = converterParts(archive, indexes, members, stop, parts);
        found.verdict != Verdict::Readable)
        return found;
    for (zip_int64_t i = 0; i < count; ++i) {
        Member& member = members[i];
        if (member.text)
            continue;
        if (parts.contains(member.name)) {
            member.text = true;
        } else {
            QByteArray head;
            const Read read
                = readMember(archive, i, member.stated, stop, [&head](const char* data, qint64 size) {
                      head.append(data, qsizetype(std::min<qint64>(size, 64)));
                      return false;
                  });
            if (read != Read::Done)
                return verdictOf(read, i);
            member.text = !hasPictureHead(head);
        }
        if (member.text) {
            text += member.stated;
            if (text > kMaxXmlBytes) {
                applog::e(QStringLiteral("word document refused: its text parts inflate past the limit"));
                return { Verdict::TooLarge, Limit::TextBytes, {}, {} };
            }
        } else if (member.stated > kMaxPictureBytes) {
            leaveOut(i, bytesText(member.declared), LeftOutReason::TooLarge);
        }
    }
    // Every member kept inflated and counted, never kept whole: one past its stated size ends
    // the check. A picture's head is kept for its size.
    qint64 pictures = 0;
    qint64 pixels = 0;
    qint64 tags = 0;
    bool tooManyTags = false;
    for (zip_int64_t i = 0; i < count; ++i) {
        if (members[i].leftOut)
            continue;
        QByteArray head;
        qint64 inflated = 0;
        const bool isText = members[i].text;
        // A picture handed over goes into its file as it is inflated, never whole in memory.
        std::unique_ptr<QFile> file;
        bool unwritten = false;
        const Read read = readMember(archive, i, members[i].stated, stop, [&](const char* data, qint64 size) {
            inflated += size;
            if (isText) {
                tags += std::count(data, data + size, '<');
                tooManyTags = tags > kMaxXmlTags;
                return !tooManyTags;
            }
            if (head.size() < kHeadBytes)
                head.append(data, qsizetype(std::min<qint64>(size, kHeadBytes - head.size())));
            if (handover && !file) {
                const QString name = handover->files->prefix + QString::number(i) + extensionOf(head);
                file = std::make_unique<QFile>(QDir(handover->files->folder).filePath(name));
                unwritten = !file->open(QIODevice::WriteOnly | QIODevice::Truncate);
                if (!unwritten) {
                    handover->names.append(name);
                    handover->paths.append(file->fileName());
                }
            }
            if (file && !unwritten)
                unwritten = file->write(data, size) != size;
            return !unwritten;
        });
        if (tooManyTags) {
            applog::e(QStringLiteral("word document refused: its text parts hold too many tags"));
            return { Verdict::TooLarge, Limit::TextTags, {}, {} };
        }
        if (unwritten) {
            applog::e(QStringLiteral("word document: a picture could not be written for the viewer (%1)")
                          .arg(file->errorString()));
            return {};
        }
        if (read != Read::Done)
            return verdictOf(read, i);
        if (isText)
            continue;
        if (file)
            file->close();
        const auto unhand = [&] {
            if (!file)
                return;
            file->remove();
            handover->paths.removeLast();
            handover->names.removeLast();
        };
        const auto size = pictureSize(head);
        if (size && qint64(size->width()) * size->height() > kMaxPicturePixels) {
            unhand();
            leaveOut(
                i, QStringLiteral("%1×%2").arg(size->width()).arg(size->height()), LeftOutReason::TooLarge);
            continue;
        }
        const qint64 shown = size ? shownPixels(*size) : 0;
        if (pictures + inflated > kMaxPicturesBytes || pixels + shown > kMaxPicturesPixels) {
            unhand();
            leaveOut(i, bytesText(inflated), LeftOutReason::PastTotal);
            continue;
        }
        pictures += inflated;
        pixels += shown;
        if (file)
            handover->marks.append(
                { zip_uint64_t(i), pictureFileMark(handover->names.last(), size.value_or(QSize())) });
    }
    report.verdict = Verdict::Readable;
    return report;
}

Report checkFile(const QString& path, const std::atomic_bool* stop, QList<zip_uint64_t>* leftOutIndexes,
    Handover* handover = nullptr)
{
    int code = 0;
    Archive archive(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code));
    if (!archive) {
        applog::e(QStringLiteral("word document: not a readable archive (libzip error %1)").arg(code));
        return {};
    }
    return checkArchive(archive.get(), stop, leftOutIndexes, handover);
}

// Puts the marks given in place of their members.
bool replaceMembers(const QString& path, const QList<QPair<zip_uint64_t, QByteArray>>& marks)
{
    int code = 0;
    Archive archive(zip_open(QFile::encodeName(path).constData(), 0, &code));
    if (!archive)
        return false;
    for (const auto& [index, mark] : marks) {
        void* copy = std::malloc(size_t(mark.size()));
        if (!copy)
            return false;
        std::memcpy(copy, mark.constData(), size_t(mark.size()));
        zip_source_t* source = zip_source_buffer(archive.get(), copy, zip_uint64_t(mark.size()), 1);
        if (!source) {
            std::free(copy);
            return false;
        }
        if (zip_file_replace(archive.get(), index, source, 0) != 0) {
            zip_source_free(source);
            return false;
        }
    }
    if (zip_close(archive.get()) != 0) {
        applog::e(QStringLiteral("word document: the marked copy could not be written (%1)")
                      .arg(QString::fromUtf8(zip_strerror(archive.get()))));
        return false;
    }
    archive.release();
    return true;
}

} // namespace

Report check(const QString& path, const std::atomic_bool* stop)
{
    return checkFile(path, stop, nullptr);
}

Report prepare(
    const QString& source, const QString& served, const std::atomic_bool* stop, const PictureFiles* pictures)
{
    QFile::remove(served);
    if (!QFile::copy(source, served)) {
        applog::e(QStringLiteral("word document: the document could not be copied for the viewer"));
        return {};
    }
    QFile::setPermissions(served, QFile::ReadOwner | QFile::WriteOwner);
    Handover handover;
    handover.files = pictures;
    const auto refuse = [&served, &handover](Report report) {
        QFile::remove(served);
        handover.removeFiles();
        report.leftOut.clear();
        return report;
    };
    QList<zip_uint64_t> indexes;
    const Report first = checkFile(served, stop, &indexes, pictures ? &handover : nullptr);
    if (first.verdict != Verdict::Readable)
        return refuse(first);
    QList<QPair<zip_uint64_t, QByteArray>> marks = handover.marks;
    for (qsizetype i = 0; i < indexes.size(); ++i)
        marks.append({ indexes.at(i), leftOutMark(first.leftOut.at(i)) });
    if (marks.isEmpty())
        return first;
    if (!replaceMembers(served, marks))
        return refuse({});
    QList<zip_uint64_t> again;
    Report marked = checkFile(served, stop, &again);
    if (marked.verdict != Verdict::Readable || !again.isEmpty())
        return refuse(marked.verdict == Verdict::Readable ? Report {} : marked);
    marked.leftOut = first.leftOut;
    marked.pictureFiles = handover.names;
    return marked;
}

QByteArray leftOutMark(const LeftOut& leftOut)
{
    const QByteArray why = leftOut.reason == LeftOutReason::PastTotal ? "brilo:pictures-past-total:"
                                                                      : "brilo:picture-left-out:";
    return why + leftOut.size.toUtf8();
}

QByteArray pictureFileMark(const QString& fileName, const QSize& size)
{
    return "brilo:picture-file:" + fileName.toUtf8() + ':' + QByteArray::number(std::max(0, size.width()))
        + 'x' + QByteArray::number(std::max(0, size.height()));
}

QString tooLargeText(Limit limit)
{
    constexpr qint64 mb = 1024 * 1024;
    const auto bytes = [](qint64 limit) {
        return changeLangeString("Word文档的文字解压后超过%1 MB，无法打开，请拆分成较小的文档后再试")
            .arg(limit / mb);
    };
    const auto tags = [](qint64 limit) {
        return changeLangeString("Word文档的段落和格式超过%1处，无法打开，请拆分成较小的文档后再试")
            .arg(QLocale().toString(limit));
    };
    switch (limit) {
    case Limit::TextBytes:
        return bytes(kMaxXmlBytes);
    case Limit::TextTags:
        return tags(kMaxXmlTags);
    case Limit::ParsedBytes:
        return bytes(kMaxParsedBytes);
    case Limit::ParsedTags:
        return tags(kMaxParsedTags);
    case Limit::ShownElements:
        return changeLangeString("Word文档转换后超过%1个段落、表格和格式，无法打开，请拆分成较小的文档后再试")
            .arg(QLocale().toString(kMaxShownElements));
    case Limit::ShownCharacters:
        return changeLangeString("Word文档转换后超过%1个字符，无法打开，请拆分成较小的文档后再试")
            .arg(QLocale().toString(kMaxShownCharacters));
    case Limit::None:
    case Limit::StatedSize:
        break;
    }
    return changeLangeString("Word文档解压后过大，无法打开，请拆分成较小的文档后再试");
}

} // namespace WordDocumentCheck

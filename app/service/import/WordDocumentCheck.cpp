#include "service/import/WordDocumentCheck.h"

#include "common/Log.h"
#include "common/Translations.h"

#include <QFile>
#include <QSize>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <cstring>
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

bool isXmlPart(const char* name)
{
    const QByteArray text = QByteArray(name).toLower();
    return text.endsWith(".xml") || text.endsWith(".rels");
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
            const bool isFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (isFrame)
                return sized(be16(at + 7), be16(at + 5));
            at += 2 + be16(at + 2);
        }
    }
    return std::nullopt;
}

struct Member {
    qint64 stated = 0;
    bool xml = false;
    bool leftOut = false;
};

// The check of an open archive; the indexes of the pictures left out go to `leftOutIndexes`.
Report checkArchive(zip_t* archive, const std::atomic_bool* stop, QList<zip_uint64_t>* leftOutIndexes)
{
    Report report;
    const auto leaveOut = [&](zip_int64_t index, const char* name, const QString& size, QList<Member>& members) {
        members[qsizetype(index)].leftOut = true;
        report.leftOut.append({ QString::fromUtf8(name), size });
        if (leftOutIndexes)
            leftOutIndexes->append(zip_uint64_t(index));
    };
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    QList<Member> members;
    QList<QByteArray> names;
    members.reserve(qsizetype(std::max<zip_int64_t>(count, 0)));
    qint64 xml = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)
            || !(stat.valid & ZIP_STAT_NAME)) {
            applog::e(QStringLiteral("word document: member %1 states no size").arg(i));
            return {};
        }
        Member member;
        member.stated = stat.size > zip_uint64_t(kMaxXmlBytes + kMaxPicturesBytes)
            ? kMaxXmlBytes + kMaxPicturesBytes + 1
            : qint64(stat.size);
        member.xml = isXmlPart(stat.name);
        members.append(member);
        names.append(QByteArray(stat.name));
        if (member.xml) {
            xml += member.stated;
            if (xml > kMaxXmlBytes) {
                applog::e(QStringLiteral("word document refused: its text parts inflate past the limit"));
                return { Verdict::TooLarge, {} };
            }
        } else if (member.stated > kMaxPictureBytes) {
            const qint64 stated = qint64(std::min<zip_uint64_t>(stat.size, zip_uint64_t(1) << 62));
            leaveOut(i, stat.name, bytesText(stated), members);
        }
    }
    // Every member kept inflated and counted, never kept whole: one past its stated size ends
    // the check. A picture's head is kept for its size.
    qint64 pictures = 0;
    qint64 tags = 0;
    char buffer[64 * 1024];
    for (zip_int64_t i = 0; i < count; ++i) {
        if (members[i].leftOut)
            continue;
        std::unique_ptr<zip_file_t, MemberCloser> file(zip_fopen_index(archive, zip_uint64_t(i), 0));
        if (!file) {
            applog::e(QStringLiteral("word document: member %1 cannot be opened").arg(i));
            return {};
        }
        QByteArray head;
        qint64 inflated = 0;
        while (true) {
            if (stop && stop->load())
                return { Verdict::Stopped, {} };
            const zip_int64_t got = zip_fread(file.get(), buffer, sizeof buffer);
            if (got < 0) {
                applog::e(QStringLiteral("word document: member %1 is damaged").arg(i));
                return {};
            }
            if (got == 0)
                break;
            inflated += got;
            if (inflated > members[i].stated) {
                applog::e(QStringLiteral("word document refused: member %1 inflates past its stated size").arg(i));
                return { Verdict::TooLarge, {} };
            }
            if (members[i].xml) {
                tags += std::count(buffer, buffer + got, '<');
                if (tags > kMaxXmlTags) {
                    applog::e(QStringLiteral("word document refused: its text parts hold too many tags"));
                    return { Verdict::TooLarge, {} };
                }
            } else if (head.size() < kHeadBytes) {
                head.append(buffer, qsizetype(std::min<zip_int64_t>(got, kHeadBytes - head.size())));
            }
        }
        if (members[i].xml)
            continue;
        if (const auto size = pictureSize(head); size && qint64(size->width()) * size->height() > kMaxPicturePixels) {
            leaveOut(i, names[i].constData(), QStringLiteral("%1×%2").arg(size->width()).arg(size->height()), members);
            continue;
        }
        if (pictures + inflated > kMaxPicturesBytes) {
            leaveOut(i, names[i].constData(), bytesText(inflated), members);
            continue;
        }
        pictures += inflated;
    }
    report.verdict = Verdict::Readable;
    return report;
}

Report checkFile(const QString& path, const std::atomic_bool* stop, QList<zip_uint64_t>* leftOutIndexes)
{
    int code = 0;
    Archive archive(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code));
    if (!archive) {
        applog::e(QStringLiteral("word document: not a readable archive (libzip error %1)").arg(code));
        return {};
    }
    return checkArchive(archive.get(), stop, leftOutIndexes);
}

// Puts the mark in place of each picture left out.
bool markLeftOut(const QString& path, const QList<zip_uint64_t>& indexes, const QList<LeftOut>& leftOut)
{
    int code = 0;
    Archive archive(zip_open(QFile::encodeName(path).constData(), 0, &code));
    if (!archive)
        return false;
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        const QByteArray mark = leftOutMark(leftOut.at(i).size);
        void* copy = std::malloc(size_t(mark.size()));
        if (!copy)
            return false;
        std::memcpy(copy, mark.constData(), size_t(mark.size()));
        zip_source_t* source = zip_source_buffer(archive.get(), copy, zip_uint64_t(mark.size()), 1);
        if (!source) {
            std::free(copy);
            return false;
        }
        if (zip_file_replace(archive.get(), indexes.at(i), source, 0) != 0) {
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

Report check(const QString& path, const std::atomic_bool* stop) { return checkFile(path, stop, nullptr); }

Report prepare(const QString& source, const QString& served, const std::atomic_bool* stop)
{
    QFile::remove(served);
    if (!QFile::copy(source, served)) {
        applog::e(QStringLiteral("word document: the document could not be copied for the viewer"));
        return {};
    }
    QFile::setPermissions(served, QFile::ReadOwner | QFile::WriteOwner);
    const auto refuse = [&served](Report report) {
        QFile::remove(served);
        report.leftOut.clear();
        return report;
    };
    QList<zip_uint64_t> indexes;
    const Report first = checkFile(served, stop, &indexes);
    if (first.verdict != Verdict::Readable)
        return refuse(first);
    if (indexes.isEmpty())
        return first;
    if (!markLeftOut(served, indexes, first.leftOut))
        return refuse({});
    QList<zip_uint64_t> again;
    Report marked = checkFile(served, stop, &again);
    if (marked.verdict != Verdict::Readable || !again.isEmpty())
        return refuse(marked.verdict == Verdict::Readable ? Report {} : marked);
    marked.leftOut = first.leftOut;
    return marked;
}

QByteArray leftOutMark(const QString& size) { return "brilo:picture-left-out:" + size.toUtf8(); }

QString tooLargeText()
{
    return changeLangeString("Word文档解压后过大，无法打开，请拆分成较小的文档后再试");
}

} // namespace WordDocumentCheck

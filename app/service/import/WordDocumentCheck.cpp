#include "service/import/WordDocumentCheck.h"

#include "common/Log.h"
#include "common/Translations.h"

#include <QFile>
#include <memory>
#include <zip.h>

namespace WordDocumentCheck {

namespace {

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct MemberCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

bool isXmlPart(const char* name)
{
    const QByteArray text = QByteArray(name).toLower();
    return text.endsWith(".xml") || text.endsWith(".rels");
}

} // namespace

Verdict check(const QString& path, const std::atomic_bool* stop)
{
    int code = 0;
    std::unique_ptr<zip_t, ArchiveCloser> archive(
        zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code));
    if (!archive) {
        applog::e(QStringLiteral("word document: not a readable archive (libzip error %1)").arg(code));
        return Verdict::Unreadable;
    }
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    QList<qint64> declared;
    declared.reserve(qsizetype(std::max<zip_int64_t>(count, 0)));
    qint64 total = 0;
    qint64 xml = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)
            || !(stat.valid & ZIP_STAT_NAME)) {
            applog::e(QStringLiteral("word document: member %1 states no size").arg(i));
            return Verdict::Unreadable;
        }
        const qint64 size
            = stat.size > zip_uint64_t(kMaxInflatedBytes) ? kMaxInflatedBytes + 1 : qint64(stat.size);
        declared.append(size);
        total += size;
        if (isXmlPart(stat.name))
            xml += size;
        if (total > kMaxInflatedBytes || xml > kMaxXmlBytes) {
            applog::e(QStringLiteral("word document refused: its members inflate past the limit"));
            return Verdict::TooLarge;
        }
    }
    // Every member inflated and counted, never kept: one past its stated size ends the check.
    char buffer[64 * 1024];
    for (zip_int64_t i = 0; i < count; ++i) {
        std::unique_ptr<zip_file_t, MemberCloser> member(zip_fopen_index(archive.get(), zip_uint64_t(i), 0));
        if (!member) {
            applog::e(QStringLiteral("word document: member %1 cannot be opened").arg(i));
            return Verdict::Unreadable;
        }
        qint64 inflated = 0;
        while (true) {
            if (stop && stop->load())
                return Verdict::Stopped;
            const zip_int64_t got = zip_fread(member.get(), buffer, sizeof buffer);
            if (got < 0) {
                applog::e(QStringLiteral("word document: member %1 is damaged").arg(i));
                return Verdict::Unreadable;
            }
            if (got == 0)
                break;
            inflated += got;
            if (inflated > declared[i]) {
                applog::e(
                    QStringLiteral("word document refused: member %1 inflates past its stated size").arg(i));
                return Verdict::TooLarge;
            }
        }
    }
    return Verdict::Readable;
}

QString tooLargeText()
{
    return changeLangeString("Word文档解压后过大，无法打开，请拆分成较小的文档后再试");
}

} // namespace WordDocumentCheck

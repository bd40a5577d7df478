#include "support/TestZip.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <zip.h>

namespace testzip {

namespace {

QByteArray build(const QList<QPair<QByteArray, QByteArray>>& entries)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("cannot create zip");
    zip_source_keep(buffer);
    for (const auto& [utf8, data] : entries) {
        const zip_flags_t encoding = ZIP_FL_ENC_UTF_8;
        if (utf8.endsWith('/')) {
            zip_dir_add(archive, utf8.constData(), encoding);
            continue;
        }
        // libzip reads the bytes only at close: it gets its own copy and frees it.
        void* copy = malloc(size_t(data.size()) + 1);
        memcpy(copy, data.constData(), size_t(data.size()));
        zip_source_t* source = zip_source_buffer(archive, copy, zip_uint64_t(data.size()), 1);
        zip_file_add(archive, utf8.constData(), source, encoding | ZIP_FL_OVERWRITE);
    }
    if (zip_close(archive) != 0)
        throw std::runtime_error("cannot write zip");
    QByteArray out;
    zip_source_open(buffer);
    zip_source_seek(buffer, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(buffer);
    zip_source_seek(buffer, 0, SEEK_SET);
    out.resize(qsizetype(size));
    zip_source_read(buffer, out.data(), zip_uint64_t(size));
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&error);
    return out;
}

} // namespace

QByteArray make(const QList<QPair<QString, QByteArray>>& entries)
{
    QList<QPair<QByteArray, QByteArray>> named;
    for (const auto& [name, data] : entries)
        named.append({ name.toUtf8(), data });
    return build(named);
}

QByteArray makeWithRawNames(const QList<QPair<QByteArray, QByteArray>>& entries)
{
    // libzip flags every name that is valid UTF-8 (GBK names can be): the archive is written
    // with ASCII stand-ins of the same length, which get no flag, and the stand-ins are then
    // replaced by the raw bytes in the local and the central headers.
    QList<QPair<QByteArray, QByteArray>> standIns;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QByteArray& name = entries.at(i).first;
        QByteArray standIn = "~" + QByteArray::number(i) + "~";
        if (standIn.size() > name.size())
            throw std::runtime_error("raw name too short for its stand-in");
        standIn = standIn.leftJustified(name.size() - (name.endsWith('/') ? 1 : 0), '~');
        if (name.endsWith('/'))
            standIn += '/';
        standIns.append({ standIn, entries.at(i).second });
    }
    QByteArray zip = build(standIns);
    for (qsizetype i = 0; i < entries.size(); ++i)
        zip.replace(standIns.at(i).first, entries.at(i).first);
    return zip;
}

} // namespace testzip

#include "support/TestZip.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <zip.h>

namespace testzip {

QByteArray make(const QList<QPair<QString, QByteArray>>& entries)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("cannot create zip");
    zip_source_keep(buffer);
    for (const auto& [name, data] : entries) {
        const QByteArray utf8 = name.toUtf8();
        if (name.endsWith('/')) {
            zip_dir_add(archive, utf8.constData(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        // libzip reads the bytes only at close: it gets its own copy and frees it.
        void* copy = malloc(size_t(data.size()) + 1);
        memcpy(copy, data.constData(), size_t(data.size()));
        zip_source_t* source = zip_source_buffer(archive, copy, zip_uint64_t(data.size()), 1);
        zip_file_add(archive, utf8.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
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

} // namespace testzip

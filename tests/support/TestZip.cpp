/*
 * Builds ZIP archives for tests with libzip, either in memory or as files. make and
 * makeWithRawNames both go through build, which writes into a growable buffer source and copies
 * the finished bytes into a QByteArray; makeWithRawNames first writes plain ASCII names of the
 * same length and then patches the raw bytes over them. The writeFile overloads go through
 * writeArchive, which adds entries straight from the caller's buffers and lets a callback add more
 * before closing. The repeated member is streamed by readRepeated from a RepeatedState, so its
 * full contents are never held in memory.
 */
#include "support/TestZip.h"

#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <zip.h>

namespace testzip {

namespace {

// Names ending in '/' become folder entries and their data is ignored. The archive writes into an
// empty buffer source, and zip_source_keep keeps that source alive past zip_close, which would
// otherwise free it together with the written bytes. After closing, the buffer is reopened and
// read whole into `out`.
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
        // With ZIP_FL_OVERWRITE a repeated name replaces the earlier entry instead of failing, so
        // the last entry with that name is the one kept.
        zip_file_add(archive, utf8.constData(), source, encoding | ZIP_FL_OVERWRITE);
    }
    if (zip_close(archive) != 0)
        throw std::runtime_error("cannot write zip");
    QByteArray out;
    // The size comes from seeking to the end and reading the position there; the whole buffer is
    // then read back from the start in one call.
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
    // For entry 3 named "ab/cd/" (6 bytes), "~3~" is padded with '~' to 5 bytes as "~3~~~" and
    // gets its '/' back, making 6 bytes like the raw name. Equal lengths keep every length field
    // and offset in the archive valid after the swap.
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
    // Every occurrence in the whole archive is replaced, which covers the name in both the local
    // and the central header.
    for (qsizetype i = 0; i < entries.size(); ++i)
        zip.replace(standIns.at(i).first, entries.at(i).first);
    return zip;
}

namespace {

// Holds a copy of the Repeated description and a cursor across it for readRepeated. The libzip
// source owns it and deletes it on ZIP_SOURCE_FREE.
struct RepeatedState {
    Repeated member;
    qint64 position = 0; // 0: head, 1..times: bodies, times + 1: tail, beyond: done
    qint64 offset = 0; // within the current piece
    // For example, head 10, body 100 repeated 3 times and tail 5 give 315 bytes; this total is
    // reported through ZIP_SOURCE_STAT.
    qint64 size() const
    {
        return member.head.size() + member.body.size() * member.times + member.tail.size();
    }
    const QByteArray& piece() const
    {
        return position == 0 ? member.head : position <= member.times ? member.body : member.tail;
    }
};

// Callback for a libzip function source. OPEN rewinds the cursor, READ copies up to `length` bytes
// across piece boundaries, STAT reports the total size, FREE deletes the state, and SUPPORTS lists
// exactly these commands. Any other command returns -1.
zip_int64_t readRepeated(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto* source = static_cast<RepeatedState*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        source->position = 0;
        source->offset = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        auto* out = static_cast<char*>(data);
        zip_uint64_t done = 0;
        // The loop stops once position passes times + 1, so READ returns 0 at the end. With a
        // 4-byte head and length 6, all 4 head bytes are copied, position moves to 1, and 2 body
        // bytes follow, leaving offset 2. An empty piece copies nothing and only advances the
        // position.
        while (done < length && source->position <= source->member.times + 1) {
            const QByteArray& piece = source->piece();
            const qint64 n = std::min<qint64>(piece.size() - source->offset, qint64(length - done));
            memcpy(out + done, piece.constData() + source->offset, size_t(n));
            done += zip_uint64_t(n);
            source->offset += n;
            if (source->offset == piece.size()) {
                ++source->position;
                source->offset = 0;
            }
        }
        return zip_int64_t(done);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* stat = static_cast<zip_stat_t*>(data);
        zip_stat_init(stat);
        stat->size = zip_uint64_t(source->size());
        stat->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(nullptr, data, length);
    case ZIP_SOURCE_FREE:
        delete source;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
            ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        return -1;
    }
}

} // namespace

namespace {

// Writes the entries and whatever `more` adds. libzip reads the entries' bytes only at close,
// while `entries` still holds them: they are not copied.
void writeArchive(const QString& path, const QList<QPair<QString, QByteArray>>& entries,
    const std::function<void(zip_t*)>& more)
{
    int code = 0;
    // ZIP_TRUNCATE makes any existing file at path be replaced rather than added to.
    zip_t* archive = zip_open(path.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        throw std::runtime_error("cannot create zip");
    for (const auto& [name, data] : entries) {
        zip_source_t* source = zip_source_buffer(archive, data.constData(), zip_uint64_t(data.size()), 0);
        if (!source
            || zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            // zip_file_add does not take the source when it fails, so the source is freed here
            // before the archive is thrown away.
            zip_source_free(source);
            zip_discard(archive);
            throw std::runtime_error("cannot add to zip");
        }
    }
    // Whatever `more` adds comes after all the entries.
    if (more)
        more(archive);
    if (zip_close(archive) != 0) {
        // A failed zip_close leaves the archive open, so it still has to be discarded.
        zip_discard(archive);
        throw std::runtime_error("cannot write zip");
    }
}

} // namespace

void writeFile(const QString& path, const QList<QPair<QString, QByteArray>>& entries, const Repeated& repeated)
{
    writeArchive(path, entries, [&repeated](zip_t* archive) {
        // The source takes ownership of the new state and deletes it on FREE. Deflate at level 1
        // is used for this member.
        zip_source_t* source = zip_source_function(archive, readRepeated, new RepeatedState { repeated });
        const zip_int64_t index
            = zip_file_add(archive, repeated.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
    });
}

void writeFile(const QString& path, const QList<QPair<QString, QByteArray>>& entries)
{
    // No callback, so the archive holds only the given entries.
    writeArchive(path, entries, {});
}

} // namespace testzip

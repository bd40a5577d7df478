/*
 * Builds the inputs of deck-package tests. Row and JSON builders fill a Collection, and database
 * writes it to a temporary SQLite file and returns the file's bytes. writeZip packs bytes,
 * symbolic links or streamed zero runs into a ZIP with libzip, and rows reads a table back for
 * comparison. The row builders must match the column order of database's INSERT statements: 11
 * values per note and 18 per card.
 */
#include "support/PackageMaker.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>
#include <sqlite3.h>
#include <stdexcept>
#include <sys/stat.h>
#include <zip.h>

namespace testpackage {

namespace {

// Runs one or more statements; on failure the SQLite message is freed and rethrown with the SQL
// appended, so a failing setup shows which statement broke.
void exec(sqlite3* db, const QString& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string reason = message ? message : "?";
        sqlite3_free(message);
        throw std::runtime_error(reason + " in " + sql.toStdString());
    }
}

// Chooses the binding by type: invalid or null becomes NULL, strings are bound as UTF-8 that
// SQLite copies (SQLITE_TRANSIENT, since the QByteArray dies with the branch), doubles as REAL,
// and anything else goes through toLongLong, so a bool binds as 0 or 1.
void bind(sqlite3_stmt* statement, int index, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        sqlite3_bind_null(statement, index);
    else if (value.typeId() == QMetaType::QString) {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    } else if (value.typeId() == QMetaType::Double)
        sqlite3_bind_double(statement, index, value.toDouble());
    else
        sqlite3_bind_int64(statement, index, value.toLongLong());
}

// Prepares once and binds value i to placeholder i+1, stepping and resetting per row; a step that
// does not end with SQLITE_DONE throws with SQLite's message.
void insertRows(sqlite3* db, const QString& sql, const QList<QVariantList>& rows)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    for (const QVariantList& row : rows) {
        for (int i = 0; i < row.size(); ++i)
            bind(statement, i + 1, row[i]);
        if (sqlite3_step(statement) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db));
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
}

} // namespace

// Fills the 11 note columns in order. An empty guid becomes "g" plus the id (id 7 gives g7), and
// sfld is the text of fields up to the first 0x1f character.
QVariantList note(qint64 id, qint64 mid, const QString& fields, const QString& guid)
{
    return { id, guid.isEmpty() ? QStringLiteral("g%1").arg(id) : guid, mid, 1700000000, -1,
        QStringLiteral(" t "), fields, fields.section(QChar(0x1f), 0, 0), 12345, 0, QString() };
}

// Arguments land in id, nid, did, type, queue, due, ivl, factor, reps and lapses; ord, left, odue,
// odid and flags are zero and data is empty.
QVariantList card(qint64 id, qint64 nid, qint64 did, int type, int queue, qint64 due, int ivl, int factor,
    int reps, int lapses)
{
    return { id, nid, did, 0, 1700000001, -1, type, queue, due, ivl, factor, reps, lapses, 0, 0, 0, 0,
        QString() };
}

OJson deck(qint64 id, const QString& name, qint64 conf)
{
    return OJson { { "id", id }, { "name", name.toStdString() }, { "conf", conf }, { "desc", "" },
        { "newToday", OJson::array({ 0, 0 }) }, { "revToday", OJson::array({ 0, 0 }) }, { "dyn", 0 } };
}

OJson group(qint64 id, const QString& name, const OJson& delays)
{
    return OJson { { "id", id }, { "name", name.toStdString() },
        { "new", OJson { { "delays", delays }, { "perDay", 20 } } }, { "rev", OJson { { "perDay", 200 } } } };
}

// The note type has one field, Front, and one template whose question and answer both show it.
OJson model(qint64 id, const QString& name)
{
    return OJson { { "id", id }, { "name", name.toStdString() },
        { "flds", OJson::array({ OJson { { "name", "Front" }, { "ord", 0 } } }) },
        { "tmpls",
            OJson::array(
                { OJson { { "name", "Card 1" }, { "qfmt", "{{Front}}" }, { "afmt", "{{Front}}" } } }) },
        { "css", "" } };
}

// The file lives in a QTemporaryDir that is removed on return, so its bytes are read back before
// that; synchronous off and a single transaction only speed the writes.
QByteArray database(const Collection& collection)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("c.db");
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    exec(db, "PRAGMA synchronous = OFF; BEGIN");
    exec(db,
        "CREATE TABLE col (id integer primary key, crt integer not null, mod integer not null, scm integer "
        "not null,"
        " ver integer not null, dty integer not null, usn integer not null, ls integer not null, conf text "
        "not null,"
        " models text not null, decks text not null, dconf text not null, tags text not null);"
        "CREATE TABLE notes (id integer primary key, guid text not null, mid integer not null, mod integer "
        "not null,"
        " usn integer not null, tags text not null, flds text not null, sfld integer not null, csum integer "
        "not null,"
        " flags integer not null, data text not null);"
        "CREATE TABLE cards (id integer primary key, nid integer not null, did integer not null, ord integer "
        "not null,"
        " mod integer not null, usn integer not null, type integer not null, queue integer not null,"
        " due integer not null, ivl integer not null, factor integer not null, reps integer not null,"
        " lapses integer not null, left integer not null, odue integer not null, odid integer not null,"
        " flags integer not null, data text not null);"
        "CREATE TABLE revlog (id integer primary key, cid integer not null, usn integer not null,"
        " ease integer not null, ivl integer not null, lastIvl integer not null, factor integer not null,"
        " time integer not null, type integer not null);");
    insertRows(db,
        "INSERT INTO col VALUES (1, 1600000000, 1600000000000, 1600000000000, 11, 0, 0, 0, '{}', ?, ?, ?, "
        "'{}')",
        { { OrderedJson::dump(collection.models), OrderedJson::dump(collection.decks),
            OrderedJson::dump(collection.dconf) } });
    // NULL-carrying rows (failure tests) need tables without NOT NULL.
    bool hasNull = false;
    // A single null anywhere in notes or cards recreates both tables, not only the one holding it.
    for (const auto* list : { &collection.notes, &collection.cards })
        for (const QVariantList& row : *list)
            for (const QVariant& v : row)
                hasNull = hasNull || !v.isValid() || v.isNull();
    if (hasNull) {
        exec(db,
            "DROP TABLE notes; DROP TABLE cards;"
            "CREATE TABLE notes (id integer primary key, guid text, mid integer, mod integer, usn integer, "
            "tags text,"
            " flds text, sfld integer, csum integer, flags integer, data text);"
            "CREATE TABLE cards (id integer primary key, nid integer, did integer, ord integer, mod integer,"
            " usn integer, type integer, queue integer, due integer, ivl integer, factor integer, reps "
            "integer,"
            " lapses integer, left integer, odue integer, odid integer, flags integer, data text);");
    }
    insertRows(db, "INSERT INTO notes VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", collection.notes);
    insertRows(db, "INSERT INTO cards VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        collection.cards);
    // The extra SQL runs in the same transaction after every row is in, so triggers it creates do
    // not fire on the inserted rows.
    for (const QString& sql : collection.extraSql)
        exec(db, sql);
    exec(db, "COMMIT");
    sqlite3_close(db);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

namespace {

// A source of `remaining` zero bytes for libzip, produced as it reads.
struct ZeroSource {
    qint64 size = 0;
    qint64 remaining = 0;
};

// Answers libzip's source callbacks. OPEN rewinds, READ fills up to length zero bytes from what
// remains, and STAT reports only the size. FREE deletes the ZeroSource, and unlisted commands
// return -1. A 5000-byte member read 4096 at a time yields 4096, then 904, then 0.
zip_int64_t readZeros(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto* source = static_cast<ZeroSource*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        source->remaining = source->size;
        return 0;
    case ZIP_SOURCE_READ: {
        const zip_uint64_t n = std::min<zip_uint64_t>(length, zip_uint64_t(source->remaining));
        memset(data, 0, n);
        source->remaining -= qint64(n);
        return zip_int64_t(n);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* stat = static_cast<zip_stat_t*>(data);
        zip_stat_init(stat);
        stat->size = zip_uint64_t(source->size);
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

void writeZip(const QString& path, const QList<Member>& members)
{
    int error = 0;
    // ZIP_TRUNCATE makes an existing file at path start empty instead of being added to.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("zip not created");
    for (const Member& member : members) {
        zip_source_t* source = nullptr;
        // Zero members are produced by the callback while zip_close writes, so even a huge one is
        // never held in memory; libzip owns the ZeroSource and deletes it on ZIP_SOURCE_FREE.
        if (member.zeros > 0) {
            source = zip_source_function(archive, readZeros, new ZeroSource { member.zeros, member.zeros });
        } else {
            // libzip keeps the pointer until zip_close: hand it a copy it frees itself.
            void* copy = malloc(size_t(std::max<qsizetype>(member.data.size(), 1)));
            memcpy(copy, member.data.constData(), size_t(member.data.size()));
            // The final 1 makes libzip free the copy; malloc asked for at least one byte, so an
            // empty member still has a buffer of its own.
            source = zip_source_buffer(archive, copy, zip_uint64_t(member.data.size()), 1);
        }
        // With ZIP_FL_OVERWRITE, a repeated name replaces the earlier member instead of failing.
        const zip_int64_t index = zip_file_add(
            archive, member.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0)
            throw std::runtime_error(zip_strerror(archive));
        // The Unix mode S_IFLNK | 0777 goes in the upper 16 bits of the external attributes, with
        // Unix as the host system, which marks the member as a link.
        if (member.symlink)
            zip_file_set_external_attributes(
                archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, zip_uint32_t(S_IFLNK | 0777) << 16);
    }
    // Nothing reaches the disk until zip_close, which is also when the zero sources are read.
    if (zip_close(archive) != 0)
        throw std::runtime_error("zip not written");
}

// Opens the file read-only. Integers come back as qint64, reals as double, NULL as an invalid
// QVariant and any other type as UTF-8 text. A failed prepare, such as for an unknown table,
// leaves statement null and yields an empty list.
QList<QVariantList> rows(const QString& databasePath, const QString& table)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(databasePath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table).toUtf8().constData(), -1,
        &statement, nullptr);
    QList<QVariantList> result;
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
        QVariantList row;
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            switch (sqlite3_column_type(statement, c)) {
            case SQLITE_INTEGER:
                row.append(qint64(sqlite3_column_int64(statement, c)));
                break;
            case SQLITE_FLOAT:
                row.append(sqlite3_column_double(statement, c));
                break;
            case SQLITE_NULL:
                row.append(QVariant());
                break;
            default:
                row.append(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c))));
            }
        }
        result.append(row);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

} // namespace testpackage

/*
 * Keeps, inside the collection database, a record of the notes and cards the server holds with
 * their stamps, plus a single state row naming the user, the session that wrote the record and the
 * session it started from. record creates or extends the tables and writes only what differs from
 * the maps given, inside the caller's transaction. known and heldAt read the state row to decide
 * whether the record describes a given committed session; heldAt loads the maps only for an exact
 * match. notHeldAmong asks which local ids the record lacks, and removeFromCopy drops both tables
 * from a copy of the file. Statements are prepared on the raw SQLite handle and finalized by
 * unique_ptr.
 */
#include "service/sync/SyncServerRows.h"

#include "service/collection/DbService.h"
#include "service/study/TodayQueues.h"

#include <QFile>
#include <algorithm>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace {

// One row per note or card the server holds, with the stamp it holds it at: `tbl` 0 for notes,
// 1 for cards; `mod` is null where a collection of an earlier version recorded only the id.
const SqlText kCreateRows("CREATE TABLE IF NOT EXISTS sync_server_rows (tbl INTEGER NOT NULL, id INTEGER NOT "
                          "NULL, mod INTEGER, PRIMARY KEY (tbl, id)) WITHOUT ROWID");
// Used by record for a table made before the mod column existed, which CREATE TABLE IF NOT EXISTS
// leaves as it was.
const SqlText kAddStamps("ALTER TABLE sync_server_rows ADD COLUMN mod INTEGER");
// The one row naming the state the rows describe.
const SqlText kCreateState(
    "CREATE TABLE IF NOT EXISTS sync_server_state (id INTEGER PRIMARY KEY, user TEXT NOT "
    "NULL, session TEXT NOT NULL, previous TEXT NOT NULL)");

// Any name other than "cards" gives 0, the notes kind.
int kindOf(const QString& table)
{
    return table == QLatin1String("cards") ? 1 : 0;
}

bool tablesExist(DbService& db)
{
    // Both tables must be present; with either one missing, nothing about the server is known.
    return db.count("sqlite_master", "type = 'table' AND name IN ('sync_server_rows', 'sync_server_state')")
        == 2;
}

bool hasStamps(DbService& db)
{
    return db.count("pragma_table_info('sync_server_rows')", "name = 'mod'") == 1;
}

using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

Statement prepare(DbService& db, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    // A failed prepare throws with SQLite's message and code; a prepared statement is finalized
    // when the returned pointer goes out of scope.
    if (sqlite3_prepare_v2(db.handle(), sql, -1, &statement, nullptr) != SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(db.handle())), sqlite3_errcode(db.handle()));
    return Statement(statement, sqlite3_finalize);
}

void step(DbService& db, sqlite3_stmt* statement)
{
    const int rc = sqlite3_step(statement);
    // Resetting right after each step lets one prepared statement run again; bindings survive a
    // reset, so each caller rebinds every parameter before stepping.
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(db.handle())), rc);
}

// Brings the rows of one kind to the map: only the ids and stamps that differ are written, read
// against the table a row at a time so that a large collection costs no copy of the map.
void recordTable(DbService& tx, int kind, const StampMap& shared)
{
    // Removals and restamps are gathered instead of written at once, since the read statement is
    // still stepping over sync_server_rows while they are found.
    std::vector<qint64> removed;
    std::vector<std::pair<qint64, std::optional<qint64>>> restamped;
    const Statement put
        = prepare(tx, "INSERT OR REPLACE INTO sync_server_rows (tbl, id, mod) VALUES (?, ?, ?)");
    const auto write = [&](qint64 id, std::optional<qint64> stamp) {
        sqlite3_bind_int(put.get(), 1, kind);
        sqlite3_bind_int64(put.get(), 2, id);
        if (stamp)
            sqlite3_bind_int64(put.get(), 3, *stamp);
        else
            sqlite3_bind_null(put.get(), 3);
        step(tx, put.get());
    };
    // The rows the table lacks are written once its read is over; those to remove or restamp
    // (what changed since the last record) are gathered meanwhile.
    shared.compareRows(
        [&](const std::function<void(qint64, StampMap::Stamp)>& row) {
            // Prepared inside the callback, so the read is finalized when the callback returns,
            // before the writes that follow.
            const Statement read = prepare(tx, "SELECT id, mod FROM sync_server_rows WHERE tbl = ?");
            sqlite3_bind_int(read.get(), 1, kind);
            int rc;
            while ((rc = sqlite3_step(read.get())) == SQLITE_ROW)
                row(sqlite3_column_int64(read.get(), 0),
                    sqlite3_column_type(read.get(), 1) == SQLITE_NULL
                        ? std::nullopt
                        : std::optional<qint64>(sqlite3_column_int64(read.get(), 1)));
            if (rc != SQLITE_DONE)
                throw DbError(QString::fromUtf8(sqlite3_errmsg(tx.handle())), rc);
        },
        [&](qint64 id, StampMap::Stamp stamp, const StampMap::Stamp* held) {
            // A recorded row the map lacks is removed; one the map holds at another stamp, say
            // recorded 5 and held 7, is rewritten with 7.
            if (!held)
                removed.push_back(id);
            else if (*held != stamp)
                restamped.push_back({ id, *held });
        },
        write);
    const Statement remove = prepare(tx, "DELETE FROM sync_server_rows WHERE tbl = ? AND id = ?");
    for (qint64 id : removed) {
        sqlite3_bind_int(remove.get(), 1, kind);
        sqlite3_bind_int64(remove.get(), 2, id);
        step(tx, remove.get());
    }
    // INSERT OR REPLACE overwrites the existing row at the same (tbl, id) key.
    for (const auto& [id, stamp] : restamped)
        write(id, stamp);
}

StampMap heldStamps(DbService& db, int kind)
{
    StampMap map;
    const Statement count = prepare(db, "SELECT count(*) FROM sync_server_rows WHERE tbl = ?");
    sqlite3_bind_int(count.get(), 1, kind);
    // The count only sizes the map ahead; if it returns no row, reading proceeds without the
    // reserve.
    if (sqlite3_step(count.get()) == SQLITE_ROW)
        map.reserve(qsizetype(sqlite3_column_int64(count.get(), 0)));
    const Statement read = prepare(db, "SELECT id, mod FROM sync_server_rows WHERE tbl = ?");
    sqlite3_bind_int(read.get(), 1, kind);
    int rc;
    while ((rc = sqlite3_step(read.get())) == SQLITE_ROW)
        map.insert(QString::number(sqlite3_column_int64(read.get(), 0)),
            sqlite3_column_type(read.get(), 1) == SQLITE_NULL
                ? std::nullopt
                : std::optional<qint64>(sqlite3_column_int64(read.get(), 1)));
    if (rc != SQLITE_DONE)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(db.handle())), rc);
    return map;
}

std::optional<QVariantMap> stateOf(
    DbService& db, const QString& userId, const std::optional<QString>& lastKey)
{
    // No lastKey, an empty user id or missing tables give nothing; the single state row (id 1)
    // must also belong to the same user.
    if (!lastKey || userId.isEmpty() || !tablesExist(db))
        return std::nullopt;
    const auto state = db.queryOne("sync_server_state", "id = 1");
    if (!state || state->value("user").toString() != userId)
        return std::nullopt;
    return state;
}

} // namespace

namespace SyncServerRows {

bool known(DbService& db, const QString& userId, const std::optional<QString>& lastKey)
{
    const auto state = stateOf(db, userId, lastKey);
    // A record written by session B that started from A is known for lastKey A and for B alike.
    return state
        && (state->value("session").toString() == *lastKey
            || state->value("previous").toString() == *lastKey);
}

std::optional<SyncMaps> heldAt(DbService& db, const QString& userId, const std::optional<QString>& lastKey)
{
    const auto state = stateOf(db, userId, lastKey);
    // In that example only lastKey B loads the maps, and a table without the mod column gives
    // nothing.
    if (!state || state->value("session").toString() != *lastKey || !hasStamps(db))
        return std::nullopt;
    SyncMaps maps;
    maps.notes = heldStamps(db, 0);
    maps.cards = heldStamps(db, 1);
    return maps;
}

QSet<qint64> notHeldAmong(DbService& tx, const QString& table, const QList<qint64>& ids)
{
    QSet<qint64> own;
    if (ids.isEmpty())
        return own;
    // The ids go to SQLite as one JSON array read by json_each, so one bound parameter covers a
    // list of any length; only ids present in the collection's table and absent from the record
    // come back.
    const SqlText sql = kindOf(table) == 1
        ? SqlText(
            "SELECT id FROM cards WHERE id IN (SELECT value FROM json_each(?)) AND id NOT IN (SELECT id FROM "
            "sync_server_rows WHERE tbl = 1)")
        : SqlText(
            "SELECT id FROM notes WHERE id IN (SELECT value FROM json_each(?)) AND id NOT IN (SELECT id FROM "
            "sync_server_rows WHERE tbl = 0)");
    for (qint64 id : tx.queryIds(SqlStatement(sql).bind(TodayQueues::idsJson(ids))))
        own.insert(id);
    return own;
}

void record(DbService& tx, const SyncMaps& shared, const QString& userId, const QString& sessionKey,
    const std::optional<QString>& lastKey)
{
    // Tables and the mod column are made before recordTable reads them, all inside the caller's
    // transaction.
    tx.execute(kCreateRows);
    if (!hasStamps(tx))
        tx.execute(kAddStamps);
    tx.execute(kCreateState);
    recordTable(tx, 0, shared.notes);
    recordTable(tx, 1, shared.cards);
    // Row id 1 is replaced so there is only ever one state; a missing lastKey is stored as an
    // empty string.
    tx.rawUpdate("INSERT OR REPLACE INTO sync_server_state (id, user, session, previous) VALUES (1, ?, ?, ?)",
        { userId, sessionKey, lastKey.value_or(QString()) });
}

bool removeFromCopy(const QString& path, QString* error)
{
    sqlite3* copy = nullptr;
    // Opened read-write without the create flag, so a missing file fails instead of becoming an
    // empty database.
    int code = sqlite3_open_v2(QFile::encodeName(path).constData(), &copy, SQLITE_OPEN_READWRITE, nullptr);
    if (code == SQLITE_OK)
        code = sqlite3_exec(copy,
            "PRAGMA secure_delete = ON; BEGIN; DROP TABLE IF EXISTS sync_server_rows; "
            "DROP TABLE IF EXISTS sync_server_state; COMMIT;",
            nullptr, nullptr, nullptr);
    if (code != SQLITE_OK && error)
        *error = QString::fromUtf8(copy ? sqlite3_errmsg(copy) : sqlite3_errstr(code));
    // sqlite3_close does nothing on null, and a handle from a failed open still has to be closed.
    sqlite3_close(copy);
    return code == SQLITE_OK;
}

} // namespace SyncServerRows

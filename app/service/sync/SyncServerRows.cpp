#include "service/sync/SyncServerRows.h"

#include "service/collection/DbService.h"
#include "service/study/TodayQueues.h"

#include <QFile>
#include <algorithm>
#include <sqlite3.h>

namespace {

// One row per note or card the server holds: `tbl` 0 for notes, 1 for cards.
const SqlText kCreateRows("CREATE TABLE IF NOT EXISTS sync_server_rows (tbl INTEGER NOT NULL, id INTEGER NOT "
                          "NULL, PRIMARY KEY (tbl, id)) WITHOUT ROWID");
// The one row naming the state the rows describe.
const SqlText kCreateState(
    "CREATE TABLE IF NOT EXISTS sync_server_state (id INTEGER PRIMARY KEY, user TEXT NOT "
    "NULL, session TEXT NOT NULL, previous TEXT NOT NULL)");

int kindOf(const QString& table)
{
    return table == QLatin1String("cards") ? 1 : 0;
}

bool tablesExist(DbService& db)
{
    return db.count("sqlite_master", "type = 'table' AND name IN ('sync_server_rows', 'sync_server_state')")
        == 2;
}

QList<qint64> idsOf(const StampMap& map)
{
    QList<qint64> ids;
    ids.reserve(map.size());
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        bool ok = false;
        const qint64 id = it.key().toLongLong(&ok);
        if (ok)
            ids.append(id);
    }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

void recordTable(DbService& tx, int kind, const StampMap& shared)
{
    const QList<qint64> wanted = idsOf(shared);
    const QList<qint64> held
        = tx.queryIds(SqlStatement("SELECT id FROM sync_server_rows WHERE tbl = ? ORDER BY id").bind(kind));
    QList<qint64> added;
    QList<qint64> removed;
    std::set_difference(
        wanted.cbegin(), wanted.cend(), held.cbegin(), held.cend(), std::back_inserter(added));
    std::set_difference(
        held.cbegin(), held.cend(), wanted.cbegin(), wanted.cend(), std::back_inserter(removed));
    if (!removed.isEmpty())
        tx.rawDelete("DELETE FROM sync_server_rows WHERE tbl = ? AND id IN (SELECT value FROM json_each(?))",
            { kind, TodayQueues::idsJson(removed) });
    if (!added.isEmpty())
        tx.rawUpdate("INSERT OR IGNORE INTO sync_server_rows (tbl, id) SELECT ?, value FROM json_each(?)",
            { kind, TodayQueues::idsJson(added) });
}

} // namespace

namespace SyncServerRows {

bool known(DbService& db, const QString& userId, const std::optional<QString>& lastKey)
{
    if (!lastKey || userId.isEmpty() || !tablesExist(db))
        return false;
    const auto state = db.queryOne("sync_server_state", "id = 1");
    if (!state || state->value("user").toString() != userId)
        return false;
    return state->value("session").toString() == *lastKey || state->value("previous").toString() == *lastKey;
}

QSet<qint64> notHeldAmong(DbService& tx, const QString& table, const QList<qint64>& ids)
{
    QSet<qint64> own;
    if (ids.isEmpty())
        return own;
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
    tx.execute(kCreateRows);
    tx.execute(kCreateState);
    recordTable(tx, 0, shared.notes);
    recordTable(tx, 1, shared.cards);
    tx.rawUpdate("INSERT OR REPLACE INTO sync_server_state (id, user, session, previous) VALUES (1, ?, ?, ?)",
        { userId, sessionKey, lastKey.value_or(QString()) });
}

bool removeFromCopy(const QString& path, QString* error)
{
    sqlite3* copy = nullptr;
    int code = sqlite3_open_v2(QFile::encodeName(path).constData(), &copy, SQLITE_OPEN_READWRITE, nullptr);
    if (code == SQLITE_OK)
        code = sqlite3_exec(copy,
            "PRAGMA secure_delete = ON; BEGIN; DROP TABLE IF EXISTS sync_server_rows; "
            "DROP TABLE IF EXISTS sync_server_state; COMMIT;",
            nullptr, nullptr, nullptr);
    if (code != SQLITE_OK && error)
        *error = QString::fromUtf8(copy ? sqlite3_errmsg(copy) : sqlite3_errstr(code));
    sqlite3_close(copy);
    return code == SQLITE_OK;
}

} // namespace SyncServerRows

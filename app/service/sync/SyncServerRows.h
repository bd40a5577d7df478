#pragma once

#include "service/sync/SyncCache.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

class DbService;

// Which notes and cards the server holds, as far as this device knows: kept in two tables of
// the program's own inside the collection and written in the transaction that writes a pull, so
// that it can never disagree with the rows it describes (the cache files are written apart from
// the collection and can be lost or left behind). No other program reads these tables, and the
// copy of the collection a whole upload sends leaves them out.
//
// What they say holds for one state of the server: the session whose pull wrote them, or the
// committed session that pull started from (the pull committed but the caches of its session
// were not replaced). Against any other session, or when the tables are missing (a collection
// of an earlier version, one restored from a backup, another user's), what the server holds
// cannot be known.
namespace SyncServerRows {

// Whether the tables describe the server as the user's session `lastKey` left it.
bool known(DbService& db, const QString& userId, const std::optional<QString>& lastKey);

// The notes and cards the server holds and the stamps it holds them at (the other maps empty),
// when the tables were written by the pull of the committed session `lastKey` itself: what the
// notes and cards cache files of that session hold, whatever became of those files. Nothing for
// a record of the session after it (its pull committed, but the server may never have taken
// what it sent) or of any other state. A stamp is missing where an earlier version recorded
// only the id.
std::optional<SyncMaps> heldAt(DbService& db, const QString& userId, const std::optional<QString>& lastKey);

// The ids among `ids` of rows of "notes" or "cards" in the collection that the tables do not
// hold: rows this device made that the server never had from it.
QSet<qint64> notHeldAmong(DbService& tx, const QString& table, const QList<qint64>& ids);

// Inside the pull's transaction: records the notes and cards of `shared` (what the server and
// the collection share once the run's session is committed) with their stamps as the server's,
// for the session `sessionKey` that started from `lastKey`. Only the differences are written.
void record(DbService& tx, const SyncMaps& shared, const QString& userId, const QString& sessionKey,
    const std::optional<QString>& lastKey);

// Removes the tables from a copy of the collection file (the one a whole upload sends), their
// freed pages cleared. False (and the reason) when the copy could not be changed.
bool removeFromCopy(const QString& path, QString* error = nullptr);

} // namespace SyncServerRows

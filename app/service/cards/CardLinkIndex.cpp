#include "service/cards/CardLinkIndex.h"

#include "service/cards/CardRenderer.h"
#include "service/collection/DbService.h"

#include <QHash>
#include <atomic>
#include <memory>
#include <sqlite3.h>

namespace {

struct Stamp {
    qint64 noteWrites = -1;
    qint64 dataVersion = -1;
    bool operator==(const Stamp&) const = default;
};

// What the file looked like when the stamp was last found unchanged: the pager's version of
// the main database (moves on every commit, this connection's or another's, once a read has
// seen it) and data_version (moves on commits of other connections).
struct FileVersions {
    unsigned pager = 0;
    qint64 dataVersion = -1;
    bool operator==(const FileVersions&) const = default;
};

struct Gathered {
    Stamp stamp;
    std::optional<FileVersions> seen;
    // Cleared when the connection closes; a connection opened later at the same address finds
    // it cleared and never takes the links of the closed one for its own.
    std::shared_ptr<std::atomic<bool>> open;
    QHash<qint64, QList<qint64>> notesByCard;
};

// Keyed by connection; a connection opened at the address of a closed one is told apart by
// its missing counter.
thread_local QHash<const void*, Gathered> gatheredByConnection;

std::optional<Stamp> readStamp(DbService& db)
{
    try {
        const QList<QVariantMap> rows = db.rawQuery(
            "SELECT n, (SELECT data_version FROM pragma_data_version) AS v FROM temp.brilo_note_writes");
        if (rows.isEmpty())
            return std::nullopt;
        return Stamp { rows.first().value("n").toLongLong(), rows.first().value("v").toLongLong() };
    } catch (const DbError&) {
        return std::nullopt; // no counter on this connection yet
    }
}

// Cheaper than the stamp: one pragma and no table. The pragma comes first, as it starts the read
// that brings the pager up to date with commits of other connections; after a read of rows
// the pager is up to date already, and its version alone tells.
std::optional<FileVersions> readFileVersions(DbService& db, bool rowsJustRead)
{
    try {
        FileVersions versions;
        if (!rowsJustRead) {
            const QList<QVariantMap> rows = db.rawQuery("PRAGMA data_version");
            if (rows.isEmpty())
                return std::nullopt;
            versions.dataVersion = rows.first().value("data_version").toLongLong();
        }
        if (sqlite3_file_control(db.handle(), "main", SQLITE_FCNTL_DATA_VERSION, &versions.pager) != SQLITE_OK)
            return std::nullopt;
        return versions;
    } catch (const DbError&) {
        return std::nullopt;
    }
}

// A function without use on the connection, whose user data SQLite destroys as the connection
// closes (or as it is registered again): the flag it holds then goes false.
std::shared_ptr<std::atomic<bool>> watchConnection(DbService& db)
{
    auto open = std::make_shared<std::atomic<bool>>(true);
    auto* held = new std::shared_ptr<std::atomic<bool>>(open);
    const int rc = sqlite3_create_function_v2(db.handle(), "brilo_link_index_watch", 0, SQLITE_UTF8, held,
        [](sqlite3_context* context, int, sqlite3_value**) { sqlite3_result_null(context); }, nullptr, nullptr,
        [](void* data) {
            auto* flag = static_cast<std::shared_ptr<std::atomic<bool>>*>(data);
            (*flag)->store(false);
            delete flag;
        });
    // On failure SQLite has already destroyed the user data.
    return rc == SQLITE_OK ? open : nullptr;
}

// Temporary objects live as long as the connection (or until the transaction that made them
// rolls back), so a new or reopened connection starts without them.
bool installCounter(DbService& db)
{
    try {
        // All or nothing: a counter without its triggers would never move.
        db.transaction([](DbService& tx) {
            tx.execute("CREATE TEMP TABLE IF NOT EXISTS brilo_note_writes(n INTEGER NOT NULL);"
                       "INSERT INTO temp.brilo_note_writes(n) SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM "
                       "temp.brilo_note_writes);"
                       "CREATE TEMP TRIGGER IF NOT EXISTS brilo_notes_inserted AFTER INSERT ON main.notes"
                       " BEGIN UPDATE brilo_note_writes SET n = n + 1; END;"
                       "CREATE TEMP TRIGGER IF NOT EXISTS brilo_notes_updated AFTER UPDATE ON main.notes"
                       " BEGIN UPDATE brilo_note_writes SET n = n + 1; END;"
                       "CREATE TEMP TRIGGER IF NOT EXISTS brilo_notes_deleted AFTER DELETE ON main.notes"
                       " BEGIN UPDATE brilo_note_writes SET n = n + 1; END;");
        });
        return true;
    } catch (const DbError&) {
        return false;
    }
}

QHash<qint64, QList<qint64>> gather(DbService& db)
{
    // LIKE only narrows the scan; the link pattern decides, as for the note's own links.
    const QList<QVariantMap> notes
        = db.rawQuery("SELECT id, flds FROM notes WHERE flds LIKE '%qv-card%' ORDER BY id");
    QHash<qint64, QList<qint64>> notesByCard;
    for (const QVariantMap& note : notes) {
        const qint64 noteId = note.value("id").toLongLong();
        for (const QString& id : CardRenderer::findCardLinks(note.value("flds").toString())) {
            bool ok = false;
            const qint64 cardId = id.toLongLong(&ok);
            if (!ok)
                continue;
            QList<qint64>& linking = notesByCard[cardId];
            if (linking.isEmpty() || linking.last() != noteId)
                linking.append(noteId);
        }
    }
    return notesByCard;
}

} // namespace

QList<qint64> CardLinkIndex::notesLinkingTo(DbService& db, qint64 cardId, bool rowsJustRead)
{
    const void* connection = db.handle();
    // Nothing committed to the file since the links were last found current, and no write of
    // this connection pending: they are current still.
    const bool settled = !db.inTransaction();
    const std::optional<FileVersions> versions = settled ? readFileVersions(db, rowsJustRead) : std::nullopt;
    const auto known = gatheredByConnection.find(connection);
    auto same = [&](const std::optional<FileVersions>& seen) {
        return seen && versions && seen->pager == versions->pager
            && (rowsJustRead || seen->dataVersion == versions->dataVersion);
    };
    if (known != gatheredByConnection.end() && known->open && known->open->load() && same(known->seen))
        return known->notesByCard.value(cardId);

    std::optional<Stamp> stamp = readStamp(db);
    if (!stamp) {
        // Nothing gathered before can be trusted: the connection is new, or the transaction
        // that made the counter rolled back.
        gatheredByConnection.remove(connection);
        if (installCounter(db))
            stamp = readStamp(db);
    }

    auto cached = gatheredByConnection.find(connection);
    if (stamp && cached != gatheredByConnection.end() && cached->stamp == *stamp) {
        // Commits without note writes (a card studied): the versions are the new normal.
        cached->seen = versions;
        return cached->notesByCard.value(cardId);
    }

    QHash<qint64, QList<qint64>> notesByCard = gather(db);
    const QList<qint64> linking = notesByCard.value(cardId);
    // Inside a transaction the notes may still roll back: use what was read, keep nothing.
    if (stamp && !db.inTransaction())
        gatheredByConnection.insert(connection, { *stamp, versions, watchConnection(db), std::move(notesByCard) });
    else
        gatheredByConnection.remove(connection);
    return linking;
}

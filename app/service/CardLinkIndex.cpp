#include "service/CardLinkIndex.h"

#include "service/CardRenderer.h"

#include <QHash>
#include <sqlite3.h>

namespace {

struct Stamp {
    qint64 noteWrites = -1;
    qint64 dataVersion = -1;
    bool operator==(const Stamp&) const = default;
};

struct Gathered {
    Stamp stamp;
    QHash<qint64, QList<qint64>> notesByCard;
};

thread_local QHash<sqlite3*, Gathered> gatheredByConnection;

bool exec(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Temporary objects live as long as the connection (or until the transaction that made them
// rolls back), so a new or reopened connection starts without them.
bool installCounter(sqlite3* db)
{
    // All or nothing: a counter without its triggers would never move.
    if (!exec(db, "SAVEPOINT brilo_link_counter"))
        return false;
    const bool installed = exec(db,
        "CREATE TEMP TABLE IF NOT EXISTS brilo_note_writes(n INTEGER NOT NULL);"
        "INSERT INTO temp.brilo_note_writes(n) SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM "
        "temp.brilo_note_writes);"
        "CREATE TEMP TRIGGER IF NOT EXISTS brilo_notes_inserted AFTER INSERT ON main.notes"
        " BEGIN UPDATE brilo_note_writes SET n = n + 1; END;"
        "CREATE TEMP TRIGGER IF NOT EXISTS brilo_notes_updated AFTER UPDATE ON main.notes"
        " BEGIN UPDATE brilo_note_writes SET n = n + 1; END;"
        "CREATE TEMP TRIGGER IF NOT EXISTS brilo_notes_deleted AFTER DELETE ON main.notes"
        " BEGIN UPDATE brilo_note_writes SET n = n + 1; END;");
    if (!installed)
        exec(db, "ROLLBACK TO brilo_link_counter");
    exec(db, "RELEASE brilo_link_counter");
    return installed;
}

std::optional<Stamp> readStamp(sqlite3* db)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db,
            "SELECT n, (SELECT data_version FROM pragma_data_version) FROM temp.brilo_note_writes", -1, &stmt,
            nullptr)
        != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return std::nullopt;
    }
    std::optional<Stamp> stamp;
    if (sqlite3_step(stmt) == SQLITE_ROW)
        stamp = Stamp { sqlite3_column_int64(stmt, 0), sqlite3_column_int64(stmt, 1) };
    sqlite3_finalize(stmt);
    return stamp;
}

std::optional<QHash<qint64, QList<qint64>>> gather(sqlite3* db)
{
    sqlite3_stmt* stmt = nullptr;
    // LIKE only narrows the scan; the link pattern decides, as for the note's own links.
    if (sqlite3_prepare_v2(
            db, "SELECT id, flds FROM notes WHERE flds LIKE '%qv-card%' ORDER BY id", -1, &stmt, nullptr)
        != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return std::nullopt;
    }
    QHash<qint64, QList<qint64>> notesByCard;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const qint64 noteId = sqlite3_column_int64(stmt, 0);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        const QString flds = QString::fromUtf8(text, sqlite3_column_bytes(stmt, 1));
        for (const QString& id : CardRenderer::findCardLinks(flds)) {
            bool ok = false;
            const qint64 cardId = id.toLongLong(&ok);
            QList<qint64>& notes = notesByCard[cardId];
            if (ok && (notes.isEmpty() || notes.last() != noteId))
                notes.append(noteId);
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        return std::nullopt;
    return notesByCard;
}

} // namespace

std::optional<QList<qint64>> CardLinkIndex::notesLinkingTo(sqlite3* db, qint64 cardId)
{
    std::optional<Stamp> stamp = readStamp(db);
    if (!stamp) {
        // No counter: a new connection (perhaps at the address of a closed one), or the
        // transaction that made it rolled back. Nothing gathered before can be trusted.
        gatheredByConnection.remove(db);
        if (installCounter(db))
            stamp = readStamp(db);
    }

    auto cached = gatheredByConnection.find(db);
    if (stamp && cached != gatheredByConnection.end() && cached->stamp == *stamp)
        return cached->notesByCard.value(cardId);

    std::optional<QHash<qint64, QList<qint64>>> notesByCard = gather(db);
    if (!notesByCard)
        return std::nullopt;
    const QList<qint64> notes = notesByCard->value(cardId);
    // Inside a transaction the notes may still roll back: use what was read, keep nothing.
    if (stamp && sqlite3_get_autocommit(db))
        gatheredByConnection.insert(db, { *stamp, std::move(*notesByCard) });
    else
        gatheredByConnection.remove(db);
    return notes;
}

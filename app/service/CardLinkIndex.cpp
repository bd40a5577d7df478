#include "service/CardLinkIndex.h"

#include "service/CardRenderer.h"
#include "service/DbService.h"

#include <QHash>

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

QList<qint64> CardLinkIndex::notesLinkingTo(DbService& db, qint64 cardId)
{
    const void* connection = db.handle();
    std::optional<Stamp> stamp = readStamp(db);
    if (!stamp) {
        // Nothing gathered before can be trusted: the connection is new, or the transaction
        // that made the counter rolled back.
        gatheredByConnection.remove(connection);
        if (installCounter(db))
            stamp = readStamp(db);
    }

    auto cached = gatheredByConnection.constFind(connection);
    if (stamp && cached != gatheredByConnection.constEnd() && cached->stamp == *stamp)
        return cached->notesByCard.value(cardId);

    QHash<qint64, QList<qint64>> notesByCard = gather(db);
    const QList<qint64> linking = notesByCard.value(cardId);
    // Inside a transaction the notes may still roll back: use what was read, keep nothing.
    if (stamp && !db.inTransaction())
        gatheredByConnection.insert(connection, { *stamp, std::move(notesByCard) });
    else
        gatheredByConnection.remove(connection);
    return linking;
}

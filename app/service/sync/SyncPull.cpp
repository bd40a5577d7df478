#include "service/sync/SyncPull.h"

#include "common/Log.h"
#include "common/TimeUtil.h"
#include "service/collection/DbService.h"
#include "service/collection/DefaultCollection.h"
#include "service/study/TodayQueues.h"
#include "service/sync/SyncServerRows.h"
#include "service/sync/SyncTables.h"

#include <QSet>
#include <algorithm>
#include <functional>

namespace {

// A part that passed its check, or the reason it did not.
using Checked = ResultOf<bool>;

Checked passed() { return Checked::success(true); }
Checked fail(const QString& reason) { return Checked::error(reason); }

// The member's {"replace", "delete"} object; a missing or null member changes nothing.
Checked memberOf(const OJson& data, const char* name, const OJson** member)
{
    *member = nullptr;
    const auto found = data.find(name);
    if (found == data.end() || found->is_null())
        return passed();
    if (!found->is_object())
        return fail(QStringLiteral("%1 is not an object").arg(name));
    *member = &*found;
    return passed();
}

const OJson* listOf(const OJson& member, const char* name, bool* ok)
{
    *ok = true;
    const auto found = member.find(name);
    if (found == member.end() || found->is_null())
        return nullptr;
    if (!found->is_array()) {
        *ok = false;
        return nullptr;
    }
    return &*found;
}

Checked parseIds(const OJson& member, const QString& table, QList<qint64>* ids)
{
    bool ok = true;
    const OJson* list = listOf(member, "delete", &ok);
    if (!ok)
        return fail(QStringLiteral("%1 delete is not a list").arg(table));
    if (!list)
        return passed();
    for (const OJson& id : *list) {
        if (!id.is_number_integer())
            return fail(QStringLiteral("%1 delete holds a value that is not an id").arg(table));
        ids->append(id.get<qint64>());
    }
    return passed();
}

// Checked rows go to the stage when there is one, else into the list.
Checked parseRows(const OJson& data, const QString& table, SyncPull::Rows* rows, SyncPullStage* stage)
{
    const OJson* member = nullptr;
    if (Checked found = memberOf(data, table.toUtf8().constData(), &member); !found.ok() || !member)
        return found;
    bool ok = true;
    const OJson* list = listOf(*member, "replace", &ok);
    if (!ok)
        return fail(QStringLiteral("%1 replace is not a list").arg(table));
    if (list) {
        QList<const OJson*> staged;
        for (const OJson& array : *list) {
            auto row = SyncTables::decodeRow(table, array);
            if (!row.ok())
                return row.with(false);
            if (stage)
                staged.append(&array);
            else
                rows->replace.append(std::move(row.data));
        }
        if (QString error; stage && !stage->append(table, staged, &error))
            return fail(QStringLiteral("%1 rows not staged: %2").arg(table, error));
    }
    return parseIds(*member, table, &rows->deleted);
}

Checked parseRecords(const OJson& data, const char* name, SyncPull::Records* records)
{
    const OJson* member = nullptr;
    if (Checked found = memberOf(data, name, &member); !found.ok() || !member)
        return found;
    const auto replace = member->find("replace");
    if (replace != member->end() && !replace->is_null()) {
        if (!replace->is_object())
            return fail(QStringLiteral("%1 replace is not an object").arg(name));
        for (const auto& [key, record] : replace->items()) {
            bool numeric = false;
            QString(QString::fromStdString(key)).toLongLong(&numeric);
            if (!numeric || !record.is_object())
                return fail(QStringLiteral("%1 replace holds a bad record").arg(name));
            records->replace.emplace_back(QString::fromStdString(key), record);
        }
    }
    QList<qint64> ids;
    if (Checked parsed = parseIds(*member, name, &ids); !parsed.ok())
        return parsed;
    for (qint64 id : ids)
        records->deleted.append(QString::number(id));
    return passed();
}

Checked parseLastId(const OJson& member, std::optional<qint64>* lastId)
{
    const auto found = member.find("last_id");
    *lastId = std::nullopt;
    if (found == member.end() || found->is_null())
        return passed();
    if (!found->is_number_integer())
        return fail(QStringLiteral("last_id is not an integer"));
    *lastId = found->get<qint64>();
    return passed();
}

void checkCancel(const std::atomic_bool* cancel)
{
    if (cancel && cancel->load())
        throw DbError(QStringLiteral("sync cancelled"));
}

// Pulled rows are written and looked at this many at a time.
constexpr int kRowBatch = 512;
using RowBatch = QList<QVariantMap>;

// The pulled rows of a table in their order, a batch at a time: those kept in memory, then
// those staged on disk.
void eachPulled(const SyncPull::Rows& rows, const SyncPullStage* stage, const QString& table,
    const std::function<void(const RowBatch&)>& each)
{
    for (qsizetype at = 0; at < rows.replace.size(); at += kRowBatch)
        each(rows.replace.mid(at, kRowBatch));
    if (stage)
        stage->forEach(table, kRowBatch, each);
}

void writeRows(DbService& db, const SqlText& table, const SyncPull::Rows& rows, const SyncPullStage* stage,
    StampMap* stamps, const std::atomic_bool* cancel)
{
    int written = 0;
    const int stampColumn = SyncTables::stampColumnOf(table.toString());
    const QString stampName = SyncTables::columnsOf(table.toString()).value(stampColumn);
    for (qint64 id : rows.deleted) {
        if (++written % 256 == 0)
            checkCancel(cancel);
        db.deleteRows(table, "id = ?", { id });
        stamps->remove(QString::number(id));
    }
    eachPulled(rows, stage, table.toString(), [&](const RowBatch& batch) {
        for (const QVariantMap& row : batch) {
            if (++written % 256 == 0)
                checkCancel(cancel);
            db.insert(table, row, DbService::ConflictAlgorithm::Replace);
            stamps->insert(QString::number(row.value("id").toLongLong()), row.value(stampName).toLongLong());
        }
    });
}

// The record object of a collection-row member with the pulled changes laid over it.
OJson mergedRecords(const QString& baseText, const SyncPull::Records& records, StampMap* stamps)
{
    OJson merged = OrderedJson::parseObject(baseText).value_or(OJson::object());
    for (const QString& id : records.deleted) {
        merged.erase(id.toStdString());
        stamps->remove(id);
    }
    for (const auto& [id, record] : records.replace) {
        merged[id.toStdString()] = record;
        const auto mod = record.find("mod");
        stamps->insert(id, mod != record.end() ? OrderedJson::toInt(*mod) : std::nullopt);
    }
    return merged;
}

qint64 highestIdOf(const SyncPull::Rows& rows, const SyncPullStage* stage, const QString& table)
{
    qint64 highest = stage ? stage->highestId(table) : 0;
    for (const QVariantMap& row : rows.replace)
        highest = std::max(highest, row.value("id").toLongLong());
    return highest;
}

// The highest ids the pull brings: a local row that moves takes an id above them.
struct PulledHighest {
    qint64 note = 0;
    qint64 card = 0;
};

// Review-log rows and remarks that followed a card or note to its new id, by their own id: the
// pull may bring them back as this run sent them, under the old id, and they follow it again
// once the pulled rows are written.
struct MovedRows {
    struct Link {
        qint64 from = 0;
        qint64 to = 0;
    };
    QHash<qint64, Link> reviewCards;
    QHash<qint64, Link> remarkCards;
    QHash<qint64, Link> remarkNotes;
    // Cards moved off their id, by the old id: the note, template and stamp they had there, and
    // whether the maps of what this run sent held that id.
    struct Card {
        qint64 nid = 0;
        qint64 ord = 0;
        qint64 mod = 0;
        bool sent = false;
    };
    QHash<qint64, Card> cards;
};

// Moves a local card to a new id, above every pulled one (those rows are written after it),
// with its review log and remarks, and leaves those out of the maps: the next sync sends them
// with the new id, and the old id, when the server had it from this device, as deleted.
void moveLocalCard(DbService& tx, qint64 id, qint64 highestPulled, SyncMaps* maps, MovedRows* moves)
{
    const qint64 moved = tx.newId("cards", std::max(TimeUtil::nowMilliseconds(), highestPulled + 1));
    // The maps still hold what this run sent of the card: the pulled rows come after the moves.
    const bool sent = maps->cards.contains(QString::number(id));
    if (const auto card = tx.queryOne("cards", "id = ?", { id }))
        moves->cards.insert(id,
            { card->value("nid").toLongLong(), card->value("ord").toLongLong(),
                card->value("mod").toLongLong(), sent });
    tx.rawUpdate("UPDATE cards SET id = ? WHERE id = ?", { moved, id });
    tx.rawUpdate("UPDATE revlog SET cid = ? WHERE cid = ?", { moved, id });
    tx.rawUpdate("UPDATE remarks SET cid = ? WHERE cid = ?", { moved, id });
    for (qint64 review : tx.queryIds(SqlStatement("SELECT id FROM revlog WHERE cid = ?").bind(moved))) {
        maps->revlog.remove(QString::number(review));
        moves->reviewCards.insert(review, { id, moved });
    }
    for (qint64 remark : tx.queryIds(SqlStatement("SELECT id FROM remarks WHERE cid = ?").bind(moved))) {
        maps->remarks.remove(QString::number(remark));
        moves->remarkCards.insert(remark, { id, moved });
    }
}

// After the pulled rows are written: a moved review or remark the pull brought back under its
// old card or note follows the new one again, and stays out of the maps.
void followMovedRowsAgain(DbService& tx, const MovedRows& moves, SyncMaps* maps)
{
    for (auto it = moves.reviewCards.cbegin(); it != moves.reviewCards.cend(); ++it) {
        if (tx.rawUpdate("UPDATE revlog SET cid = ? WHERE id = ? AND cid = ?", { it->to, it.key(), it->from }) > 0)
            maps->revlog.remove(QString::number(it.key()));
    }
    for (const auto& [links, column] : { std::pair { &moves.remarkCards, "cid" }, std::pair { &moves.remarkNotes, "nid" } }) {
        const SqlText sql = QLatin1String(column) == QLatin1String("cid")
            ? SqlText("UPDATE remarks SET cid = ? WHERE id = ? AND cid = ?")
            : SqlText("UPDATE remarks SET nid = ? WHERE id = ? AND nid = ?");
        for (auto it = links->cbegin(); it != links->cend(); ++it) {
            if (tx.rawUpdate(sql, { it->to, it.key(), it->from }) > 0)
                maps->remarks.remove(QString::number(it.key()));
        }
    }
}

// One column of the local rows that share an id with a pulled row, by id, in one statement:
// collisions are rare, so only those few rows are looked at further.
QHash<qint64, QVariant> localColumnOf(DbService& tx, const SqlText& sql, const RowBatch& pulled)
{
    QList<qint64> ids;
    ids.reserve(pulled.size());
    for (const QVariantMap& row : pulled)
        ids.append(row.value("id").toLongLong());
    QHash<qint64, QVariant> local;
    for (const QVariantMap& row : tx.rawQuery(sql, { TodayQueues::idsJson(ids) }))
        local.insert(row.value("id").toLongLong(), row.value("value"));
    return local;
}

// Moves a local note to a new id above every pulled one, with its cards (each to a new id as
// well, so that no card ever changes its note under the same id, which another device would
// take for a card of its own) and remarks, and leaves them out of the maps.
void moveLocalNote(DbService& tx, qint64 id, const PulledHighest& highest, SyncMaps* maps, MovedRows* moves)
{
    const qint64 moved = tx.newId("notes", std::max(TimeUtil::nowMilliseconds(), highest.note + 1));
    tx.rawUpdate("UPDATE notes SET id = ? WHERE id = ?", { moved, id });
    for (qint64 card : tx.queryIds(SqlStatement("SELECT id FROM cards WHERE nid = ?").bind(id)))
        moveLocalCard(tx, card, highest.card, maps, moves);
    tx.rawUpdate("UPDATE cards SET nid = ? WHERE nid = ?", { moved, id });
    tx.rawUpdate("UPDATE remarks SET nid = ? WHERE nid = ?", { moved, id });
    for (qint64 remark : tx.queryIds(SqlStatement("SELECT id FROM remarks WHERE nid = ?").bind(moved))) {
        maps->remarks.remove(QString::number(remark));
        moves->remarkNotes.insert(remark, { id, moved });
    }
}

// Ids are epoch milliseconds, so two devices can make different notes with one id (a bulk
// import takes the next N milliseconds). A pulled note with a local note's id but another guid
// is another note: the local one moves to a new id, and so do its cards.
void keepLocalNotesOfSharedIds(
    DbService& tx, const RowBatch& notes, const PulledHighest& highest, SyncMaps* maps, MovedRows* moves)
{
    const QHash<qint64, QVariant> localGuids = localColumnOf(
        tx, SqlText("SELECT id, guid AS value FROM notes WHERE id IN (SELECT value FROM json_each(?))"), notes);
    for (const QVariantMap& row : notes) {
        const qint64 id = row.value("id").toLongLong();
        const auto local = localGuids.find(id);
        if (local != localGuids.end() && local->toString() != row.value("guid").toString())
            moveLocalNote(tx, id, highest, maps, moves);
    }
}

// The same for cards of notes that did not collide: a pulled card with a local card's id but
// another note is another card.
void keepLocalCardsOfSharedIds(DbService& tx, const RowBatch& cards, qint64 highestCard, SyncMaps* maps, MovedRows* moves)
{
    const QHash<qint64, QVariant> localNotes = localColumnOf(
        tx, SqlText("SELECT id, nid AS value FROM cards WHERE id IN (SELECT value FROM json_each(?))"), cards);
    for (const QVariantMap& row : cards) {
        const qint64 id = row.value("id").toLongLong();
        const auto local = localNotes.find(id);
        if (local != localNotes.end() && local->toLongLong() != row.value("nid").toLongLong())
            moveLocalCard(tx, id, highestCard, maps, moves);
    }
}

QList<qint64> sortedIds(const QSet<qint64>& ids)
{
    QList<qint64> sorted(ids.cbegin(), ids.cend());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// Before the pulled rows are written: local notes and cards that share an id with another
// device's pulled or deleted row move to new ids, so that they are kept and go up next time.
void keepLocalRowsOfSharedIds(DbService& tx, const SyncPull& pull, bool serverRowsKnown, SyncMaps* maps,
    MovedRows* moves, const std::atomic_bool* cancel)
{
    const SyncPullStage* stage = pull.stage.get();
    const PulledHighest highest { highestIdOf(pull.notes, stage, "notes"), highestIdOf(pull.cards, stage, "cards") };
    // A deleted id the pull also brings again is handled as a pulled row.
    QSet<qint64> ownNotes
        = serverRowsKnown ? SyncServerRows::notHeldAmong(tx, "notes", pull.notes.deleted) : QSet<qint64>();
    eachPulled(pull.notes, stage, "notes", [&](const RowBatch& batch) {
        for (const QVariantMap& row : batch)
            ownNotes.remove(row.value("id").toLongLong());
        keepLocalNotesOfSharedIds(tx, batch, highest, maps, moves);
        checkCancel(cancel);
    });
    for (qint64 note : sortedIds(ownNotes))
        moveLocalNote(tx, note, highest, maps, moves);
    // Read after the notes moved: their cards have new ids by now.
    QSet<qint64> ownCards
        = serverRowsKnown ? SyncServerRows::notHeldAmong(tx, "cards", pull.cards.deleted) : QSet<qint64>();
    eachPulled(pull.cards, stage, "cards", [&](const RowBatch& batch) {
        for (const QVariantMap& row : batch)
            ownCards.remove(row.value("id").toLongLong());
        keepLocalCardsOfSharedIds(tx, batch, highest.card, maps, moves);
        checkCancel(cancel);
    });
    for (qint64 card : sortedIds(ownCards))
        moveLocalCard(tx, card, highest.card, maps, moves);
    if (!ownNotes.isEmpty() || !ownCards.isEmpty())
        applog::i(QStringLiteral("sync: %1 notes and %2 cards of this device's own kept under new ids: the pull "
                                 "deleted another device's rows of their ids")
                      .arg(ownNotes.size())
                      .arg(ownCards.size()));
}

// The default deck written again when a pull (or this device) deleted it: the deck cards go to
// when theirs is gone. It counts as new, so it goes up at the next sync.
void restoreDefaultDeck(DbService& tx, OJson* decks, OJson* dconf)
{
    OJson deck = DefaultCollection::deck();
    deck["mod"] = TimeUtil::nowSecond();
    if (!dconf->contains("1")) {
        // Its options group: the first one there is, or the default group made again.
        const auto group = std::find_if(dconf->begin(), dconf->end(), [](const OJson& g) { return g.is_object(); });
        if (group != dconf->end() && group->contains("id"))
            deck["conf"] = (*group)["id"];
        else
            (*dconf)["1"] = DefaultCollection::deckConf();
    }
    (*decks)["1"] = deck;
    tx.update("col",
        { { "mod", TimeUtil::nowMilliseconds() }, { "decks", OrderedJson::dump(*decks) },
            { "dconf", OrderedJson::dump(*dconf) } },
        "id = ?", { 1 });
}

// The cards whose deck is not among `decks` (the collection's decks by id).
QList<qint64> cardsWithoutDeck(DbService& tx, const OJson& decks)
{
    return tx.queryIds(
        SqlStatement("SELECT id FROM cards WHERE did NOT IN (SELECT CAST(key AS INTEGER) FROM json_each(?))")
            .bind(OrderedJson::dump(decks)));
}

// Cards whose deck is gone (another device deleted it while this one added cards to it) go to
// the default deck, as a collection check would put them, made again when it is gone too; they
// go up at the next sync.
void moveCardsOfMissingDecks(DbService& tx, OJson* decks, OJson* dconf, SyncMaps* maps)
{
    const QList<qint64> homeless = cardsWithoutDeck(tx, *decks);
    if (homeless.isEmpty())
        return;
    if (!decks->contains("1"))
        restoreDefaultDeck(tx, decks, dconf);
    for (qint64 card : homeless) {
        tx.update("cards", { { "did", 1 }, { "mod", TimeUtil::nowSecond() } }, "id = ?", { card });
        maps->cards.remove(QString::number(card));
    }
}

// Cards without their note and notes without their note type: what a collection must never
// hold. Ids, so that what was amiss before a pull can be told from what the pull brought.
struct Orphans {
    QSet<qint64> cards;
    QSet<qint64> notes;
};

Orphans orphansOf(DbService& tx, const QString& modelsText)
{
    Orphans found;
    for (qint64 card : tx.queryIds(
             SqlStatement("SELECT id FROM cards WHERE NOT EXISTS (SELECT 1 FROM notes WHERE notes.id = cards.nid)")))
        found.cards.insert(card);
    // Text that is no JSON object holds no note types: every note is then without its type.
    const QString models = OrderedJson::parseObject(modelsText) ? modelsText : QStringLiteral("{}");
    for (qint64 note : tx.queryIds(
             SqlStatement("SELECT id FROM notes WHERE mid NOT IN (SELECT CAST(key AS INTEGER) FROM json_each(?))")
                 .bind(models)))
        found.notes.insert(note);
    return found;
}

// Outside a download, cards the pull left without their note: another device deleted the note
// (and its cards) while this one changed a card of it, or a server kept such a card. The
// note's deletion wins: the cards go with their review log and remarks, and stay in the maps,
// so that their deletion goes up at the next sync instead of every later pull being refused.
void dropCardsWithoutNote(DbService& tx, const QSet<qint64>& cards)
{
    if (cards.isEmpty())
        return;
    QList<qint64> ids(cards.cbegin(), cards.cend());
    std::sort(ids.begin(), ids.end());
    applog::i(QStringLiteral("sync: %1 cards the pull left without their note dropped").arg(ids.size()));
    const QString json = TodayQueues::idsJson(ids);
    tx.deleteRows("cards", "id IN (SELECT value FROM json_each(?))", { json });
    tx.deleteRows("revlog", "cid IN (SELECT value FROM json_each(?))", { json });
    tx.deleteRows("remarks", "cid IN (SELECT value FROM json_each(?))", { json });
}

// After the pulled rows are written: a card this session sent and then moved with its note that
// the pull brought back as it was sent, under its old id and note (a server that answers a pull
// with the session's own rows), would leave that note, now another device's, with a second
// card of one template. It is this device's card: dropped here, it stays in the maps, so that
// its deletion goes up next time. (Another device's card of that id and note is newer than the
// one sent, or the server would have taken the one sent.)
void dropMovedCardsThatCameBack(
    DbService& tx, const MovedRows& moves, const std::optional<std::vector<qint64>>& sentCards)
{
    QList<qint64> back;
    for (auto it = moves.cards.cbegin(); it != moves.cards.cend(); ++it) {
        const bool sentNow = it->sent
            && (!sentCards || std::binary_search(sentCards->cbegin(), sentCards->cend(), it.key()));
        if (!sentNow)
            continue;
        const auto pulled = tx.queryOne("cards", "id = ?", { it.key() });
        if (pulled && pulled->value("nid").toLongLong() == it->nid
            && pulled->value("ord").toLongLong() == it->ord && pulled->value("mod").toLongLong() == it->mod)
            back.append(it.key());
    }
    if (back.isEmpty())
        return;
    std::sort(back.begin(), back.end());
    applog::i(
        QStringLiteral("sync: %1 cards this session sent and moved came back in its pull: dropped, their "
                       "deletion goes up")
            .arg(back.size()));
    const QString json = TodayQueues::idsJson(back);
    tx.deleteRows("cards", "id IN (SELECT value FROM json_each(?))", { json });
    tx.deleteRows("revlog", "cid IN (SELECT value FROM json_each(?))", { json });
    tx.deleteRows("remarks", "cid IN (SELECT value FROM json_each(?))", { json });
}

// Without a trusted record of the server's rows, a pulled deletion applies to the local row of
// its id (it may be a row of this device's own that shares the id): said in the log.
void logDeletionsOfUnknownRows(DbService& tx, const SyncPull& pull)
{
    const auto present = [&](const SqlText& sql, const QList<qint64>& ids) {
        return ids.isEmpty() ? 0 : tx.queryIds(SqlStatement(sql).bind(TodayQueues::idsJson(ids))).size();
    };
    const qsizetype notes
        = present("SELECT id FROM notes WHERE id IN (SELECT value FROM json_each(?))", pull.notes.deleted);
    const qsizetype cards
        = present("SELECT id FROM cards WHERE id IN (SELECT value FROM json_each(?))", pull.cards.deleted);
    if (notes > 0 || cards > 0)
        applog::i(QStringLiteral("sync: which rows the server has from this device is not known: the pull's "
                                 "deletions of %1 notes and %2 cards apply to the rows of their ids here")
                      .arg(notes)
                      .arg(cards));
}

// Rows read as a stream are staged this many at a time.
constexpr std::size_t kStreamBatch = 512;

} // namespace

void SyncPull::StreamedRows::add(const QString& table, const OJson& row)
{
    if (!m_failure.isEmpty())
        return;
    auto decoded = SyncTables::decodeRow(table, row);
    if (!decoded.ok()) {
        m_failure = decoded.message;
        return;
    }
    if (!m_stage) {
        m_kept[table].append(std::move(decoded.data));
        return;
    }
    std::vector<OJson>& pending = m_pending[table];
    pending.push_back(row);
    if (pending.size() >= kStreamBatch)
        flush(table);
}

bool SyncPull::StreamedRows::flush(const QString& table)
{
    std::vector<OJson>& pending = m_pending[table];
    if (pending.empty() || !m_failure.isEmpty())
        return m_failure.isEmpty();
    QList<const OJson*> rows;
    rows.reserve(qsizetype(pending.size()));
    for (const OJson& row : pending)
        rows.append(&row);
    if (QString error; !m_stage->append(table, rows, &error))
        m_failure = QStringLiteral("%1 rows not staged: %2").arg(table, error);
    pending.clear();
    return m_failure.isEmpty();
}

ResultOf<bool> SyncPull::StreamedRows::finish()
{
    for (auto& [table, pending] : m_pending)
        flush(table);
    return m_failure.isEmpty() ? passed() : fail(m_failure);
}

std::vector<SyncReplyFile::Streamed> SyncPull::firstReplyRows()
{
    std::vector<SyncReplyFile::Streamed> lists;
    for (const char* table : { "cards", "notes", "remarks", "revlog" })
        lists.push_back({ { "data", table, "replace" }, QString::fromLatin1(table) });
    return lists;
}

std::vector<SyncReplyFile::Streamed> SyncPull::notesPageRows()
{
    return { { { "data", "replace" }, QStringLiteral("notes") } };
}

SyncPull::Incomplete::Incomplete(qsizetype cards, qsizetype notes, qsizetype cardsWithoutDeck)
    : DbError(QStringLiteral("the pulled data leaves %1 cards without their note, %2 notes without their "
                             "note type and %3 cards without their deck")
                  .arg(cards)
                  .arg(notes)
                  .arg(cardsWithoutDeck))
{
}

ResultOf<SyncPull> SyncPull::parseFirst(
    const OJson& data, std::shared_ptr<SyncPullStage> stage, StreamedRows* streamed)
{
    using Parsed = ResultOf<SyncPull>;
    if (streamed) {
        if (Checked finished = streamed->finish(); !finished.ok())
            return finished.with(SyncPull());
    }
    if (!data.is_object())
        return Parsed::error(QStringLiteral("pull data is not an object"));
    SyncPull pull;
    pull.stage = std::move(stage);
    const OJson* col = nullptr;
    if (Checked found = memberOf(data, "col", &col); !found.ok())
        return found.with(SyncPull());
    if (col) {
        const auto replace = col->find("replace");
        if (replace != col->end() && !replace->is_null()) {
            auto decoded = SyncTables::decodeCol(*replace);
            if (!decoded.ok())
                return decoded.with(SyncPull());
            pull.col = std::move(decoded.data);
        }
    }
    for (const auto& [name, records] : { std::pair { "decks", &pull.decks }, std::pair { "models", &pull.models },
             std::pair { "dconf", &pull.dconf } }) {
        if (Checked parsed = parseRecords(data, name, records); !parsed.ok())
            return parsed.with(SyncPull());
    }
    for (const auto& [table, rows] : { std::pair { "cards", &pull.cards }, std::pair { "notes", &pull.notes },
             std::pair { "remarks", &pull.remarks }, std::pair { "revlog", &pull.revlog } }) {
        if (Checked parsed = parseRows(data, table, rows, pull.stage.get()); !parsed.ok())
            return parsed.with(SyncPull());
        if (streamed)
            rows->replace = streamed->takeKept(QString::fromLatin1(table)) + rows->replace;
    }
    const OJson* notes = nullptr;
    memberOf(data, "notes", &notes);
    if (notes) {
        if (Checked parsed = parseLastId(*notes, &pull.lastId); !parsed.ok())
            return parsed.with(SyncPull());
    }
    if (pull.lastId && *pull.lastId <= 0)
        return Parsed::error(QStringLiteral("last_id %1 does not move forward").arg(*pull.lastId));
    return Parsed::success(std::move(pull));
}

ResultOf<SyncPull::NotesPage> SyncPull::parseNotesPage(
    const OJson& data, SyncPullStage* stage, StreamedRows* streamed)
{
    using Parsed = ResultOf<NotesPage>;
    if (streamed) {
        if (Checked finished = streamed->finish(); !finished.ok())
            return finished.with(NotesPage());
    }
    if (!data.is_object())
        return Parsed::error(QStringLiteral("notes page is not an object"));
    bool ok = true;
    const OJson* list = listOf(data, "replace", &ok);
    if (!ok)
        return Parsed::error(QStringLiteral("notes page replace is not a list"));
    NotesPage page;
    if (list) {
        QList<const OJson*> staged;
        for (const OJson& array : *list) {
            auto row = SyncTables::decodeRow("notes", array);
            if (!row.ok())
                return row.with(NotesPage());
            if (stage)
                staged.append(&array);
            else
                page.rows.append(std::move(row.data));
        }
        if (QString error; stage && !stage->append("notes", staged, &error))
            return Parsed::error(QStringLiteral("notes rows not staged: %1").arg(error));
    }
    if (streamed)
        page.rows = streamed->takeKept(QStringLiteral("notes")) + page.rows;
    if (Checked parsed = parseLastId(data, &page.lastId); !parsed.ok())
        return parsed.with(NotesPage());
    return Parsed::success(std::move(page));
}

ResultOf<bool> SyncPull::addNotesPage(NotesPage page)
{
    // A server that hands back the same position would keep the run asking for ever.
    if (page.lastId && lastId && *page.lastId <= *lastId)
        return fail(QStringLiteral("last_id %1 does not move past %2").arg(*page.lastId).arg(*lastId));
    notes.replace += page.rows;
    lastId = page.lastId;
    return passed();
}

ResultOf<bool> SyncPull::addNotesPage(const OJson& data)
{
    auto page = parseNotesPage(data);
    return page.ok() ? addNotesPage(std::move(page.data)) : page.with(false);
}

SyncMaps SyncPull::apply(DbService& db, bool download, SyncMaps sent, QVariantMap* colRow,
    const std::atomic_bool* cancel, const Session* session) const
{
    // Taken over rather than copied: on a large collection the maps are the run's largest part.
    SyncMaps maps = download ? SyncMaps() : std::move(sent);
    sent = SyncMaps();
    db.transaction([&](DbService& tx) {
        // A download starts from nothing, so all it leaves must be whole; otherwise only what
        // this pull brings is its to answer for.
        const Orphans before = download
            ? Orphans()
            : orphansOf(tx, tx.queryOne("col", "id = 1").value_or(QVariantMap()).value("models").toString());
        if (col) {
            QVariantMap values = *col;
            values["mod"] = TimeUtil::nowMilliseconds();
            tx.update("col", values, "id = ?", { 1 });
        }
        const auto row = tx.queryOne("col", "id = 1");
        if (!row)
            throw DbError(QStringLiteral("the collection row is missing"));
        // Records that came inside the collection row replace what this run sent of them.
        for (const auto& [member, stamps] : { std::pair { "decks", &maps.decks },
                 std::pair { "models", &maps.models }, std::pair { "dconf", &maps.dconf } }) {
            if (col && col->contains(member))
                *stamps = SyncMaps::recordStamps(col->value(member).toString());
        }
        const auto base = [&](const char* member) {
            return download && !(col && col->contains(member)) ? QStringLiteral("{}")
                                                               : row->value(member).toString();
        };
        OJson decksNow = mergedRecords(base("decks"), decks, &maps.decks);
        const OJson modelsNow = mergedRecords(base("models"), models, &maps.models);
        OJson dconfNow = mergedRecords(base("dconf"), dconf, &maps.dconf);
        if (decksNow.empty() || modelsNow.empty())
            throw DbError(QStringLiteral("the synced collection would have no decks or no note types"));
        tx.update("col",
            { { "mod", TimeUtil::nowMilliseconds() }, { "decks", OrderedJson::dump(decksNow) },
                { "models", OrderedJson::dump(modelsNow) }, { "dconf", OrderedJson::dump(dconfNow) } },
            "id = ?", { 1 });

        if (download) {
            for (const SqlText& table :
                { SqlText("cards"), SqlText("notes"), SqlText("revlog"), SqlText("remarks") })
                tx.deleteRows(table);
        }
        MovedRows moved;
        if (!download) {
            const bool known = session && SyncServerRows::known(tx, session->userId, session->lastKey);
            if (!known)
                logDeletionsOfUnknownRows(tx, *this);
            keepLocalRowsOfSharedIds(tx, *this, known, &maps, &moved, cancel);
            checkCancel(cancel);
        }
        writeRows(tx, "cards", cards, stage.get(), &maps.cards, cancel);
        writeRows(tx, "notes", notes, stage.get(), &maps.notes, cancel);
        writeRows(tx, "remarks", remarks, stage.get(), &maps.remarks, cancel);
        writeRows(tx, "revlog", revlog, stage.get(), &maps.revlog, cancel);
        followMovedRowsAgain(tx, moved, &maps);
        if (session)
            dropMovedCardsThatCameBack(tx, moved, session->sentCards);
        checkCancel(cancel);
        const Orphans after = orphansOf(tx, OrderedJson::dump(modelsNow));
        const QSet<qint64> cardsLeft = after.cards - before.cards;
        if (!download)
            dropCardsWithoutNote(tx, cardsLeft);
        moveCardsOfMissingDecks(tx, &decksNow, &dconfNow, &maps);
        const qsizetype notesLeft = (after.notes - before.notes).size();
        const qsizetype withoutDeck = cardsWithoutDeck(tx, decksNow).size();
        if ((download && !cardsLeft.isEmpty()) || notesLeft > 0 || withoutDeck > 0)
            throw Incomplete(download ? cardsLeft.size() : 0, notesLeft, withoutDeck);
        if (session)
            SyncServerRows::record(tx, maps, session->userId, session->key, session->lastKey);
        if (colRow)
            *colRow = tx.queryOne("col", "id = 1").value_or(QVariantMap());
    });
    return maps;
}

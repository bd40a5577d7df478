/*
 * Carries out batch changes to selected cards on one DbService connection. Each public change
 * refuses an empty selection up front, then hands its SQL to guarded, which runs it as one
 * Operation transaction and turns a storage failure into a result. Ids are passed as a single JSON
 * array bound to one parameter and expanded by json_each, so the statement text is the same for
 * any selection size. Deck and note-type existence is checked inside the same transaction as the
 * write.
 */
#include "service/cards/CardBatchOps.h"

#include "common/Log.h"
#include "common/OrderedJson.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "service/collection/DbService.h"
#include "service/collection/Operation.h"
#include "service/study/TodayQueues.h"

#include <functional>

namespace {

// This is the shared refusal for an empty selection, returned before any transaction is opened.
template <typename T> ResultOf<T> emptySelection()
{
    return ResultOf<T>::error(CardBatchOps::emptySelectionText(), ErrorKind::Invalid);
}

// Runs one operation in one transaction and turns a storage failure into its result.
template <typename T> ResultOf<T> guarded(DbService& db, const char* what, const std::function<T(DbService&)>& change)
{
    return Operation::run<T>(db, { what, "数据出错" }, change);
}

// Whether the member of col (a JSON object keyed by id) has an entry with this id.
bool colHasEntry(DbService& tx, const SqlText& member, qint64 id)
{
    // col keeps its entries in a single row with id 1, and a missing row or a member whose text is
    // not a JSON object counts as no entry. Keys are the id as decimal text: id 1700000000 is
    // looked up as "1700000000".
    const std::optional<QVariantMap> row = tx.queryOne("col", "id = 1", {}, { member });
    if (!row)
        return false;
    const std::optional<OJson> entries = OrderedJson::parseObject(row->value(member.toString()).toString());
    return entries && entries->contains(std::to_string(id));
}

// One bound JSON array is used instead of a placeholder per id.
constexpr char kInIds[] = "id IN (SELECT value FROM json_each(?))";

}

CardBatchOps::CardBatchOps(DbService& db)
    : m_db(&db)
{
}

DbService& CardBatchOps::db() const { return *m_db; }

std::optional<qint64> CardBatchOps::noteTypeOf(qint64 cardId)
{
    // A DbError is logged and turned into nullopt, the same answer as a missing card or note.
    try {
        const QList<QVariantMap> rows = db().rawQuery(
            "SELECT notes.mid AS mid FROM cards JOIN notes ON notes.id = cards.nid WHERE cards.id = ?", { cardId });
        if (!rows.isEmpty())
            return rows.first().value("mid").toLongLong();
    } catch (const DbError& error) {
        applog::e(QStringLiteral("note type of card %1: %2").arg(cardId).arg(error.message()));
    }
    return std::nullopt;
}

QString CardBatchOps::emptySelectionText() { return changeLangeString(QStringLiteral("请选择要操作的卡片")); }

ResultOf<int> CardBatchOps::setCardsNew(const Ids& ids)
{
    if (ids.isEmpty())
        return emptySelection<int>();
    return guarded<int>(db(), "set new", [&](DbService& tx) {
        return tx.update("cards",
            { { "type", 0 }, { "queue", 0 }, { "factor", 0 }, { "ivl", 0 }, { "due", 0 }, { "odue", 0 },
                { "lapses", 0 }, { "reps", 0 }, { "mod", TimeUtil::nowSecond() } },
            kInIds, { TodayQueues::idsJson(ids) });
    });
}

ResultOf<int> CardBatchOps::unsuspendCards(const Ids& ids)
{
    if (ids.isEmpty())
        return emptySelection<int>();
    return guarded<int>(db(), "unsuspend", [&](DbService& tx) {
        // A suspended card of type 3 gets queue 1, and one of type 2 gets queue 2. The queue = -1
        // condition leaves cards that were not suspended, and their mod, unchanged, so the count
        // covers only cards that were suspended before.
        return tx.rawUpdate("UPDATE cards SET queue = (CASE type WHEN 3 THEN 1 ELSE type END), mod = ? "
                            "WHERE queue = -1 AND id IN (SELECT value FROM json_each(?))",
            { TimeUtil::nowSecond(), TodayQueues::idsJson(ids) });
    });
}

ResultOf<int> CardBatchOps::suspendCards(const Ids& ids)
{
    if (ids.isEmpty())
        return emptySelection<int>();
    return guarded<int>(db(), "suspend", [&](DbService& tx) {
        return tx.update("cards", { { "queue", -1 }, { "mod", TimeUtil::nowSecond() } }, kInIds,
            { TodayQueues::idsJson(ids) });
    });
}

ResultOf<int> CardBatchOps::deleteCards(const Ids& ids)
{
    if (ids.isEmpty())
        return emptySelection<int>();
    return guarded<int>(db(), "delete", [&](DbService& tx) {
        // The JSON text is built once and reused by every statement below.
        const QString json = TodayQueues::idsJson(ids);
        // The notes are read while their cards still exist.
        const QList<QVariantMap> notes = tx.rawQuery(
            "SELECT DISTINCT nid FROM cards WHERE id IN (SELECT value FROM json_each(?))", { json });
        // The count returned covers cards rows only; the revlog, remarks and notes deletions are
        // not added to it.
        const int deleted = tx.deleteRows("cards", kInIds, { json });
        tx.deleteRows("revlog", "cid IN (SELECT value FROM json_each(?))", { json });
        QList<qint64> noteIds;
        for (const QVariantMap& row : notes)
            noteIds << row.value("nid").toLongLong();
        // A note that keeps another card keeps living; no card is ever left without its note.
        const QString noteJson = TodayQueues::idsJson(noteIds);
        // Remarks are deleted before notes, in both cases only for notes this selection touched
        // that now have no card.
        tx.rawDelete("DELETE FROM remarks WHERE nid IN (SELECT value FROM json_each(?)) "
                     "AND nid NOT IN (SELECT nid FROM cards)",
            { noteJson });
        tx.rawDelete("DELETE FROM notes WHERE id IN (SELECT value FROM json_each(?)) "
                     "AND id NOT IN (SELECT nid FROM cards)",
            { noteJson });
        return deleted;
    });
}

ResultOf<CardBatchOps::Ids> CardBatchOps::copyCards(const Ids& ids)
{
    if (ids.isEmpty())
        return emptySelection<Ids>();
    return guarded<Ids>(db(), "copy", [&](DbService& tx) {
        Ids copies;
        const qint64 now = TimeUtil::nowSecond();
        // One guid per selected id is fetched up front. Ids skipped below leave their guid unused,
        // so nextGuid never passes the end of the list.
        const QStringList guids = tx.newGuids(int(ids.size()));
        qsizetype nextGuid = 0;
        for (qint64 id : ids) {
            const std::optional<QVariantMap> card = tx.queryOne("cards", "id = ?", { id });
            if (!card)
                continue;
            const std::optional<QVariantMap> note = tx.queryOne("notes", "id = ?", { card->value("nid") });
            if (!note)
                continue;
            // The copy's note takes the fields, sort field and note type, but gets empty tags and
            // csum 0. The copied card keeps its deck and ord and starts as a new card with no
            // history.
            const qint64 noteId = tx.newId("notes");
            tx.insert("notes",
                { { "id", noteId }, { "guid", guids.at(nextGuid++) }, { "mid", note->value("mid") }, { "mod", now },
                    { "usn", 0 }, { "tags", "" }, { "flds", note->value("flds") }, { "sfld", note->value("sfld") },
                    { "csum", 0 }, { "flags", 0 }, { "data", "" } });
            const qint64 cardId = tx.newId("cards");
            tx.insert("cards",
                { { "id", cardId }, { "nid", noteId }, { "did", card->value("did") }, { "ord", card->value("ord") },
                    { "mod", now }, { "usn", 0 }, { "type", 0 }, { "queue", 0 }, { "due", 0 }, { "ivl", 0 },
                    { "factor", 0 }, { "reps", 0 }, { "lapses", 0 }, { "left", 0 }, { "odue", 0 }, { "odid", 0 },
                    { "flags", 0 }, { "data", "" } });
            copies << cardId;
        }
        return copies;
    });
}

ResultOf<int> CardBatchOps::changeCardsModel(const Ids& ids, qint64 mid)
{
    if (ids.isEmpty())
        return emptySelection<int>();
    std::optional<ResultOf<int>> refused;
    // A refusal is raised from inside the transaction by recording it and returning 0, so the
    // transaction completes with nothing written. The recorded error then replaces the result.
    ResultOf<int> result = guarded<int>(db(), "change note type", [&](DbService& tx) {
        if (!colHasEntry(tx, "models", mid)) {
            refused = ResultOf<int>::error(changeLangeString(QStringLiteral("模板不存在")), ErrorKind::NotFound);
            return 0;
        }
        // The count is of notes: three selected cards of one note change one row.
        return tx.update("notes", { { "mid", mid }, { "mod", TimeUtil::nowSecond() } },
            "id IN (SELECT nid FROM cards WHERE id IN (SELECT value FROM json_each(?)))", { TodayQueues::idsJson(ids) });
    });
    return refused ? *refused : result;
}

ResultOf<int> CardBatchOps::moveCards(const Ids& ids, qint64 did)
{
    if (ids.isEmpty())
        return emptySelection<int>();
    std::optional<ResultOf<int>> refused;
    // This uses the same refusal pattern as changeCardsModel, checked against the decks entry.
    ResultOf<int> result = guarded<int>(db(), "move", [&](DbService& tx) {
        if (!colHasEntry(tx, "decks", did)) {
            refused = ResultOf<int>::error(changeLangeString(QStringLiteral("记忆库不存在")), ErrorKind::NotFound);
            return 0;
        }
        return tx.update("cards", { { "did", did }, { "mod", TimeUtil::nowSecond() } }, kInIds,
            { TodayQueues::idsJson(ids) });
    });
    return refused ? *refused : result;
}

ResultOf<int> CardBatchOps::flagCards(const Ids& ids, int flag)
{
    if (ids.isEmpty())
        return emptySelection<int>();
    // Out-of-range flags such as 5 or -1 are refused before any transaction is opened.
    if (flag < 0 || flag > 4)
        return ResultOf<int>::error(changeLangeString(QStringLiteral("数据出错")), ErrorKind::Invalid);
    return guarded<int>(db(), "flag", [&](DbService& tx) {
        return tx.update("cards", { { "flags", flag }, { "mod", TimeUtil::nowSecond() } }, kInIds,
            { TodayQueues::idsJson(ids) });
    });
}

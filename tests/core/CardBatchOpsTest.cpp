/*
 * Tests the batch card operations against a real collection. Each test builds one note with two
 * cards, A and B. It runs one operation through a fresh CardBatchOps over the app's database, then
 * reads rows back to see what changed and what stayed. Results arrive as ResultOf values, and the
 * tests check ok(), data, kind and shownMessage(). snapshot() joins every row of cards, notes,
 * revlog and remarks into one text, so a refused or failed call can be shown to have written
 * nothing. The last test drives CardSelection on its own, with no database.
 */
#include "CollectionFixture.h"
#include "service/collection/CollectionChanges.h"

#include "common/Translations.h"
#include "service/cards/CardBatchOps.h"
#include "service/cards/CardService.h"
#include "service/cards/CardSelection.h"
#include "service/collection/DbService.h"

#include <functional>

namespace card_batch_ops_test {

namespace {

// These are note type ids used as the source and target of a note type change. The change test
// expects success in both directions, so both types must exist in the opened collection.
constexpr qint64 kQuestionAnswer = 1000000000000LL; // two fields
constexpr qint64 kChoice = 1000000000001LL; // four fields

// A note with two cards, A and B; the operations act on A alone.
class CardBatchOpsTest : public CollectionTest {
protected:
    // Cards and notes are emptied first, so any count by note id or card id sees only A and B.
    void SetUp() override
    {
        CollectionTest::SetUp();
        openCollection();
        db().deleteRows("cards");
        db().deleteRows("notes");
        a = addCard(1, 2, 2, 300, 30);
        // A's note id is read back from its row so that B can be added to the same note.
        noteId = row(a).value("nid").toLongLong();
        b = addCardOfNote(noteId, 1, 2, 2, 310, 40);
        // B gets ord 1 so the two cards differ in ord, which the copy test expects to be kept.
        db().update("cards", { { "ord", 1 } }, "id = ?", { b });
        // The empty where clause updates every card, so A and B both get reps 7, lapses 2, odue 5
        // and flag 1.
        db().update("cards", { { "reps", 7 }, { "lapses", 2 }, { "odue", 5 }, { "flags", 1 } }, "", {});
        db().update("notes", { { "tags", "marked::verb" } }, "id = ?", { noteId });
        addRevlog(a);
        addRevlog(b);
        // This remarks row belongs to A but carries the note id; the delete tests count it by nid.
        db().insert("remarks",
            { { "id", a }, { "cid", a }, { "nid", noteId }, { "marks", "mine" }, { "voices", "" }, { "data", "" },
                { "mod", 0 } });
        // The clock moves an hour ahead before any operation runs; after this point the tests
        // expect a written mod to equal now() / 1000.
        setNow(now() + 3600 * 1000);
    }

    // An id with no row gives an empty map, so a deleted card compares as empty rather than
    // failing.
    QVariantMap row(qint64 id) { return db().queryOne("cards", "id = ?", { id }).value_or(QVariantMap()); }
    // Counts rows of table matching where, with id bound to its single placeholder.
    qint64 rows(const SqlText& table, const SqlText& where, qint64 id) { return db().count(table, where, { id }); }
    void addRevlog(qint64 cardId)
    {
        db().insert("revlog",
            { { "id", db().newId("revlog") }, { "cid", cardId }, { "usn", 0 }, { "ease", 3 }, { "ivl", 1 },
                { "lastIvl", 0 }, { "factor", 2500 }, { "time", 0 }, { "type", 1 } });
    }
    // Every row of the tables an operation may touch, as one text.
    QString snapshot()
    {
        QString all;
        // Each table is read ordered by id and every value is turned to text. Two snapshots match
        // only if no row in these tables was added, removed or changed.
        for (const SqlText& table : { SqlText("cards"), SqlText("notes"), SqlText("revlog"), SqlText("remarks") })
            for (const QVariantMap& r : db().rawQuery(SqlStatement("SELECT * FROM ").add(table).add(" ORDER BY id")))
                for (auto it = r.begin(); it != r.end(); ++it)
                    all += it.key() + "=" + it.value().toString() + ";";
        return all;
    }

    // Each call builds a new CardBatchOps over the app's current database, so no state carries
    // over between operations.
    CardBatchOps ops() { return CardBatchOps(AppCore::instance().db()); }
    qint64 a = 0;
    qint64 b = 0;
    qint64 noteId = 0;
};

// One operation case. run applies the operation to the given card id. queueBefore sets A's queue
// first, and after lists only the columns that case checks.
struct RowCase {
    const char* name;
    std::function<ResultOf<int>(CardBatchOps&, qint64 cardId)> run;
    int queueBefore; // queue of A before the operation
    QVariantMap after; // columns of A afterwards (mod is checked apart)
};

TEST_F(CardBatchOpsTest, EachOperationWritesTheSelectedCardOnly)
{
    const qint64 otherDeck = 1; // the default deck exists in every collection
    // set new zeroes schedule, reps, lapses and odue but keeps flag 1 and deck 5; suspend only
    // moves queue to -1; unsuspend puts a suspended review card back in queue 2 with its schedule;
    // flag and move change one column each.
    const QList<RowCase> cases {
        { "set new", [](CardBatchOps& o, qint64 id) { return o.setCardsNew({ id }); }, 2,
            { { "type", 0 }, { "queue", 0 }, { "factor", 0 }, { "ivl", 0 }, { "due", 0 }, { "odue", 0 },
                { "reps", 0 }, { "lapses", 0 }, { "flags", 1 }, { "did", 5 } } },
        { "suspend", [](CardBatchOps& o, qint64 id) { return o.suspendCards({ id }); }, 2,
            { { "type", 2 }, { "queue", -1 }, { "ivl", 30 }, { "due", 300 }, { "reps", 7 }, { "factor", 2500 } } },
        { "unsuspend", [](CardBatchOps& o, qint64 id) { return o.unsuspendCards({ id }); }, -1,
            { { "type", 2 }, { "queue", 2 }, { "ivl", 30 }, { "due", 300 }, { "reps", 7 }, { "lapses", 2 },
                { "factor", 2500 }, { "odue", 5 } } },
        { "flag", [](CardBatchOps& o, qint64 id) { return o.flagCards({ id }, 3); }, 2,
            { { "flags", 3 }, { "queue", 2 }, { "ivl", 30 } } },
        { "move", [otherDeck](CardBatchOps& o, qint64 id) { return o.moveCards({ id }, otherDeck); }, 2,
            { { "did", otherDeck }, { "queue", 2 }, { "due", 300 }, { "ivl", 30 } } },
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A is reset to the same review state each round, with the case's queue and mod 0, so one
        // case cannot see another's writes; B keeps its SetUp row.
        db().update("cards",
            { { "did", 5 }, { "type", 2 }, { "queue", c.queueBefore }, { "ivl", 30 }, { "due", 300 },
                { "factor", 2500 }, { "reps", 7 }, { "lapses", 2 }, { "odue", 5 }, { "flags", 1 }, { "mod", 0 } },
            "id = ?", { a });
        // B's row before the call, used to prove the operation wrote A alone.
        const QVariantMap before = row(b);
        const QString revlogBefore = QString::number(db().count("revlog"));
        CardBatchOps batch = ops();
        const ResultOf<int> result = c.run(batch, a);
        ASSERT_TRUE(result.ok()) << result.message.toStdString();
        // data counts the cards written, here only the one selected.
        EXPECT_EQ(result.data, 1);
        const QVariantMap after = row(a);
        for (auto it = c.after.begin(); it != c.after.end(); ++it)
            EXPECT_EQ(after.value(it.key()).toLongLong(), it.value().toLongLong()) << it.key().toStdString();
        // mod is stored in seconds, so now() in milliseconds is divided by 1000: 1715304600000
        // becomes 1715304600.
        EXPECT_EQ(after.value("mod").toLongLong(), now() / 1000);
        EXPECT_EQ(after.value("usn").toLongLong(), 0);
        EXPECT_EQ(row(b), before);
        EXPECT_EQ(QString::number(db().count("revlog")), revlogBefore);
        EXPECT_EQ(rows("notes", "id = ?", noteId), 1);
    }
}

TEST_F(CardBatchOpsTest, AnEmptySelectionIsRefusedAndWritesNothing)
{
    // The snapshot taken before every refused call; each case must leave it as is.
    const QString before = snapshot();
    const QList<std::pair<const char*, std::function<QString()>>> cases {
        { "set new", [&] { return ops().setCardsNew({}).shownMessage(); } },
        { "unsuspend", [&] { return ops().unsuspendCards({}).shownMessage(); } },
        { "suspend", [&] { return ops().suspendCards({}).shownMessage(); } },
        { "delete", [&] { return ops().deleteCards({}).shownMessage(); } },
        { "copy", [&] { return ops().copyCards({}).shownMessage(); } },
        { "note type", [&] { return ops().changeCardsModel({}, kChoice).shownMessage(); } },
        { "move", [&] { return ops().moveCards({}, 1).shownMessage(); } },
        { "flag", [&] { return ops().flagCards({}, 2).shownMessage(); } },
    };
    // Every operation refuses an empty list with the same translated message rather than
    // succeeding with a count of 0.
    for (const auto& [name, run] : cases)
        EXPECT_EQ(run(), changeLangeString("请选择要操作的卡片")) << name;
    EXPECT_EQ(snapshot(), before);
}

TEST_F(CardBatchOpsTest, DeletingKeepsTheNoteUntilItsLastCardGoes)
{
    // Deleting A removes its card and its revlog rows; B still belongs to the note, so the note
    // and the remarks row stay.
    ResultOf<int> first = ops().deleteCards({ a });
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first.data, 1);
    EXPECT_EQ(rows("cards", "id = ?", a), 0);
    EXPECT_EQ(rows("revlog", "cid = ?", a), 0);
    EXPECT_EQ(rows("revlog", "cid = ?", b), 1);
    EXPECT_EQ(rows("notes", "id = ?", noteId), 1);
    EXPECT_EQ(rows("remarks", "nid = ?", noteId), 1);

    // B twice in the selection and a card that is gone: each is deleted once.
    ResultOf<int> second = ops().deleteCards({ b, b, a });
    ASSERT_TRUE(second.ok());
    // B counts once although listed twice, and A, already deleted, is not counted.
    EXPECT_EQ(second.data, 1);
    EXPECT_EQ(rows("cards", "nid = ?", noteId), 0);
    EXPECT_EQ(rows("revlog", "cid = ?", b), 0);
    // With its last card gone the note is removed, and its remarks row goes with it.
    EXPECT_EQ(rows("notes", "id = ?", noteId), 0);
    EXPECT_EQ(rows("remarks", "nid = ?", noteId), 0);
}

TEST_F(CardBatchOpsTest, AFailedDeletionLeavesEveryRow)
{
    db().deleteRows("cards", "id = ?", { b }); // A is the note's last card: its note must go too
    // The temporary trigger aborts any delete on notes, so the deletion fails at the note step.
    db().execute("CREATE TEMP TRIGGER keep_notes BEFORE DELETE ON notes BEGIN SELECT RAISE(ABORT, 'locked'); END");
    const QString before = snapshot();
    const ResultOf<int> result = ops().deleteCards({ a });
    EXPECT_FALSE(result.ok());
    // The failure is reported as a storage error. The unchanged snapshot shows that A's card and
    // revlog deletions were undone with it.
    EXPECT_EQ(result.kind, ErrorKind::Storage);
    EXPECT_FALSE(result.message.isEmpty());
    EXPECT_EQ(snapshot(), before);
}

TEST_F(CardBatchOpsTest, ResumeOnlyLiftsSuspensionsAndKeepsSchedules)
{
    struct Case {
        const char* name;
        int type, queue, expectedQueue;
        bool changed;
    };
    // A suspended card (queue -1) returns to the queue its type gives: new 0, learning 1, review
    // 2, and relearning (type 3) to 1. Cards that are not suspended count 0 and keep mod 0.
    const Case cases[] = {
        { "new", 0, -1, 0, true },
        { "learning", 1, -1, 1, true },
        { "review", 2, -1, 2, true },
        { "relearning", 3, -1, 1, true },
        { "review not suspended", 2, 2, 2, false },
        { "learning not suspended", 1, 1, 1, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().update("cards", { { "type", c.type }, { "queue", c.queue }, { "mod", 0 } }, "id = ?", { a });
        const ResultOf<int> result = ops().unsuspendCards({ a });
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(result.data, c.changed ? 1 : 0);
        const QVariantMap after = row(a);
        EXPECT_EQ(after.value("queue").toInt(), c.expectedQueue);
        EXPECT_EQ(after.value("type").toInt(), c.type);
        EXPECT_EQ(after.value("ivl").toInt(), 30);
        EXPECT_EQ(after.value("due").toInt(), 300);
        EXPECT_EQ(after.value("reps").toInt(), 7);
        EXPECT_EQ(after.value("mod").toLongLong(), c.changed ? now() / 1000 : 0);
    }
}

TEST_F(CardBatchOpsTest, CopiesGetFreeIdsAndKeepOrdAndFields)
{
    // Ids just ahead of the clock are taken already: the copies must not collide with them.
    const qint64 taken = addCard(1, 0);
    // The taken card is moved to id now()+34 first, so the subquery below finds it by that id when
    // moving its note to id now(); the card's nid is then pointed at the note's new id.
    db().rawUpdate("UPDATE cards SET id = ? WHERE id = ?", { now() + 34, taken });
    db().rawUpdate("UPDATE notes SET id = ? WHERE id = (SELECT nid FROM cards WHERE id = ?)", { now(), now() + 34 });
    db().rawUpdate("UPDATE cards SET nid = ? WHERE id = ?", { now(), now() + 34 });
    const qint64 notesBefore = db().count("notes");

    // The unknown id 424242 is dropped, and the two copies come back in selection order: B's
    // first, then A's.
    const ResultOf<QList<qint64>> result = ops().copyCards({ b, a, 424242 });
    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    ASSERT_EQ(result.data.size(), 2);
    EXPECT_EQ(db().count("notes"), notesBefore + 2);
    const QVariantMap source = db().queryOne("notes", "id = ?", { noteId }).value();
    // The set starts with the source note's guid; each copy's note must add a guid not already in
    // it.
    QSet<QString> guids { source.value("guid").toString() };
    const qint64 originals[] = { b, a };
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QVariantMap copy = row(result.data[i]);
        const QVariantMap original = row(originals[i]);
        EXPECT_EQ(copy.value("ord"), original.value("ord"));
        EXPECT_EQ(copy.value("did"), original.value("did"));
        // A copy is a new card: every scheduling column, the flags and the usn are 0.
        for (const char* column : { "type", "queue", "due", "ivl", "reps", "lapses", "flags", "usn", "odue" })
            EXPECT_EQ(copy.value(column).toLongLong(), 0) << column;
        const QVariantMap note = db().queryOne("notes", "id = ?", { copy.value("nid") }).value();
        EXPECT_NE(note.value("id").toLongLong(), noteId);
        EXPECT_EQ(note.value("flds"), source.value("flds"));
        EXPECT_EQ(note.value("mid"), source.value("mid"));
        // The copy's note keeps fields and note type but starts with no tags.
        EXPECT_EQ(note.value("tags").toString(), QString());
        EXPECT_FALSE(guids.contains(note.value("guid").toString()));
        guids << note.value("guid").toString();
    }
    EXPECT_NE(result.data[0], result.data[1]);
    // The originals are untouched: B keeps ord 1 and the source note still has both cards.
    EXPECT_EQ(row(b).value("ord").toInt(), 1);
    EXPECT_EQ(db().count("cards", "nid = ?", { noteId }), 2);
}

TEST_F(CardBatchOpsTest, ChangingTheNoteTypeKeepsFieldsAndCardsWhateverTheFieldCount)
{
    struct Case {
        const char* name;
        qint64 from;
        QString flds;
        qint64 to;
    };
    // Fields are separated by \x1f. A four-field note moves to a two-field type and a two-field
    // note to a four-field type, and the flds text must come through unchanged either way.
    const Case cases[] = {
        { "to fewer fields", kChoice, QStringLiteral("q\x1f" "1\x1f" "2\x1f" "3"), kQuestionAnswer },
        { "to more fields", kQuestionAnswer, QStringLiteral("q\x1f" "a"), kChoice },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().update("notes", { { "mid", c.from }, { "flds", c.flds }, { "mod", 0 } }, "id = ?", { noteId });
        const QVariantMap cardBefore = row(b);
        const ResultOf<int> result = ops().changeCardsModel({ a, b }, c.to);
        ASSERT_TRUE(result.ok()) << result.message.toStdString();
        EXPECT_EQ(result.data, 1); // one note behind both cards
        const QVariantMap note = db().queryOne("notes", "id = ?", { noteId }).value();
        EXPECT_EQ(note.value("mid").toLongLong(), c.to);
        EXPECT_EQ(note.value("flds").toString(), c.flds);
        EXPECT_EQ(note.value("mod").toLongLong(), now() / 1000);
        // Only the note is written; B's card row is exactly as before.
        EXPECT_EQ(row(b), cardBefore);
        CollectionChanges::keep(colRow());
        // A can still be loaded for viewing after its note type changed.
        EXPECT_TRUE(CardService(AppCore::instance().db()).getViewCard(a).ok());
    }

    const QString before = snapshot();
    // Id 123 matches no note type, so the call fails as NotFound with the translated message and
    // writes nothing; moving to deck 123 fails the same way.
    const ResultOf<int> unknown = ops().changeCardsModel({ a }, 123);
    EXPECT_EQ(unknown.kind, ErrorKind::NotFound);
    EXPECT_EQ(unknown.shownMessage(), changeLangeString("模板不存在"));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(ops().moveCards({ a }, 123).kind, ErrorKind::NotFound);
    EXPECT_EQ(snapshot(), before);
}

} // namespace

TEST(CardSelectionTest, PicksSelectAllAndOperationsCombineAsTheListShows)
{
    const QList<QVariantMap> rows { { { "id", 1 } }, { { "id", 2 } }, { { "id", 3 } } };
    CardSelection selection;
    selection.setSelectionMode(true);
    // In selection mode a toggle adds id 2 to the list.
    selection.toggle(2);
    // "全选" after an own pick: that card stands twice, is counted twice, and one tap leaves it selected.
    selection.selectAll(rows);
    // selectAll appends every row after the own pick, so 2 appears twice and the list has four
    // ids.
    EXPECT_EQ(selection.ids(), QList<qint64>({ 2, 1, 2, 3 }));
    EXPECT_TRUE(selection.allSelected());
    // One toggle removes the first occurrence of 2, leaving 1, 2, 3 with 2 still selected.
    selection.toggle(2);
    EXPECT_EQ(selection.ids(), QList<qint64>({ 1, 2, 3 }));
    EXPECT_TRUE(selection.contains(2));
    // A toggle also adds an id that is not among the rows.
    selection.toggle(4);
    EXPECT_EQ(selection.ids(), QList<qint64>({ 1, 2, 3, 4 }));

    // operationDone clears the ids and leaves selection mode; allSelected reads true afterwards.
    selection.operationDone();
    EXPECT_TRUE(selection.ids().isEmpty());
    EXPECT_FALSE(selection.selectionMode());
    EXPECT_TRUE(selection.allSelected());
    // "反选" empties the selection and gives "全选" back.
    selection.toggle(1);
    // With allSelected true, selectAll acts as the inverse: it clears the one picked id instead of
    // adding the rows, and allSelected turns false.
    selection.selectAll(rows);
    EXPECT_TRUE(selection.ids().isEmpty());
    EXPECT_FALSE(selection.allSelected());
}

} // namespace card_batch_ops_test

/*
 * Tests CardActions against a freshly opened collection: resetting, suspending, deleting, flagging
 * and collecting cards, and saving remarks. It also tests the static helpers that drop a card from
 * DecksModel's today lists, and the tag functions that add and remove the "marked" tag. Each test
 * builds its own cards and notes with the fixture's helpers, then checks the rows through the
 * database.
 */
#include "CollectionFixture.h"

#include "service/cards/CardActions.h"
#include "service/collection/DbService.h"

namespace {

class CardActionsTest : public CollectionTest {
protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        openCollection();
    }

    qint64 noteOf(qint64 cardId) { return card(cardId).value("nid").toLongLong(); }
    // Writes one review-log row for the card, with a fresh id from newId, so deletes can be
    // checked against it.
    void addRevlog(qint64 cardId)
    {
        db().insert("revlog",
            { { "id", db().newId("revlog") }, { "cid", cardId }, { "usn", 0 }, { "ease", 3 }, { "ivl", 1 },
                { "lastIvl", 0 }, { "factor", 2500 }, { "time", 0 }, { "type", 0 } });
    }

    CardActions actions() { return CardActions(AppCore::instance().db()); }
};

TEST_F(CardActionsTest, ResetMakesTheCardNewAndClearsOdue)
{
    const qint64 id = addCard(1, 2, 2, 120, 30);
    // These values let the test check that reset zeroes odue but keeps flags and reps.
    db().update("cards", { { "odue", 118 }, { "flags", 3 }, { "reps", 9 } }, "id = ?", { id });
    const std::optional<QVariantMap> row = actions().resetCard(id);
    ASSERT_TRUE(row);
    for (const char* column : { "queue", "type", "due", "ivl", "odue" })
        EXPECT_EQ(row->value(column).toLongLong(), 0) << column;
    EXPECT_EQ(row->value("flags").toInt(), 3);
    EXPECT_EQ(row->value("reps").toInt(), 9);
    // A card id that does not exist gives no row.
    EXPECT_FALSE(actions().resetCard(id + 999));

    DecksModel model;
    model.todayRevCardList = { card(id) };
    model.todayLearningList = { card(id) };
    CardActions::removeFromReviewAndLearning(model, id);
    EXPECT_TRUE(model.todayRevCardList.isEmpty());
    EXPECT_TRUE(model.todayLearningList.isEmpty());
}

TEST_F(CardActionsTest, SuspendingALearningCardTakesItOutOfTodaysLists)
{
    const qint64 learning = addCard(1, 1, 1, 1000);
    const qint64 other = addCard(1, 1, 1, 2000);
    DecksModel model;
    model.todayLearningList = { card(learning), card(other) };
    EXPECT_TRUE(actions().suspendCard(learning));
    CardActions::removeFromTodayLists(model, learning);
    // A queue of -1 marks the card as suspended; mod is in seconds.
    EXPECT_EQ(card(learning).value("queue").toInt(), -1);
    EXPECT_EQ(card(learning).value("mod").toLongLong(), now() / 1000);
    ASSERT_EQ(model.todayLearningList.size(), 1);
    EXPECT_EQ(model.todayLearningList[0].value("id").toLongLong(), other);
    EXPECT_FALSE(actions().suspendCard(learning + 999));
}

TEST_F(CardActionsTest, DeleteRemovesTheNoteOnlyWithItsLastCard)
{
    const qint64 first = addCard(1, 0);
    const qint64 nid = noteOf(first);
    const qint64 second = addCardOfNote(nid, 1, 0);
    addRevlog(first);
    addRevlog(second);
    // The remark belongs to the note, so it must outlive the first card's deletion.
    db().insert("remarks", { { "id", first }, { "cid", first }, { "nid", nid }, { "marks", "x" } });

    // Deleting the first card removes only its own review log; the second card keeps its log and
    // the shared note.
    EXPECT_TRUE(actions().deleteCard(first));
    EXPECT_EQ(db().count("cards", "id = ?", { first }), 0);
    EXPECT_EQ(db().count("revlog", "cid = ?", { first }), 0);
    EXPECT_EQ(db().count("revlog", "cid = ?", { second }), 1);
    EXPECT_EQ(db().count("notes", "id = ?", { nid }), 1) << "the other card still needs its note";
    EXPECT_EQ(db().count("remarks", "nid = ?", { nid }), 1);

    EXPECT_TRUE(actions().deleteCard(second));
    EXPECT_EQ(db().count("notes", "id = ?", { nid }), 0);
    EXPECT_EQ(db().count("remarks", "nid = ?", { nid }), 0);

    // A card that is already gone deletes nothing, not even another card's review log.
    const qint64 third = addCard(1, 0);
    addRevlog(third);
    // The third card's review log is the only one left, and it must survive.
    EXPECT_FALSE(actions().deleteCard(second));
    EXPECT_EQ(db().count("revlog"), 1);
}

TEST_F(CardActionsTest, FlagsZeroToFour)
{
    const qint64 id = addCard(1, 0);
    // Ends on 0, so clearing a flag is checked too.
    for (int flag : { 1, 2, 3, 4, 0 }) {
        actions().setFlag(id, flag);
        EXPECT_EQ(card(id).value("flags").toInt(), flag);
    }
}

TEST_F(CardActionsTest, MarkedIsAWholeTag)
{
    struct Case
    {
        const char* tags;
        bool marked;
        const char* added;
        const char* removed;
    };
    // "marked" counts only as a whole tag, split on "::" or spaces, so "remarked" does not count.
    // Adding puts "marked::" in front and rewrites a space list in "::" form. Removing takes off
    // exactly a leading "marked::", or else drops the tag and joins the rest with "::", as in "a
    // marked b" to "a::b". An unmarked string is returned as it was.
    const Case cases[] = {
        { "", false, "marked", "" },
        { "英语", false, "marked::英语", "英语" },
        { "marked", true, "marked", "" },
        { "marked::英语::四级", true, "marked::英语::四级", "英语::四级" },
        { "remarked", false, "marked::remarked", "remarked" },
        { "英语::marked", true, "英语::marked", "英语" },
        { "a marked b", true, "a marked b", "a::b" },
        { " 重点 第一轮 ", false, "marked::重点::第一轮", " 重点 第一轮 " },
        // What collecting put in front comes off exactly, whatever the other tags look like.
        { "marked::a b", true, "marked::a b", "a b" },
        { "marked:: a b ", true, "marked:: a b ", " a b " },
        { "marked::x::::y", true, "marked::x::::y", "x::::y" },
        { "x::marked::y z", true, "x::marked::y z", "x::y z" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CardActions::hasMarkedTag(c.tags), c.marked) << c.tags;
        EXPECT_EQ(CardActions::withMarkedTag(c.tags), QString(c.added)) << c.tags;
        EXPECT_EQ(CardActions::withoutMarkedTag(c.tags), QString(c.removed)) << c.tags;
    }
}

TEST_F(CardActionsTest, CollectAndUncollectRestoreTheTags)
{
    const qint64 id = addCard(1, 0);
    const qint64 nid = noteOf(id);
    db().update("notes", { { "tags", "英语::四级" } }, "id = ?", { nid });
    // The returned string is the note's new tags. Collecting also updates the card's mod to now in
    // seconds.
    EXPECT_EQ(actions().setCollected(id, nid, true), QString("marked::英语::四级"));
    EXPECT_EQ(card(id).value("mod").toLongLong(), now() / 1000);
    EXPECT_EQ(actions().setCollected(id, nid, true), QString("marked::英语::四级")) << "already collected";
    EXPECT_EQ(actions().setCollected(id, nid, false), QString("英语::四级"));
    EXPECT_EQ(db().queryOne("notes", "id = ?", { nid })->value("tags").toString(), "英语::四级");
    // Tags as imported packages write them (space-separated) are a list; the first change
    // writes them in the program's "::" form.
    db().update("notes", { { "tags", " vocab unit3 " } }, "id = ?", { nid });
    EXPECT_EQ(actions().setCollected(id, nid, true), QString("marked::vocab::unit3"));
    EXPECT_EQ(actions().setCollected(id, nid, false), QString("vocab::unit3"));
    EXPECT_EQ(db().queryOne("notes", "id = ?", { nid })->value("tags").toString(), "vocab::unit3");
    // A missing note gives no result rather than new tags.
    EXPECT_FALSE(actions().setCollected(id, nid + 999, true)) << "no note";
}

TEST_F(CardActionsTest, RemarkRules)
{
    const qint64 id = addCard(1, 0);
    const qint64 nid = noteOf(id);

    // Empty text on a note without remark still makes a row.
    std::optional<QVariantMap> remark = actions().saveRemark(id, nid, std::nullopt, "");
    ASSERT_TRUE(remark);
    EXPECT_EQ(remark->value("id").toLongLong(), id);
    EXPECT_EQ(remark->value("marks").toString(), "");
    // A remark's mod is in milliseconds, unlike a card's, which is in seconds.
    EXPECT_EQ(remark->value("mod").toLongLong(), now());

    remark = actions().saveRemark(id, nid, remark, "记住词根");
    EXPECT_EQ(remark->value("marks").toString(), "记住词根");
    setNow(now() + 5000);
    // Because nothing is written, mod stays 5000 ms behind the moved clock.
    EXPECT_EQ(actions().saveRemark(id, nid, remark, "记住词根"), remark) << "unchanged text writes nothing";
    EXPECT_EQ(actions().remarkOfNote(nid)->value("mod").toLongLong(), now() - 5000);

    // Emptying a remark with no recorded voices deletes its row and gives no remark.
    remark = actions().saveRemark(id, nid, remark, "");
    EXPECT_FALSE(remark);
    EXPECT_EQ(db().count("remarks", "nid = ?", { nid }), 0);

    // A remark with recorded voices keeps its row when its text is emptied.
    db().insert("remarks", { { "id", id }, { "cid", id }, { "nid", nid }, { "marks", "x" }, { "voices", "1.m4a" } });
    remark = actions().saveRemark(id, nid, actions().remarkOfNote(nid), "");
    ASSERT_TRUE(remark);
    EXPECT_EQ(remark->value("marks").toString(), "");
    EXPECT_EQ(remark->value("voices").toString(), "1.m4a");
}

TEST_F(CardActionsTest, ARemarkWhoseIdIsTakenGetsAFreshOne)
{
    const qint64 id = addCard(1, 0);
    const qint64 nid = noteOf(id);
    const qint64 otherNote = noteOf(addCard(1, 0));
    // Synced from elsewhere: another note's remark already has this card's id.
    db().insert("remarks", { { "id", id }, { "cid", 1 }, { "nid", otherNote }, { "marks", "别人的" } });

    const std::optional<QVariantMap> remark = actions().saveRemark(id, nid, std::nullopt, "我的");
    ASSERT_TRUE(remark);
    EXPECT_NE(remark->value("id").toLongLong(), id);
    EXPECT_EQ(remark->value("nid").toLongLong(), nid);
    // The other note's remark is left untouched.
    EXPECT_EQ(db().queryOne("remarks", "id = ?", { id })->value("marks").toString(), "别人的");
}

} // namespace

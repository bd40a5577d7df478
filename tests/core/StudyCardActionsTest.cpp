/*
 * Tests StudyCardActions on an opened collection. Each action takes a card map as a screen holds
 * it, writes the change to the stored card, and returns a ResultOf whose data holds the row as
 * stored, with the caller's extra keys, and a gone flag. The tests cover flag, reset, suspend and
 * toggling both ways, deletion and later actions on the deleted card, a write the database
 * rejects, and the collected and remark marks kept on the card's note.
 */
#include "CollectionFixture.h"

#include "common/Translations.h"
#include "service/collection/DbService.h"
#include "service/study/StudyCardActions.h"
#include "support/LogCapture.h"

#include <functional>

namespace {

using Change = ResultOf<StudyCardActions::CardChange>;

class StudyCardActionsTest : public CollectionTest {
protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        openCollection();
    }


    // Each call builds a fresh StudyCardActions labelled "test screen". The failure test looks for
    // that label at the start of the logged line, as in "test screen: flag of card N failed".
    StudyCardActions actions() { return StudyCardActions(QStringLiteral("test screen"), db()); }
};

} // namespace

// Every action hands back the row as stored afterwards; the caller's own members stay.
TEST_F(StudyCardActionsTest, EachCardActionReturnsTheRowAsStored)
{
    // queue is the card's starting queue, so toggleSuspended is tried from queue 2 and from the
    // suspended -1. expected names only the columns to check, each compared as a 64-bit integer.
    struct Case {
        const char* name;
        int queue;
        std::function<Change(StudyCardActions&, const QVariantMap&)> act;
        QVariantMap expected; // columns of the stored row
    };
    // mod is checked in seconds, so a case matches only when its write lands in the same second as
    // this reading.
    const qint64 nowSecond = now() / 1000;
    const QList<Case> cases {
        { "flag", 2, [](StudyCardActions& a, const QVariantMap& c) { return a.setFlag(c, 3); }, { { "flags", 3 } } },
        { "reset", 2, [](StudyCardActions& a, const QVariantMap& c) { return a.reset(c, true); },
            { { "queue", 0 }, { "type", 0 }, { "due", 0 }, { "ivl", 0 }, { "mod", nowSecond } } },
        { "suspend", 2, [](StudyCardActions& a, const QVariantMap& c) { return a.suspend(c); },
            { { "queue", -1 }, { "mod", nowSecond } } },
        { "suspend by toggle", 2, [](StudyCardActions& a, const QVariantMap& c) { return a.toggleSuspended(c); },
            { { "queue", -1 } } },
        { "resume by toggle", -1, [](StudyCardActions& a, const QVariantMap& c) { return a.toggleSuspended(c); },
            { { "queue", 2 }, { "mod", nowSecond } } },
    };
    for (const Case& c : cases) {
        const qint64 id = addCard(1, c.queue, 2, 100, 5);
        QVariantMap shown = card(id);
        // The cards table has no column for this key. It must come back untouched in the returned
        // map.
        shown["screenOnly"] = "kept";
        StudyCardActions acting = actions();
        const Change changed = c.act(acting, shown);
        ASSERT_TRUE(changed.ok()) << c.name;
        EXPECT_FALSE(changed.data.gone) << c.name;
        const QVariantMap stored = card(id);
        for (auto it = c.expected.begin(); it != c.expected.end(); ++it)
            EXPECT_EQ(stored.value(it.key()).toLongLong(), it.value().toLongLong()) << c.name << " " << it.key().toStdString();
        // The result must equal the stored row plus screenOnly, so a stale column or a dropped
        // extra key fails.
        QVariantMap expectedRow = stored;
        expectedRow["screenOnly"] = "kept";
        EXPECT_EQ(changed.data.card, expectedRow) << c.name;
    }
}

// After remove, the same shown map makes every action return NotFound with an empty shownMessage,
// so there is no text to show.
TEST_F(StudyCardActionsTest, DeletingMarksTheCardGoneAndACardGoneAlreadyIsNotFoundWithoutAText)
{
    const qint64 id = addCard(1, 2);
    const QVariantMap shown = card(id);
    const Change removed = actions().remove(shown);
    ASSERT_TRUE(removed.ok());
    EXPECT_TRUE(removed.data.gone);
    EXPECT_TRUE(card(id).isEmpty());

    for (const Change& again : { actions().remove(shown), actions().suspend(shown), actions().toggleSuspended(shown),
             actions().reset(shown) }) {
        EXPECT_EQ(again.kind, ErrorKind::NotFound);
        EXPECT_EQ(again.shownMessage(), "");
    }
}

TEST_F(StudyCardActionsTest, AFailingWriteIsLoggedAndReturnedWithTheTextToShowNeverThrown)
{
    const qint64 id = addCard(1, 2);
    const QVariantMap shown = card(id);
    // The trigger aborts every UPDATE on cards with 'disk full', so each action fails inside the
    // database.
    db().execute("CREATE TRIGGER no_change BEFORE UPDATE ON cards BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    testsupport::LogCapture log;
    for (const Change& failed : { actions().setFlag(shown, 1), actions().reset(shown), actions().suspend(shown) }) {
        EXPECT_EQ(failed.kind, ErrorKind::Storage);
        EXPECT_EQ(failed.shownMessage(), changeLangeString("操作失败，请重试"));
    }
    // The database's own message must reach the log next to the labelled line.
    EXPECT_TRUE(log.contains(QStringLiteral("test screen: flag of card %1 failed").arg(id)));
    EXPECT_TRUE(log.contains("disk full"));
    EXPECT_EQ(card(id), shown);
}

// marksOf reads the card's note. setCollected and saveRemark each take the Marks from the step
// before and return updated ones, so they are chained in this order.
TEST_F(StudyCardActionsTest, CollectAndRemarkActOnTheNoteTheMarksHold)
{
    const qint64 id = addCard(1, 2);
    const QVariantMap shown = card(id);
    const auto read = actions().marksOf(shown);
    ASSERT_TRUE(read.ok());
    ASSERT_TRUE(read.data.note);
    EXPECT_FALSE(read.data.collected);
    EXPECT_FALSE(read.data.remark);

    const auto collected = actions().setCollected(shown, read.data, true);
    ASSERT_TRUE(collected.ok());
    EXPECT_TRUE(collected.data.collected);
    EXPECT_EQ(collected.data.note->value("tags").toString(), "marked");
    const auto remarked = actions().saveRemark(shown, collected.data, "a hint");
    ASSERT_TRUE(remarked.ok());
    EXPECT_TRUE(remarked.data.hasRemark());
    EXPECT_TRUE(remarked.data.collected);

    // Read again from the database, the marks are the same.
    const auto again = actions().marksOf(shown);
    EXPECT_TRUE(again.data.collected);
    EXPECT_EQ(again.data.remark, remarked.data.remark);
    EXPECT_EQ(again.data.note->value("tags").toString(), "marked");

    // Without a note there is nothing to mark.
    const StudyCardActions::Marks noNote;
    EXPECT_EQ(actions().setCollected(shown, noNote, true).kind, ErrorKind::NotFound);
    EXPECT_EQ(actions().saveRemark(shown, noNote, "x").kind, ErrorKind::NotFound);
}

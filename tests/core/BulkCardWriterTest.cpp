/*
 * Tests BulkCardWriter::write, which turns a list of pieces (each a list of field strings) into
 * one note and one new card per piece, for a given model and deck. The outcome reports how many
 * pieces were written, the indexes of skipped ones, and a message in the interface's language.
 * Since the collection already holds guide notes, the fixture records ids before a run and
 * compares only rows added after it. Triggers stand in for a database that refuses some inserts,
 * to check that each piece is written whole or not at all.
 */
#include "core/CollectionFixture.h"
#include "common/Translations.h"
#include "service/import/BulkCardWriter.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace bulk_card_writer_test {

namespace {

constexpr qint64 kModel = 1000000000000LL;
constexpr qint64 kDeck = 1;

class BulkCardWriterTest : public CollectionTest
{
protected:
    // The rows added after the collection was made (it starts with its guide notes).
    QList<QVariantMap> newRows(const SqlText& table, const QVariantList& before)
    {
        QList<QVariantMap> rows;
        for (const QVariantMap& row : db().rawQuery(SqlStatement("SELECT * FROM ").add(table).add(" ORDER BY id")))
            if (!before.contains(row.value("id")))
                rows.append(row);
        return rows;
    }
    QVariantList ids(const SqlText& table)
    {
        QVariantList list;
        for (const QVariantMap& row : db().rawQuery(SqlStatement("SELECT id FROM ").add(table)))
            list.append(row.value("id"));
        return list;
    }
};

TEST_F(BulkCardWriterTest, WritesOneNoteAndOneNewCardPerPieceWithIdsCountedFromTheRunsStart)
{
    openCollection();
    const QVariantList notesBefore = ids("notes");
    const QVariantList cardsBefore = ids("cards");
    // With the clock a minute later, ids counted from base are clear of the guide notes' ids.
    setNow(now() + 60000); // the guide notes were made at the collection's creation
    const qint64 base = now();
    // Pieces with empty fields and a piece with a single empty field are still written.
    const auto outcome = BulkCardWriter::write(db(), { { "A", "B" }, { "", "C", "" }, { "" } }, kModel, kDeck);
    ASSERT_TRUE(outcome.ok()) << outcome.message.toStdString();
    EXPECT_EQ(outcome.data.written, 3);
    EXPECT_TRUE(outcome.data.skipped.isEmpty());
    EXPECT_EQ(outcome.data.message(), changeLangeString("批量制卡成功"));

    const auto notes = newRows("notes", notesBefore);
    ASSERT_EQ(notes.size(), 3);
    // The literal is split after each \x1f so the hex escape does not take in the following
    // letter.
    const QStringList flds { "A\x1f" "B", "\x1f" "C\x1f", "" };
    // sfld is the first non-empty field: "C" for the second piece, whose first field is empty.
    const QStringList sfld { "A", "C", "" };
    QSet<QString> guids;
    for (int i = 0; i < 3; ++i) {
        const QVariantMap& note = notes.at(i);
        // Note ids are base, base+1, base+2 in piece order.
        EXPECT_EQ(note.value("id").toLongLong(), base + i);
        EXPECT_EQ(note.value("mid").toLongLong(), kModel);
        // mod is stored in seconds, while ids are in milliseconds.
        EXPECT_EQ(note.value("mod").toLongLong(), base / 1000);
        EXPECT_EQ(note.value("flds").toString(), flds.at(i));
        EXPECT_EQ(note.value("sfld").toString(), sfld.at(i));
        for (const char* zero : { "usn", "csum", "flags" })
            EXPECT_EQ(note.value(zero).toLongLong(), 0) << zero;
        EXPECT_EQ(note.value("tags").toString(), "");
        EXPECT_EQ(note.value("data").toString(), "");
        guids.insert(note.value("guid").toString());
    }
    EXPECT_EQ(guids.size(), 3);
    EXPECT_FALSE(guids.contains(""));

    const auto cards = newRows("cards", cardsBefore);
    ASSERT_EQ(cards.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QVariantMap& card = cards.at(i);
        // Card ids run 34 above the note ids of the same run.
        EXPECT_EQ(card.value("id").toLongLong(), base + 34 + i);
        EXPECT_EQ(card.value("nid").toLongLong(), base + i);
        EXPECT_EQ(card.value("did").toLongLong(), kDeck);
        EXPECT_EQ(card.value("mod").toLongLong(), base / 1000);
        for (const char* zero : { "ord", "usn", "type", "queue", "due", "ivl", "factor", "reps", "lapses", "left",
                 "odue", "odid", "flags" })
            EXPECT_EQ(card.value(zero).toLongLong(), 0) << zero;
    }
}

TEST_F(BulkCardWriterTest, TakenIdsMoveTheRunAboveThemInsteadOfFailing)
{
    openCollection();
    const qint64 base = now();
    // A note and a card made earlier in this millisecond hold the ids the run would start at.
    const qint64 earlierCard = addCard(kDeck, 0);
    ASSERT_GE(earlierCard, base);
    const auto outcome = BulkCardWriter::write(db(), { { "x" }, { "y" } }, kModel, kDeck);
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.data.written, 2);
    // Both pieces still go in, at ids above the taken ones.
    EXPECT_EQ(db().count("notes", "flds IN ('x', 'y')"), 2);
    EXPECT_EQ(db().count("cards", "nid IN (SELECT id FROM notes WHERE flds IN ('x', 'y'))"), 2);
}

TEST_F(BulkCardWriterTest, APieceTheDatabaseRefusesIsSkippedAndTheMessageSaysSo)
{
    openCollection();
    // The trigger aborts any note whose fields begin with "bad", which here is pieces 1 and 3.
    db().execute("CREATE TEMP TRIGGER refuse_bad BEFORE INSERT ON notes WHEN NEW.flds LIKE 'bad%' "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    testsupport::LogCapture log;
    const auto outcome = BulkCardWriter::write(db(), { { "one" }, { "bad" }, { "three" }, { "bad again" } }, kModel, kDeck);
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.data.written, 2);
    // Skipped pieces are reported by zero-based index.
    EXPECT_EQ(outcome.data.skipped, (QList<int> { 1, 3 }));
    EXPECT_EQ(outcome.data.message(), changeLangeString("制卡完成，%1 条内容未能写入，已跳过").arg(2));
    EXPECT_TRUE(log.contains("piece 1 left out"));

    // The pieces around the refused ones are kept whole: notes with their cards, nothing half-written.
    const auto notes = db().rawQuery("SELECT flds FROM notes WHERE flds IN ('one', 'three', 'bad', 'bad again')");
    EXPECT_EQ(notes.size(), 2);
    EXPECT_EQ(db().count("cards", "nid IN (SELECT id FROM notes WHERE flds IN ('one', 'three'))"), 2);
    EXPECT_EQ(db().count("cards", "nid NOT IN (SELECT id FROM notes)"), 0);
    // A refused piece must not leave an open transaction behind.
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(BulkCardWriterTest, APieceWhoseCardIsRefusedLeavesNoNoteBehind)
{
    openCollection();
    const qint64 before = db().count("notes");
    // The notes go in, the cards cannot: each piece's note is rolled back with its card.
    db().execute("CREATE TEMP TRIGGER refuse_cards BEFORE INSERT ON cards BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const auto outcome = BulkCardWriter::write(db(), { { "a" }, { "b" } }, kModel, kDeck);
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.data.written, 0);
    EXPECT_EQ(outcome.data.skipped.size(), 2);
    EXPECT_EQ(db().count("notes"), before);
}

} // namespace

} // namespace bulk_card_writer_test

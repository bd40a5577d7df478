/*
 * Tests two helpers that rewrite JSON kept in the collection. DeckCounters::raise and lower adjust
 * a per-deck [day, count] pair for a deck name and its sub-decks; MasteryLog::withEntry keeps one
 * entry per date in a JSON text. The decks() data holds a parent A with nested sub-decks, a
 * sibling AB that only shares the name prefix, and B::A, which contains A deeper in its path.
 */
#include "service/decks/DeckCounters.h"
#include "service/study/MasteryLog.h"

#include <gtest/gtest.h>

namespace deck_counters_test {

using json = nlohmann::ordered_json;

namespace {

json decks()
{
    return json::parse(R"({
        "1":{"id":1,"name":"Default","newToday":[500,2],"revToday":[500,0],"mod":1},
        "10":{"id":10,"name":"A","newToday":[500,3],"revToday":[499,7],"mod":1},
        "11":{"id":11,"name":"A::B","newToday":[500,0],"revToday":[500,4],"mod":1},
        "12":{"id":12,"name":"A::B::C","newToday":[422,-40],"revToday":[500,1],"mod":1},
        "13":{"id":13,"name":"AB","newToday":[500,5],"revToday":[500,5],"mod":1},
        "14":{"id":14,"name":"B::A","newToday":[500,5],"revToday":[500,5],"mod":1}})");
}

}

TEST(DeckCountersTest, RaisesTheStudiedDeckAndItsSubDecksOnly)
{
    json d = decks();
    // Day 500: deck 10's revToday [499,7] is from an earlier day and restarts at [500,1], while
    // same-day counters gain 1 (4 to 5, 1 to 2). Only A, A::B and A::B::C match; their ids are
    // returned in object order and their mod becomes the given stamp.
    const auto raised = DeckCounters::raise(d, "A", "revToday", 500, 1700000000);
    EXPECT_EQ(raised, (std::vector<std::string> { "10", "11", "12" }));
    EXPECT_EQ(d["10"]["revToday"], json::parse("[500,1]")); // earlier day restarts
    EXPECT_EQ(d["11"]["revToday"], json::parse("[500,5]"));
    EXPECT_EQ(d["12"]["revToday"], json::parse("[500,2]"));
    EXPECT_EQ(d["13"]["revToday"], json::parse("[500,5]")); // AB shares the prefix only
    EXPECT_EQ(d["14"]["revToday"], json::parse("[500,5]"));
    EXPECT_EQ(d["10"]["mod"], 1700000000);
    EXPECT_EQ(d["13"]["mod"], 1);
    EXPECT_EQ(d["10"]["newToday"], json::parse("[500,3]")); // the other counter untouched

    // Studying a sub-deck leaves its parent alone.
    DeckCounters::raise(d, "A::B", "newToday", 500, 1700000001);
    // Deck 12's newToday [422,-40] is from an earlier day, so it also restarts at [500,1].
    EXPECT_EQ(d["10"]["newToday"], json::parse("[500,3]"));
    EXPECT_EQ(d["11"]["newToday"], json::parse("[500,1]"));
    EXPECT_EQ(d["12"]["newToday"], json::parse("[500,1]"));
}

TEST(DeckCountersTest, ADeckWithoutCountersStartsAtZeroInsteadOfStoppingTheUpdate)
{
    json d = json::parse(R"({"10":{"id":10,"name":"A"},"11":{"id":11,"name":"A::B","newToday":"broken"},
        "12":{"id":12,"name":"A::C","newToday":[500,2]}})");
    // A missing counter and one that is not an array are both treated as 0 for the day, so both
    // become [500,1] and the update still reaches all three decks.
    const auto raised = DeckCounters::raise(d, "A", "newToday", 500, 5);
    EXPECT_EQ(raised.size(), 3u);
    EXPECT_EQ(d["10"]["newToday"], json::parse("[500,1]"));
    EXPECT_EQ(d["11"]["newToday"], json::parse("[500,1]"));
    EXPECT_EQ(d["12"]["newToday"], json::parse("[500,3]"));
}

TEST(DeckCountersTest, LowerTakesBackOnlyTodaysCounts)
{
    json d = decks();
    const auto raised = DeckCounters::raise(d, "A", "revToday", 500, 5);
    // lower subtracts 1 from each listed deck whose counter is for the given day, undoing the
    // raise above.
    DeckCounters::lower(d, raised, "revToday", 500, 6);
    EXPECT_EQ(d["10"]["revToday"], json::parse("[500,0]"));
    EXPECT_EQ(d["11"]["revToday"], json::parse("[500,4]"));
    EXPECT_EQ(d["12"]["revToday"], json::parse("[500,1]"));

    // A counter that rolled over to a new day since the answer is not lowered.
    d["11"]["revToday"] = json::parse("[501,0]");
    // Deck 11's day is now 501, not 500, so it is left alone; the unknown id 99 is skipped without
    // an error.
    DeckCounters::lower(d, { "11", "99" }, "revToday", 500, 7);
    EXPECT_EQ(d["11"]["revToday"], json::parse("[501,0]"));
}

TEST(MasteryLogTest, OneEntryPerDayReplacedByTheLatestCounts)
{
    // An existing date is replaced in place by its latest counts, a new date is appended after the
    // others, and text that is not a JSON object, such as "not json" or an array, is replaced by a
    // log with just the new entry.
    QString log = MasteryLog::withEntry(QString(), "2024-03-01", 100, 5);
    EXPECT_EQ(log, R"({"2024-03-01":{"totalCount":100,"graspCount":5}})");
    log = MasteryLog::withEntry(log, "2024-03-02", 100, 6);
    log = MasteryLog::withEntry(log, "2024-03-02", 101, 7);
    EXPECT_EQ(log,
        R"({"2024-03-01":{"totalCount":100,"graspCount":5},"2024-03-02":{"totalCount":101,"graspCount":7}})");
    EXPECT_EQ(MasteryLog::withEntry("not json", "2024-03-01", 1, 0),
        R"({"2024-03-01":{"totalCount":1,"graspCount":0}})");
    EXPECT_EQ(MasteryLog::withEntry("[1,2]", "2024-03-01", 1, 0),
        R"({"2024-03-01":{"totalCount":1,"graspCount":0}})");
}

} // namespace deck_counters_test

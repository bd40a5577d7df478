// The query planner's statistics of the collection: taken when a large collection has none or
// has changed size by far, and left alone otherwise.
#include "CollectionFixture.h"
#include "service/collection/PlannerStats.h"
#include "service/collection/ReaderThreads.h"
#include "support/QtWait.h"

#include <QObject>
#include <gtest/gtest.h>

namespace {

// Fixture with an open collection whose cards and notes are emptied first, so each test counts
// rows from zero.
class PlannerStatsTest : public CollectionTest {
protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        openCollection();
        db().deleteRows("cards");
        db().deleteRows("notes");
    }

    // `count` more notes and cards, numbered on from the last ones (the two tables grow together).
    void addCards(qint64 count)
    {
        // Each id is one past the current max, or 1700000000000 on an empty table, plus the row
        // index i. The card's note id uses the same expression on cards, which points at its note
        // only while both tables hold the same ids.
        addGeneratedCards(count,
            "(SELECT coalesce(max(id), 1699999999999) + 1 FROM notes) + i, 'g' || i || random(), 1000000000000, 0, 0,"
            " '', 'q' || i || char(31) || 'a', 'q' || i, 0, 0, ''",
            "(SELECT coalesce(max(id), 1699999999999) + 1 FROM cards) + i,"
            " (SELECT coalesce(max(id), 1699999999999) + 1 FROM cards) + i, 1, 0, 0, 0, 0, 0, i, 0, 2500, 0, 0, 0, 0,"
            " 0, 0, ''");
    }

    // Returns the row count ANALYZE recorded for the table, taken as the first number of its
    // sqlite_stat1 entry, or -1 when there is no statistics table or no entry for the table.
    qint64 statRows(const char* table)
    {
        // Checked first because sqlite_stat1 does not exist before the first ANALYZE, and querying
        // it would fail.
        if (db().rawQuery("SELECT count(*) AS n FROM sqlite_master WHERE name = 'sqlite_stat1'").value(0).value("n").toInt() == 0)
            return -1;
        const QString stat = db().rawQuery("SELECT stat FROM sqlite_stat1 WHERE tbl = ? LIMIT 1", { QString::fromLatin1(table) })
                                 .value(0)
                                 .value("stat")
                                 .toString();
        return stat.isEmpty() ? -1 : stat.section(' ', 0, 0).toLongLong();
    }
};

TEST_F(PlannerStatsTest, ALargeCollectionIsAnalysedOnceUntilItChangesSizeByFar)
{
    struct Step {
        const char* what;
        qint64 addCards;
        bool stale;
    };
    // The steps run in order on one growing collection. stale is what areStale should report
    // before refreshing, and refreshIfStale must return true exactly when it did work.
    const Step steps[] = {
        { "a small collection needs none", 100, false },
        { "large and never analysed", PlannerStats::kFewRows, true },
        { "analysed: nothing to do", 0, false },
        { "grown by a third", 1800, false },
        { "more than doubled", 12000, true },
    };
    qint64 cards = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.addCards > 0) {
            addCards(step.addCards);
            cards += step.addCards;
        }
        ASSERT_EQ(db().count("cards"), cards);
        EXPECT_EQ(PlannerStats::areStale(db().handle()), step.stale);
        EXPECT_EQ(PlannerStats::refreshIfStale(db().handle()), step.stale);
        // After each step, whether or not it analysed, the statistics must count as fresh.
        EXPECT_FALSE(PlannerStats::areStale(db().handle()));
    }
    // The statistics hold the table's size, estimated from the sample.
    EXPECT_NEAR(double(statRows("cards")), double(cards), cards / 4.0);
}

TEST_F(PlannerStatsTest, AWorkerAnalysesTheFileOnceAndTellsTheProgram)
{
    addCards(PlannerStats::kFewRows + 10);
    // No statistics exist yet, so the background refresh has work to do.
    ASSERT_EQ(statRows("cards"), -1);
    QObject context;
    bool analysed = false;
    // The worker is given the file path rather than this handle, so the callback reloads the new
    // statistics into this connection.
    PlannerStats::refreshInBackground(db().path(), &context, [&] {
        PlannerStats::reload(db().handle());
        analysed = true;
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return analysed; }));
    // Waits for the worker thread itself to finish, not just for the callback.
    ReaderThreads::waitForAll();
    EXPECT_NEAR(double(statRows("cards")), double(PlannerStats::kFewRows), PlannerStats::kFewRows / 4.0);
    EXPECT_FALSE(PlannerStats::areStale(db().handle()));

    // Nothing to do the second time: the callback is not called.
    bool again = false;
    PlannerStats::refreshInBackground(db().path(), &context, [&] { again = true; });
    ReaderThreads::waitForAll();
    // Delivers any queued callback before checking that it was not called.
    QCoreApplication::processEvents();
    EXPECT_FALSE(again);
}

} // namespace

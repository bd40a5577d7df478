/*
 * Checks the helpers that turn a per-day log of total and mastered card counts into chart points
 * and keep that log up to date. Log text goes through parse and withToday as a JSON object keyed
 * by date. updateStoredLog reads and writes that text in the "studyGraspLog" preference.
 * ReviewHistory rebuilds days from card ids and reviews, and withReviewDays merges those days with
 * the stored ones. sampleIndices thins a long log so that userPoints draws at most 15 of its days.
 */
#include "service/stats/MemoryCurve.h"

#include "common/Preferences.h"
#include "service/collection/AppCore.h"
#include "support/TestEnvironment.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <ostream>

namespace memory_curve_test {

namespace {

using Entry = MemoryCurve::Entry;

// Up to 15 entries every index is kept. Above that, the expected lists match index i*(count-1)/14
// for i = 0..14, rounded with halves going up. For 16 entries that is i*15/14: i=6 gives 6.43, so
// 6; i=7 gives 7.5, so 8. The first and last entries are always kept.
TEST(MemoryCurveTest, SamplesFifteenDaysFromALongLog)
{
    // Gives 0, 2, …, 28, which is fifteen indices. This is the sampling of 29 days, where the step
    // 28/14 is exactly 2.
    const auto evens = [] {
        QList<int> list;
        for (int i = 0; i <= 28; i += 2)
            list.append(i);
        return list;
    };
    const std::pair<int, QList<int>> cases[] = {
        { 0, {} },
        { 3, { 0, 1, 2 } },
        { 14, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 } },
        { 15, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14 } },
        { 16, { 0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15 } }, // 7.5 rounds up: 7 is skipped
        { 29, evens() },
    };
    for (const auto& [count, indices] : cases)
        EXPECT_EQ(MemoryCurve::sampleIndices(count), indices) << count;
}

// Each kept entry gives x = its position among the drawn points and y = graspCount/totalCount*10.
// For example, 50/200 gives 2.5. A zero total gives 0 instead of failing.
TEST(MemoryCurveTest, UserPointsAreTheMasteredShareTimesTen)
{
    const QList<Entry> log = { { "2024-03-01", 200, 50 }, { "2024-03-02", 0, 0 }, { "2024-03-03", 100, 100 } };
    EXPECT_EQ(MemoryCurve::userPoints(log), (QList<QPointF> { { 0, 2.5 }, { 1, 0 }, { 2, 10 } }));

    // 29 days with a total of 100 and a mastered count equal to the day number, so each y is
    // day/10.
    QList<Entry> month;
    for (int day = 1; day <= 29; ++day)
        month.append({ QStringLiteral("2024-02-%1").arg(day, 2, 10, QLatin1Char('0')), 100, day });
    const QList<QPointF> points = MemoryCurve::userPoints(month);
    ASSERT_EQ(points.size(), 15);
    EXPECT_EQ(points.first(), QPointF(0, 0.1));
    // Point 7 comes from sampled log index 14, which is day 15: 15/100*10 = 1.5. x counts drawn
    // points, not log positions.
    EXPECT_EQ(points[7], QPointF(7, 1.5)); // index 14: the 15th day
    EXPECT_EQ(points.last(), QPointF(14, 2.9));
}

// A date already in the log keeps its place and takes the new counts. A new date goes last. An
// empty text starts a one-day log.
TEST(MemoryCurveTest, TodaysEntryIsRewrittenInItsFirstPlace)
{
    const QString log = R"({"2024-03-01":{"totalCount":10,"graspCount":1},"2024-03-02":{"totalCount":10,"graspCount":2}})";
    const auto rewritten = MemoryCurve::withToday(log, "2024-03-01", 12, 3);
    ASSERT_TRUE(rewritten);
    EXPECT_EQ(MemoryCurve::parse(*rewritten),
        (QList<Entry> { { "2024-03-01", 12, 3 }, { "2024-03-02", 10, 2 } }));

    const auto appended = MemoryCurve::withToday(log, "2024-03-03", 12, 4);
    ASSERT_TRUE(appended);
    EXPECT_EQ(MemoryCurve::parse(*appended)->last(), (Entry { "2024-03-03", 12, 4 }));

    EXPECT_EQ(MemoryCurve::parse(*MemoryCurve::withToday(QString(), "2024-03-03", 1, 0)),
        (QList<Entry> { { "2024-03-03", 1, 0 } }));
    // Bad JSON, an array and a bare number are all refused, both when parsing and when adding
    // today.
    for (const QString& broken : { QStringLiteral("{oops"), QStringLiteral("[1,2]"), QStringLiteral("7") }) {
        EXPECT_FALSE(MemoryCurve::parse(broken)) << broken.toStdString();
        EXPECT_FALSE(MemoryCurve::withToday(broken, "2024-03-03", 1, 0)) << broken.toStdString();
    }
}

// The stored text is checked verbatim, so key order and the totalCount/graspCount order inside
// each day are part of the contract.
TEST(MemoryCurveTest, StoredLogGetsTodayOnlyWhenItIsALog)
{
    // Starts from a known app state, and resets again at the end so this preference does not leak
    // into other tests.
    testenv::resetAppState();
    Preferences& sp = AppCore::instance().sp();
    sp.setString("studyGraspLog", R"({"2024-03-01":{"totalCount":10,"graspCount":1}})");
    const auto drawn = MemoryCurve::updateStoredLog(sp, "2024-03-02", 20, 5);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->size(), 2);
    EXPECT_EQ(sp.getString("studyGraspLog"),
        R"({"2024-03-01":{"totalCount":10,"graspCount":1},"2024-03-02":{"totalCount":20,"graspCount":5}})");
    // Shown twice on one day: still one entry for it.
    EXPECT_EQ(MemoryCurve::updateStoredLog(sp, "2024-03-02", 21, 6)->size(), 2);

    // When the stored value is not a log, nothing is drawn and the value is left exactly as it
    // was.
    sp.setString("studyGraspLog", "not a log");
    EXPECT_FALSE(MemoryCurve::updateStoredLog(sp, "2024-03-02", 20, 5));
    EXPECT_EQ(sp.getString("studyGraspLog"), "not a log");
    testenv::resetAppState();
}

// x runs 1 to 10 and then jumps to 12, so index 10 holds x = 12.
TEST(MemoryCurveTest, StandardCurveHasNoPointAtEleven)
{
    const QList<QPointF> curve = MemoryCurve::standardCurve();
    ASSERT_EQ(curve.size(), 12);
    EXPECT_EQ(curve.first(), QPointF(1, 10));
    EXPECT_EQ(curve[9], QPointF(10, 1.8));
    EXPECT_EQ(curve[10], QPointF(12, 1.7));
}

// Local time on a 2024 date, in milliseconds. It serves both as a card id and as a review id,
// because ReviewHistory reads ids as times.
qint64 at(int month, int day, int hour)
{
    return QDateTime(QDate(2024, month, day), QTime(hour, 0)).toMSecsSinceEpoch();
}

// Lets gtest print a failing Entry as "date grasp/total" instead of raw bytes.
[[maybe_unused]] void PrintTo(const Entry& entry, std::ostream* out)
{
    *out << entry.date.toStdString() << " " << entry.graspCount << "/" << entry.totalCount;
}

// Reviews in id order, as the review log gives them, and the days they make.
TEST(MemoryCurveTest, ReviewLogDaysCountTheCardsMasteredAtEachDaysEnd)
{
    struct Review {
        qint64 id;
        qint64 card;
        qint64 interval;
    };
    struct Case {
        const char* name;
        QList<qint64> cards;
        QList<Review> reviews;
        QList<Entry> days;
    };
    // Cards a and b are made on March 1 and c on March 3. gone is reviewed but is not in any card
    // list. late is made in June, after its only review.
    const qint64 a = at(3, 1, 8), b = at(3, 1, 9), c = at(3, 3, 8), gone = at(2, 1, 8), late = at(6, 1, 8);
    // First case, traced: on 3-02 two cards exist and only b (interval 12) counts as mastered. On
    // 3-03 c exists and a's interval of 15 makes it mastered too. On 3-05 b's negative interval
    // drops it, leaving 1. Intervals of 3 and 2 do not count as mastered, while 10 and 11 do.
    const Case cases[] = {
        { "mastered by a long interval, lost again by a lapse; a deleted card's reviews left out",
            { a, b, c },
            { { at(3, 2, 10), a, 3 }, { at(3, 2, 11), b, 12 }, { at(3, 3, 9), a, 15 }, { at(3, 3, 10), gone, 20 },
                { at(3, 5, 10), b, -600 } },
            { { "2024-03-02", 2, 1 }, { "2024-03-03", 3, 2 }, { "2024-03-05", 3, 1 } } },
        // Cards made after their reviews (imported with new ids) still count as the cards there were.
        { "never fewer cards than were reviewed", { late }, { { at(3, 2, 10), late, 11 } },
            { { "2024-03-02", 1, 1 } } },
        { "an id in seconds falls on its day", { a }, { { at(3, 2, 23) / 1000, a, 10 }, { at(3, 3, 1), a, 2 } },
            { { "2024-03-02", 1, 1 }, { "2024-03-03", 1, 0 } } },
        { "no reviews, no days", { a, b }, {}, {} },
    };
    // Each case uses a fresh history. finish yields one entry for each day that had a review, and
    // nothing when there were no reviews.
    for (const Case& test : cases) {
        MemoryCurve::ReviewHistory history(test.cards);
        for (const Review& review : test.reviews)
            history.add(review.id, review.card, review.interval);
        EXPECT_EQ(history.finish(), test.days) << test.name;
    }
}

// Entries are merged by date and kept in date order. A stored day keeps its own counts (3-03 stays
// 10/9) over the review log's. With no review days the stored list comes back unchanged.
TEST(MemoryCurveTest, StoredDaysKeepTheirCountsAmongTheReviewLogDays)
{
    const QList<Entry> stored = { { "2024-03-03", 10, 9 }, { "2024-05-10", 4, 2 } };
    const QList<Entry> reviewDays = { { "2024-03-02", 2, 1 }, { "2024-03-03", 3, 2 }, { "2024-03-04", 3, 3 } };
    EXPECT_EQ(MemoryCurve::withReviewDays(stored, reviewDays),
        (QList<Entry> { { "2024-03-02", 2, 1 }, { "2024-03-03", 10, 9 }, { "2024-03-04", 3, 3 }, { "2024-05-10", 4, 2 } }));
    EXPECT_EQ(MemoryCurve::withReviewDays(stored, {}), stored);
    // A single day is not enough to draw. The same day merged with three review days is enough.
    EXPECT_FALSE(MemoryCurve::isEnoughToDraw({ { "2024-05-10", 4, 2 } }));
    EXPECT_TRUE(MemoryCurve::isEnoughToDraw(MemoryCurve::withReviewDays({ { "2024-05-10", 4, 2 } }, reviewDays)));
}

} // namespace

} // namespace memory_curve_test

#include "service/stats/MemoryCurve.h"

#include "common/Preferences.h"
#include "service/collection/AppCore.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using Entry = MemoryCurve::Entry;

TEST(MemoryCurveTest, SamplesFifteenDaysFromALongLog)
{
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

TEST(MemoryCurveTest, UserPointsAreTheMasteredShareTimesTen)
{
    const QList<Entry> log = { { "2024-03-01", 200, 50 }, { "2024-03-02", 0, 0 }, { "2024-03-03", 100, 100 } };
    EXPECT_EQ(MemoryCurve::userPoints(log), (QList<QPointF> { { 0, 2.5 }, { 1, 0 }, { 2, 10 } }));

    QList<Entry> month;
    for (int day = 1; day <= 29; ++day)
        month.append({ QStringLiteral("2024-02-%1").arg(day, 2, 10, QLatin1Char('0')), 100, day });
    const QList<QPointF> points = MemoryCurve::userPoints(month);
    ASSERT_EQ(points.size(), 15);
    EXPECT_EQ(points.first(), QPointF(0, 0.1));
    EXPECT_EQ(points[7], QPointF(7, 1.5)); // index 14: the 15th day
    EXPECT_EQ(points.last(), QPointF(14, 2.9));
}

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
    for (const QString& broken : { QStringLiteral("{oops"), QStringLiteral("[1,2]"), QStringLiteral("7") }) {
        EXPECT_FALSE(MemoryCurve::parse(broken)) << broken.toStdString();
        EXPECT_FALSE(MemoryCurve::withToday(broken, "2024-03-03", 1, 0)) << broken.toStdString();
    }
}

TEST(MemoryCurveTest, StoredLogGetsTodayOnlyWhenItIsALog)
{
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

    sp.setString("studyGraspLog", "not a log");
    EXPECT_FALSE(MemoryCurve::updateStoredLog(sp, "2024-03-02", 20, 5));
    EXPECT_EQ(sp.getString("studyGraspLog"), "not a log");
    testenv::resetAppState();
}

TEST(MemoryCurveTest, StandardCurveHasNoPointAtEleven)
{
    const QList<QPointF> curve = MemoryCurve::standardCurve();
    ASSERT_EQ(curve.size(), 12);
    EXPECT_EQ(curve.first(), QPointF(1, 10));
    EXPECT_EQ(curve[9], QPointF(10, 1.8));
    EXPECT_EQ(curve[10], QPointF(12, 1.7));
}

} // namespace

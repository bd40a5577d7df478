/*
 * Tests TimeUtil's formatting of epoch values and its replaceable clock. TearDown passes an empty
 * function to setClock after each test, so that a fixed clock set by one test does not leak into
 * the next.
 */
#include "common/TimeUtil.h"

#include <QDateTime>
#include <gtest/gtest.h>

// The test binary runs with TZ=Asia/Shanghai (UTC+8, no daylight saving).
class TimeUtilTest : public testing::Test
{
protected:
    void TearDown() override { TimeUtil::setClock({}); }
};

TEST_F(TimeUtilTest, FormatReadsSmallValuesAsSeconds)
{
    struct Case
    {
        const char* pattern;
        qint64 time;
        const char* expected;
    };
    // The boundary between units sits at 100000000000. 99999999999 is still read as seconds, while
    // 100000000000 is read as milliseconds and gives 1973-03-03 17:46:40 in UTC+8.
    const Case cases[] = {
        { "yyyy-MM-dd", 1700000000, "2023-11-15" },
        { "yyyy-MM-dd", 1700000000000, "2023-11-15" },
        { "yyyy-MM-dd HH:mm:ss", 1700000000, "2023-11-15 06:13:20" },
        { "yyyy-MM-dd HH:mm:ss", 99999999999, "5138-11-16 17:46:39" }, // still seconds
        { "yyyy-MM-dd HH:mm:ss", 100000000000, "1973-03-03 17:46:40" }, // milliseconds from here
        { "yyyyMMdd", 1700000000, "20231115" },
        { "yyyy/MM/dd", 1700000000, "2023/11/15" },
        { "yyyy/MM", 1700000000, "2023/11" },
        { "MM/dd", 1700000000, "11/15" },
        { "yyyy年MM月dd日", 1700000000, "2023年11月15日" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeUtil::format(c.pattern, c.time), QString(c.expected)) << c.pattern << " " << c.time;
}

TEST_F(TimeUtilTest, SettableClockDrivesNowAndToday)
{
    // 2023-11-15 00:30 local is 2023-11-14 16:30 UTC.
    const qint64 now = QDateTime(QDate(2023, 11, 15), QTime(0, 30, 0, 999)).toMSecsSinceEpoch();
    TimeUtil::setClock([now] { return now; });
    EXPECT_EQ(TimeUtil::nowMilliseconds(), now);
    EXPECT_EQ(TimeUtil::nowSecond(), now / 1000);
    // With the clock at 00:30:00.999 local time, today is local midnight of the same date. The
    // second forms are the millisecond forms divided by 1000, which drops the .999.
    EXPECT_EQ(TimeUtil::todayMilliseconds(), QDateTime(QDate(2023, 11, 15), QTime(0, 0)).toMSecsSinceEpoch());
    EXPECT_EQ(TimeUtil::todaySecond(), TimeUtil::todayMilliseconds() / 1000);
    EXPECT_EQ(TimeUtil::format("yyyy-MM-dd"), "2023-11-15");
}

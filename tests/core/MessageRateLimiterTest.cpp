/*
 * Drives MessageRateLimiter with explicit millisecond times. The limiter allows a burst and then a
 * steady rate. It reports the first refusal of each flood as RefuseFirst and later ones as Refuse.
 * Both kinds add to refusedCount.
 */
#include "common/MessageRateLimiter.h"

#include <gtest/gtest.h>
#include <vector>

using Verdict = MessageRateLimiter::Verdict;

TEST(MessageRateLimiterTest, BurstThenRateAndOneFirstRefusalPerFlood)
{
    const struct
    {
        const char* name;
        qint64 atMs;
        Verdict expected;
    } steps[] = {
        { "burst 1", 0, Verdict::Accept },
        { "burst 2", 0, Verdict::Accept },
        { "burst 3", 0, Verdict::Accept },
        { "over the burst", 0, Verdict::RefuseFirst },
        { "still flooding", 10, Verdict::Refuse },
        { "still flooding", 90, Verdict::Refuse },
        { "one token back after 100 ms", 100, Verdict::Accept },
        { "empty again: the same flood", 100, Verdict::Refuse },
        { "a clock that goes back gives nothing", 50, Verdict::Refuse },
        { "the flood goes on at its rate", 200, Verdict::Accept },
        { "", 200, Verdict::Refuse },
        { "long quiet refills only the burst", 100000, Verdict::Accept },
        { "", 100000, Verdict::Accept },
        { "", 100000, Verdict::Accept },
        { "a new flood after a quiet time", 100000, Verdict::RefuseFirst },
        { "", 100001, Verdict::Refuse },
    };
    // A burst of 3 at 10 per second, so one message is allowed back every 100 ms. The eight
    // refusals in the table are what refusedCount must report.
    MessageRateLimiter limiter(3, 10);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(limiter.take(step.atMs), step.expected) << "at " << step.atMs;
    }
    EXPECT_EQ(limiter.refusedCount(), 8);
}

// Times run from 0 to 9999 ms. Accepts may not exceed the burst plus 10 s at the rate, with one
// extra for the starting edge. The rate alone sets the lower bound.
TEST(MessageRateLimiterTest, AFloodIsBoundedByTheRate)
{
    MessageRateLimiter limiter(20, 20);
    int accepted = 0;
    // 100,000 messages spread over 10 seconds.
    for (int i = 0; i < 100000; ++i)
        accepted += limiter.take(i / 10) == Verdict::Accept;
    EXPECT_LE(accepted, 20 + 20 * 10 + 1);
    EXPECT_GE(accepted, 20 * 10);
}

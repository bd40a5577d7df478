/*
 * Tests a polling object that repeatedly POSTs a state to "/api/wechat/check" on a fake server and
 * emits confirmed once a reply names a user. Each test drives the poll by hand with
 * tickForTesting(), and only the last one uses a short real interval. A test scripts replies on
 * the server, ticks, and then releases and settles the server so that replies reach the poll. It
 * then checks the poll's count(), isRunning(), its state and the requests the server recorded.
 */
#include "NetTestFixture.h"

#include "service/account/WxQrPoll.h"
#include "support/NetWait.h"

#include <QSignalSpy>

using testsupport::FakeReply;
using testsupport::RecordedRequest;
using testsupport::releaseAndSettle;
using testsupport::waitUntil;

namespace {
// Builds a reply with result_code 1. When user is an invalid QVariant, the "user" member is left
// out of data entirely rather than sent as null.
FakeReply checkReply(const QVariant& user)
{
    QVariantMap data;
    if (user.isValid())
        data.insert("user", user);
    return FakeReply::json(QVariantMap { { "result_code", 1 }, { "result_info", "ok" }, { "data", data } });
}
}

class WxQrPollTest : public NetTest {
protected:
    // The long interval means the poll's own timer never fires during a test. TearDown puts back
    // 1000 ms so later tests get the normal pace.
    void SetUp() override
    {
        NetTest::SetUp();
        // The poll moves only when a test ticks it (or shortens the interval).
        WxQrPoll::setIntervalMsForTesting(3600000);
    }
    void TearDown() override
    {
        WxQrPoll::setIntervalMsForTesting(1000);
        NetTest::TearDown();
    }

    // Counts only check requests among everything the server recorded, so requests to other paths
    // do not affect the totals.
    int checks() const
    {
        int n = 0;
        for (const auto& request : server.requests())
            n += request.path == "/api/wechat/check" ? 1 : 0;
        return n;
    }
};

// The poll stops itself after kLastTick ticks, having sent 121 checks that never named a user.
// Each check carries only the state.
TEST_F(WxQrPollTest, AnUnconfirmedCodeIsCheckedAtMost121Times)
{
    server.on("POST", "/api/wechat/check", checkReply(QVariant()));
    WxQrPoll poll;
    QSignalSpy confirmed(&poll, &WxQrPoll::confirmed);
    poll.start("st-1");
    for (int tick = 1; tick <= WxQrPoll::kLastTick; ++tick) {
        ASSERT_TRUE(poll.isRunning()) << "before tick " << tick;
        poll.tickForTesting();
    }
    EXPECT_FALSE(poll.isRunning()); // no tick after the last one
    EXPECT_EQ(poll.count(), 121);
    // Lets every sent check get its reply, so checks() and confirmed reflect all 121 requests.
    ASSERT_TRUE(releaseAndSettle(server));
    EXPECT_EQ(checks(), 121);
    EXPECT_EQ(confirmed.count(), 0);
    const RecordedRequest last = server.lastRequest();
    EXPECT_EQ(last.method, "POST");
    EXPECT_EQ(last.json().toMap(), (QVariantMap { { "state", "st-1" } }));
}

TEST_F(WxQrPollTest, UnusableUsersKeepThePollGoingAndAUserEndsIt)
{
    // Not a user yet: no member, an empty map, a text, another result code.
    const FakeReply unusable[] = {
        checkReply(QVariant()),
        checkReply(QVariantMap()),
        checkReply(QString("pending")),
        FakeReply::json(QVariantMap { { "result_code", 0 }, { "result_info", "wait" },
            { "data", QVariantMap { { "user", QVariantMap { { "token", "no" } } } } } }),
    };
    // The queued replies are used once each, in order, before the standing user reply. So ticks 1
    // to 4 get the unusable replies and tick 5 gets the user.
    for (const FakeReply& reply : unusable)
        server.queue("POST", "/api/wechat/check", reply);
    const QVariantMap user { { "token", "tok-qr" }, { "user_id", 5 } };
    server.on("POST", "/api/wechat/check", checkReply(user));
    WxQrPoll poll;
    QSignalSpy confirmed(&poll, &WxQrPoll::confirmed);
    poll.start("st-2");
    for (int tick = 1; tick <= 4; ++tick) {
        SCOPED_TRACE(tick);
        poll.tickForTesting();
        ASSERT_TRUE(releaseAndSettle(server));
        EXPECT_EQ(checks(), tick);
        EXPECT_EQ(confirmed.count(), 0);
        EXPECT_TRUE(poll.isRunning());
    }
    poll.tickForTesting();
    ASSERT_TRUE(releaseAndSettle(server));
    EXPECT_EQ(confirmed.count(), 1);
    // The signal's first argument is the user map exactly as the server sent it.
    EXPECT_EQ(confirmed.first().first().toMap(), user);
    EXPECT_FALSE(poll.isRunning()); // no tick after the user was named
    EXPECT_EQ(poll.count(), 5);
    EXPECT_EQ(checks(), 5);
}

// The held reply lets the test stop the poll while the check is still in flight. The user the
// server then returns must not be reported.
TEST_F(WxQrPollTest, RepliesAfterStopAreIgnored)
{
    const QVariantMap user { { "token", "tok-late" }, { "user_id", 5 } };
    server.on("POST", "/api/wechat/check", checkReply(user).heldUntilReleased());
    WxQrPoll poll;
    QSignalSpy confirmed(&poll, &WxQrPoll::confirmed);
    poll.start("st-3");
    poll.tickForTesting();
    ASSERT_TRUE(server.waitForHeld(1));
    poll.stop();
    EXPECT_FALSE(poll.isRunning());
    ASSERT_TRUE(releaseAndSettle(server));
    EXPECT_EQ(confirmed.count(), 0);
    // A tick after the stop (a timer event already on its way) sends nothing.
    poll.tickForTesting();
    ASSERT_TRUE(releaseAndSettle(server));
    EXPECT_EQ(checks(), 1);
    EXPECT_EQ(confirmed.count(), 0);
}

TEST_F(WxQrPollTest, ANewCodeRestartsTheCountWithOnePoll)
{
    server.on("POST", "/api/wechat/check", checkReply(QVariant()));
    // A 20 ms interval lets the poll's own timer run. The test relies on this, since it never
    // ticks by hand.
    WxQrPoll::setIntervalMsForTesting(20);
    WxQrPoll poll;
    poll.start("first");
    ASSERT_TRUE(waitUntil([&] { return poll.count() >= 3; }));
    // Restarting with a new state resets the count to zero at once, and later checks carry the new
    // state.
    poll.start("second");
    EXPECT_EQ(poll.count(), 0);
    EXPECT_EQ(poll.state(), "second");
    const auto checksFor = [this](const QString& state) {
        int n = 0;
        for (const auto& request : server.requests())
            n += request.json().toMap().value("state") == state ? 1 : 0;
        return n;
    };
    EXPECT_TRUE(waitUntil([&] { return checksFor("second") >= 3; }));
}

#include "NetTestFixture.h"

#include "service/account/WxQrPoll.h"

#include <QSignalSpy>

using testsupport::FakeReply;
using testsupport::pumpEvents;
using testsupport::RecordedRequest;
using testsupport::waitUntil;

namespace {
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
    void SetUp() override
    {
        NetTest::SetUp();
        WxQrPoll::setIntervalMsForTesting(5);
    }
    void TearDown() override
    {
        WxQrPoll::setIntervalMsForTesting(1000);
        NetTest::TearDown();
    }

    int checks() const
    {
        int n = 0;
        for (const auto& request : server.requests())
            n += request.path == "/api/wechat/check" ? 1 : 0;
        return n;
    }
};

TEST_F(WxQrPollTest, AnUnconfirmedCodeIsCheckedAtMost121Times)
{
    server.on("POST", "/api/wechat/check", checkReply(QVariant()));
    WxQrPoll poll;
    QSignalSpy confirmed(&poll, &WxQrPoll::confirmed);
    poll.start("st-1");
    ASSERT_TRUE(waitUntil([&] { return !poll.isRunning(); }, 20000));
    EXPECT_EQ(poll.count(), 121);
    ASSERT_TRUE(server.waitForRequests(121, 10000));
    pumpEvents(100); // no tick after the last one
    EXPECT_EQ(checks(), 121);
    EXPECT_EQ(confirmed.count(), 0);
    const RecordedRequest last = server.lastRequest();
    EXPECT_EQ(last.method, "POST");
    EXPECT_EQ(last.json().toMap(), (QVariantMap { { "state", "st-1" } }));
}

TEST_F(WxQrPollTest, UnusableUsersKeepThePollGoingAndAUserEndsIt)
{
    // Not a user yet: no member, an empty map, a text, another result code.
    server.queue("POST", "/api/wechat/check", checkReply(QVariant()));
    server.queue("POST", "/api/wechat/check", checkReply(QVariantMap()));
    server.queue("POST", "/api/wechat/check", checkReply(QString("pending")));
    server.queue("POST", "/api/wechat/check",
        FakeReply::json(QVariantMap { { "result_code", 0 }, { "result_info", "wait" },
            { "data", QVariantMap { { "user", QVariantMap { { "token", "no" } } } } } }));
    const QVariantMap user { { "token", "tok-qr" }, { "user_id", 5 } };
    server.on("POST", "/api/wechat/check", checkReply(user).withDelay(0));
    WxQrPoll::setIntervalMsForTesting(40);
    WxQrPoll poll;
    QSignalSpy confirmed(&poll, &WxQrPoll::confirmed);
    poll.start("st-2");
    ASSERT_TRUE(waitUntil([&] { return confirmed.count() > 0; }, 10000));
    EXPECT_FALSE(poll.isRunning());
    const int ticks = poll.count();
    EXPECT_GE(ticks, 5);
    pumpEvents(200);
    EXPECT_EQ(confirmed.count(), 1);
    EXPECT_EQ(confirmed.first().first().toMap(), user);
    EXPECT_EQ(poll.count(), ticks); // no tick after the user was named
    EXPECT_LE(checks(), ticks);
}

TEST_F(WxQrPollTest, RepliesAfterStopAreIgnored)
{
    const QVariantMap user { { "token", "tok-late" }, { "user_id", 5 } };
    server.on("POST", "/api/wechat/check", checkReply(user).withDelay(300));
    WxQrPoll poll;
    QSignalSpy confirmed(&poll, &WxQrPoll::confirmed);
    poll.start("st-3");
    ASSERT_TRUE(server.waitForRequests(1));
    poll.stop();
    EXPECT_FALSE(poll.isRunning());
    pumpEvents(600);
    EXPECT_EQ(confirmed.count(), 0);
}

TEST_F(WxQrPollTest, ANewCodeRestartsTheCountWithOnePoll)
{
    server.on("POST", "/api/wechat/check", checkReply(QVariant()));
    WxQrPoll::setIntervalMsForTesting(20);
    WxQrPoll poll;
    poll.start("first");
    ASSERT_TRUE(waitUntil([&] { return poll.count() >= 3; }));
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

#include "NetTestFixture.h"

#include "service/home/HomeRequests.h"

#include <QDeadlineTimer>
#include <QScopeGuard>
#include <chrono>
#include <thread>

using testsupport::FakeReply;
using testsupport::waitUntil;

class HomeRequestsTest : public NetTest {
};

TEST_F(HomeRequestsTest, TheHomePageIsAskedWithTheStreakAndReadForTheMessageBar)
{
    server.on("GET", "/api/home/homePage",
        FakeReply::json(R"({"result_code":1,"data":{"message_top":{"title":"春季活动","link_url":"https://x.example/a"},
            "version_control":{"status":1,"message":"有新版本"}}})"));
    HomeRequests::HomePageAsk ask;
    ask.studyDays = 5;
    ask.userId = QStringLiteral("77");
    ask.today = QStringLiteral("2025-03-12");
    ask.languageCode = QStringLiteral("zh");
    QObject context;
    std::optional<HomeMessage::HomePage> page;
    HomeRequests::fetchHomePage(&context, ask, [&](const HomeMessage::HomePage& p) { page = p; });
    ASSERT_TRUE(waitUntil([&] { return page.has_value(); }));
    EXPECT_EQ(server.lastRequest().query.value("study_days"), "5");
    EXPECT_EQ(server.lastRequest().query.value("user_id"), "77");
    ASSERT_TRUE(page->title);
    EXPECT_EQ(*page->title, QStringLiteral("春季活动"));
    EXPECT_EQ(page->link, std::optional<QString>(QStringLiteral("https://x.example/a")));
    EXPECT_EQ(page->versionStatus, 1);
    EXPECT_EQ(page->versionMessage, QStringLiteral("有新版本"));

    // Closed today: the title is hidden for the rest of the day.
    ask.bannerClosedDay = ask.today;
    page.reset();
    HomeRequests::fetchHomePage(&context, ask, [&](const HomeMessage::HomePage& p) { page = p; });
    ASSERT_TRUE(waitUntil([&] { return page.has_value(); }));
    ASSERT_TRUE(page->title);
    EXPECT_TRUE(page->title->isEmpty());
}

TEST_F(HomeRequestsTest, AFailedHomePageShowsNothingAndToastsNothing)
{
    server.on("GET", "/api/home/homePage", FakeReply::json(R"({})", 500));
    QObject context;
    bool shown = false;
    HomeRequests::fetchHomePage(&context, {}, [&](const HomeMessage::HomePage&) { shown = true; });
    ASSERT_TRUE(waitUntil([&] { return server.requestCount() == 1; }));
    ASSERT_TRUE(testsupport::waitForNetworkIdle());
    EXPECT_FALSE(shown);
    EXPECT_TRUE(toasts().isEmpty()) << toasts().join('|').toStdString();
}

TEST_F(HomeRequestsTest, AReplyAfterTheHomeIsGoneIsDropped)
{
    server.on("GET", "/api/home/homePage", FakeReply::json(R"({"result_code":1,"data":{}})"));
    bool shown = false;
    {
        QObject context;
        HomeRequests::fetchHomePage(&context, {}, [&](const HomeMessage::HomePage&) { shown = true; });
    }
    ASSERT_TRUE(testsupport::waitForNetworkIdle());
    EXPECT_FALSE(shown);
}

// The home asks for its page while the window starts up, and the window's thread may be busy
// for seconds meanwhile. An endless reply must still end at the reply limit: the network
// thread may not run on reading (and queueing) the body while nobody takes it.
TEST_F(HomeRequestsTest, AnEndlessHomePageStopsAtTheLimitWhileTheWindowIsBusy)
{
    constexpr qint64 kLimit = 1024 * 1024;
    DioManager::setApiReplyLimitForTesting(kLimit);
    const auto restoreLimit = qScopeGuard([] { DioManager::setApiReplyLimitForTesting(0); });
    server.on("GET", "/api/home/homePage", FakeReply::endlessBody(QByteArray(64 * 1024, ' '), "application/json"));
    QObject context;
    bool shown = false;
    HomeRequests::fetchHomePage(&context, {}, [&](const HomeMessage::HomePage&) { shown = true; });
    ASSERT_TRUE(waitUntil([&] { return server.endlessBytesSent() > 0; }));

    // The window's thread out of its loop: the body may reach the socket buffers and one read
    // buffer, never tens of megabytes. A fixed build stops well below; an unbounded one passes
    // the mark unless the machine is too slow to show it in the time given.
    constexpr qint64 kFarPastTheLimit = 48 * kLimit;
    QDeadlineTimer busy(4000);
    while (server.endlessBytesSent() <= kFarPastTheLimit && !busy.hasExpired())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const qint64 sentWhileBusy = server.endlessBytesSent();
    EXPECT_LT(sentWhileBusy, kFarPastTheLimit);

    ASSERT_TRUE(waitUntil([&] { return log->contains("reply larger than 1 MB"); }, 60000))
        << log->messages().join('\n').toStdString();
    ASSERT_TRUE(testsupport::waitForNetworkIdle());
    EXPECT_FALSE(shown);
    EXPECT_TRUE(toasts().isEmpty()) << toasts().join('|').toStdString();
    RecordProperty("sent_while_busy_bytes", std::to_string(sentWhileBusy));
}

#include "App.h"
#include "AppMain.h"
#include "LxLuanchWidget.h"
#include "LxTabBarWidget.h"
#include "MyApp.h"
#include "SarviStart.h"
#include "common/EventBusUtils.h"
#include "common/Global.h"
#include "common/Preferences.h"
#include "engine/BinaryMessenger.h"
#include "engine/MethodChannel.h"
#include "page/Login/LxLoginWidget.h"
#include "page/StartupErrorWidget.h"
#include "service/DbService.h"
#include "support/QtWait.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using Root = SarviStart::Root;

class SarviStartTest : public testing::Test
{
protected:
    static constexpr int kLaunchMs = 150;

    void SetUp() override
    {
        testenv::resetAppState();
        LxLuanchWidget::setLaunchDelayMsForTesting(kLaunchMs);
        // Listens before any start page does: it sees each message before the page handles it.
        EventBusUtils::getInstance()->listen(&busContext, [this](const EventFn& e) {
            events << e;
            if (e.name() == "luancherBack" && !e.isMap() && onLaunchMessage)
                onLaunchMessage();
        });
    }

    void TearDown() override
    {
        // Every launch screen's message is tied to the bus: let this test's arrive while its own
        // start page still listens.
        onLaunchMessage = nullptr;
        EXPECT_TRUE(launchMessagesArrived());
        root.reset();
        testenv::resetAppState();
        LxLuanchWidget::setLaunchDelayMsForTesting(3000);
    }

    Preferences storedPreferences() { return Preferences(AppCore::preferencesPath()); }

    SarviStart* start(engine::BinaryMessenger* messenger = nullptr)
    {
        root.reset(appMain(messenger, nullptr));
        root->resize(800, 600);
        root->show();
        ++starts; // each start page opens with a launch screen
        return static_cast<MyApp*>(root.get())->startPage();
    }

    int seen(const EventFn& event) const
    {
        return int(std::count_if(
            events.begin(), events.end(), [&](const EventFn& e) { return e.payload == event.payload; }));
    }
    int launchMessages() const { return seen(EventFn(QStringLiteral("luancherBack"))); }
    bool launchMessagesArrived()
    {
        return testsupport::waitUntil([&] { return launchMessages() >= starts; }, 15000);
    }
    // Fires the message and returns once every listener has had it.
    bool deliver(const EventFn& event)
    {
        const int before = seen(event);
        EventBusUtils::getInstance()->fire(event);
        return testsupport::waitUntil([&] { return seen(event) > before; });
    }

    QObject busContext;
    QList<EventFn> events;
    std::function<void()> onLaunchMessage;
    int starts = 0;
    std::unique_ptr<QWidget> root;
};

TEST(LxLuanchWidget, FiresLuancherBackAfterItsDelayEvenWhenGone)
{
    EXPECT_EQ(LxLuanchWidget::launchDelayMs(), 3000);
    QObject context;
    int fired = 0;
    EventBusUtils::getInstance()->listen(&context, [&](const EventFn& e) {
        if (e.name() == "luancherBack")
            ++fired;
    });

    // Not yet: a delay far longer than any stall of the machine.
    LxLuanchWidget::setLaunchDelayMsForTesting(600000);
    {
        LxLuanchWidget launch;
        launch.show();
    }
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(fired, 0);

    LxLuanchWidget::setLaunchDelayMsForTesting(20);
    {
        LxLuanchWidget launch;
        launch.show();
    } // gone at once: the message still comes
    EXPECT_TRUE(testsupport::waitUntil([&] { return fired == 1; }));
    LxLuanchWidget::setLaunchDelayMsForTesting(3000);
}

TEST_F(SarviStartTest, FirstStartShowsTheLaunchScreenThenTheSignInPage)
{
    // What the page shows when the launch screen's message comes, before it handles it.
    std::optional<Root> rootAtMessage;
    bool launchWidgetAtMessage = false;
    std::optional<bool> storedAtMessage;
    SarviStart* page = nullptr;
    onLaunchMessage = [&] {
        rootAtMessage = page->currentRoot();
        launchWidgetAtMessage = qobject_cast<LxLuanchWidget*>(page->rootWidget()) != nullptr;
        storedAtMessage = storedPreferences().getBool("backCoverShow");
    };
    page = start();
    EXPECT_EQ(page->currentRoot(), Root::Launch);
    ASSERT_TRUE(launchMessagesArrived());
    // Start-up has run by then, and the launch screen stayed, since it has never been shown in full.
    EXPECT_EQ(rootAtMessage, Root::Launch);
    EXPECT_TRUE(launchWidgetAtMessage);
    EXPECT_EQ(storedAtMessage, true);
    Preferences sp = storedPreferences();
    EXPECT_EQ(sp.getBool("audioReadAutoToBackEnable"), true);

    EXPECT_EQ(page->currentRoot(), Root::Login);
    auto* login = qobject_cast<LxLoginWidget*>(page->rootWidget());
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->isStartRoot);
    EXPECT_EQ(storedPreferences().getBool("hasShowLuanch"), true);
}

TEST_F(SarviStartTest, RootChoiceByStoredFlags)
{
    struct Case
    {
        bool launchShown;
        bool token;
        Root root;
    };
    const Case cases[] = {
        { true, true, Root::TabBar },
        { true, false, Root::Login },
        { false, true, Root::Launch },
        { false, false, Root::Launch },
    };
    for (const Case& c : cases) {
        testenv::resetAppState();
        {
            Preferences sp = storedPreferences();
            if (c.launchShown)
                sp.setBool("hasShowLuanch", true);
            if (c.token) {
                sp.setString("authToken", "session-token");
                sp.setInt("userId", 1001);
            }
        }
        // The root chosen at start-up, as it stands when the launch screen's message comes.
        std::optional<Root> chosen;
        QString token;
        SarviStart* page = nullptr;
        onLaunchMessage = [&] {
            chosen = page->currentRoot();
            token = globals::sessionToken;
        };
        page = start();
        ASSERT_TRUE(launchMessagesArrived());
        EXPECT_EQ(chosen, c.root) << c.launchShown << c.token;
        EXPECT_EQ(token, c.token ? "session-token" : "");
        onLaunchMessage = nullptr;
        root.reset();
    }
}

TEST_F(SarviStartTest, LateLaunchMessageKeepsTheTabShellAndSessionStartsPackageInfo)
{
    {
        Preferences sp = storedPreferences();
        sp.setBool("hasShowLuanch", true);
        sp.setString("authToken", "session-token");
        sp.setInt("userId", 1001);
    }
    SarviStart* page = start();
    ASSERT_TRUE(testsupport::waitUntil([&] { return (page->currentRoot()) == (Root::TabBar); }));
    QWidget* shell = page->rootWidget();
    ASSERT_TRUE(testsupport::waitUntil([&] { return (globals::clientDeviceModel) == (QString("Mac OS")); }));
    EXPECT_EQ(globals::clientDeviceVersion, "2.0.0");
    EXPECT_EQ(globals::sessionUserId, "1001");

    ASSERT_TRUE(launchMessagesArrived()); // the launch screen's message arrives late
    EXPECT_EQ(page->currentRoot(), Root::TabBar);
    EXPECT_EQ(page->rootWidget(), shell);
}

TEST_F(SarviStartTest, LoginOutClearsTheSessionAndLoginBackShowsTheShell)
{
    {
        Preferences sp = storedPreferences();
        sp.setBool("hasShowLuanch", true);
        sp.setString("authToken", "session-token");
        sp.setInt("userId", 1001);
    }
    SarviStart* page = start();
    ASSERT_TRUE(testsupport::waitUntil([&] { return (page->currentRoot()) == (Root::TabBar); }));

    ASSERT_TRUE(deliver(EventFn(QStringLiteral("loginOut"))));
    EXPECT_EQ(page->currentRoot(), Root::Login);
    EXPECT_EQ(globals::sessionToken, "");
    EXPECT_EQ(globals::sessionUserId, "");
    EXPECT_FALSE(app().sp().containsKey("authToken"));
    EXPECT_FALSE(storedPreferences().containsKey("userId"));

    ASSERT_TRUE(deliver(EventFn(QStringLiteral("loginBack"))));
    EXPECT_EQ(page->currentRoot(), Root::TabBar);
    EXPECT_NE(qobject_cast<LxTabBarWidget*>(page->rootWidget()), nullptr);

    // Map messages with the same names are not start-page messages.
    ASSERT_TRUE(deliver(EventFn(QVariantMap { { "name", "loginOut" } })));
    EXPECT_EQ(page->currentRoot(), Root::TabBar);
}

// The launch screen's message comes 3 s after every start; on a later start the user may have
// moved on by then (signed out, or on without signing in): it only re-reads the session.
TEST_F(SarviStartTest, ALateLaunchMessageKeepsTheRootTheUserMovedTo)
{
    {
        Preferences sp = storedPreferences();
        sp.setBool("hasShowLuanch", true);
        sp.setString("authToken", "session-token");
        sp.setInt("userId", 1001);
    }
    SarviStart* page = start();
    ASSERT_TRUE(testsupport::waitUntil([&] { return (page->currentRoot()) == (Root::TabBar); }));
    ASSERT_TRUE(launchMessagesArrived());

    ASSERT_TRUE(deliver(EventFn(QStringLiteral("loginOut"))));
    ASSERT_EQ(page->currentRoot(), Root::Login);
    ASSERT_TRUE(deliver(EventFn(QStringLiteral("luancherBack"))));
    EXPECT_EQ(page->currentRoot(), Root::Login);

    // On without an account (as "暂不登录" does): the shell stays.
    ASSERT_TRUE(deliver(EventFn(QStringLiteral("loginBack"))));
    ASSERT_EQ(page->currentRoot(), Root::TabBar);
    QWidget* shell = page->rootWidget();
    ASSERT_TRUE(deliver(EventFn(QStringLiteral("luancherBack"))));
    EXPECT_EQ(page->currentRoot(), Root::TabBar);
    EXPECT_EQ(page->rootWidget(), shell);
    EXPECT_EQ(globals::sessionToken, "");
}

TEST_F(SarviStartTest, UnopenableDatabaseShowsAnErrorScreenInsteadOfTheProgram)
{
    {
        Preferences sp = storedPreferences();
        sp.setBool("hasShowLuanch", true);
        sp.setString("authToken", "session-token");
    }
    QDir().mkpath(DbService::getUserDatabasePath()); // a folder in the file's place
    SarviStart* page = start();
    ASSERT_TRUE(testsupport::waitUntil([&] { return (page->currentRoot()) == (Root::StartupError); }));
    auto* detail = page->rootWidget()->findChild<QLabel*>("startupErrorDetail");
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->text().contains("collection.anki2"));

    // Session messages do not lead past it.
    ASSERT_TRUE(deliver(EventFn(QStringLiteral("loginBack"))));
    ASSERT_TRUE(launchMessagesArrived());
    EXPECT_EQ(page->currentRoot(), Root::StartupError);
}

TEST_F(SarviStartTest, ChannelHandlerIsInstalledAtTheEndOfStartUp)
{
    engine::Messenger messenger;
    engine::MethodChannel host("plugin_apple", messenger.hostSide());
    QObject context;
    QList<EventFn> events;
    EventBusUtils::getInstance()->listen(&context, [&](const EventFn& e) { events << e; });

    start(messenger.appSide());
    std::optional<engine::MethodResult> early;
    // Delivered before start-up has run: nobody answers yet.
    host.invokeMethod("openUrl", QString("file:///early.apkg"), [&](const engine::MethodResult& r) { early = r; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return early.has_value(); }));

    std::optional<engine::MethodResult> later;
    host.invokeMethod("openUrl", QString("file:///later.apkg"), [&](const engine::MethodResult& r) { later = r; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return later.has_value(); }));
    EXPECT_TRUE(later->isSuccess());
    ASSERT_TRUE(testsupport::waitUntil([&] { return std::any_of(events.begin(), events.end(), [](const EventFn& e) {
        return e.name() == "openUrl" && e.map().value("urlString") == "file:///later.apkg";
    }); }));
}

TEST_F(SarviStartTest, WithoutSignInTheShellCanBeReachedForThisRunOnly)
{
    storedPreferences().setBool("hasShowLuanch", true);
    SarviStart* page = start();
    ASSERT_TRUE(testsupport::waitUntil([&] { return (page->currentRoot()) == (Root::Login); }));
    auto* login = qobject_cast<LxLoginWidget*>(page->rootWidget());
    ASSERT_NE(login, nullptr);
    QTest::mouseClick(login->findChild<QPushButton*>("loginSkip"), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return (page->currentRoot()) == (Root::TabBar); }));
    EXPECT_EQ(globals::sessionToken, "");
    EXPECT_FALSE(storedPreferences().containsKey("authToken"));
}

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
    }

    void TearDown() override
    {
        // Let this test's launch timer fire while its own start page still listens.
        QTest::qWait(kLaunchMs + 50);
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
        return static_cast<MyApp*>(root.get())->startPage();
    }

    std::unique_ptr<QWidget> root;
};

TEST(LxLuanchWidget, FiresLuancherBackAfterThreeSeconds)
{
    EXPECT_EQ(LxLuanchWidget::launchDelayMs(), 3000);
    QObject context;
    QElapsedTimer elapsed;
    qint64 firedAfter = -1;
    EventBusUtils::getInstance()->listen(&context, [&](const EventFn& e) {
        if (e.name() == "luancherBack")
            firedAfter = elapsed.elapsed();
    });
    elapsed.start();
    {
        LxLuanchWidget launch;
        launch.show();
    } // gone at once: the message still comes
    QTest::qWait(2500);
    EXPECT_EQ(firedAfter, -1);
    QTRY_VERIFY_WITH_TIMEOUT(firedAfter >= 0, 2000);
}

TEST_F(SarviStartTest, FirstStartShowsTheLaunchScreenThenTheSignInPage)
{
    SarviStart* page = start();
    EXPECT_EQ(page->currentRoot(), Root::Launch);
    QTest::qWait(kLaunchMs / 3);
    // Start-up has run: still the launch screen, since it has never been shown in full.
    EXPECT_EQ(page->currentRoot(), Root::Launch);
    EXPECT_NE(qobject_cast<LxLuanchWidget*>(page->rootWidget()), nullptr);
    Preferences sp = storedPreferences();
    EXPECT_EQ(sp.getBool("backCoverShow"), true);
    EXPECT_EQ(sp.getBool("audioReadAutoToBackEnable"), true);

    QTRY_COMPARE(page->currentRoot(), Root::Login);
    auto* login = qobject_cast<LxLoginWidget*>(page->rootWidget());
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->isRoot());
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
        SarviStart* page = start();
        QTest::qWait(kLaunchMs / 3);
        EXPECT_EQ(page->currentRoot(), c.root) << c.launchShown << c.token;
        EXPECT_EQ(globals::sessionToken, c.token ? "session-token" : "");
        QTest::qWait(kLaunchMs + 50);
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
    QTRY_COMPARE(page->currentRoot(), Root::TabBar);
    QWidget* shell = page->rootWidget();
    QTRY_COMPARE(globals::clientDeviceModel, QString("Mac OS"));
    EXPECT_EQ(globals::clientDeviceVersion, "2.0.0");
    EXPECT_EQ(globals::sessionUserId, "1001");

    QTest::qWait(kLaunchMs + 50); // the launch screen's message arrives late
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
    QTRY_COMPARE(page->currentRoot(), Root::TabBar);

    EventBusUtils::getInstance()->fire(EventFn(QStringLiteral("loginOut")));
    QTRY_COMPARE(page->currentRoot(), Root::Login);
    EXPECT_EQ(globals::sessionToken, "");
    EXPECT_EQ(globals::sessionUserId, "");
    EXPECT_FALSE(app().sp().containsKey("authToken"));
    EXPECT_FALSE(storedPreferences().containsKey("userId"));

    EventBusUtils::getInstance()->fire(EventFn(QStringLiteral("loginBack")));
    QTRY_COMPARE(page->currentRoot(), Root::TabBar);
    EXPECT_NE(qobject_cast<LxTabBarWidget*>(page->rootWidget()), nullptr);

    // Map messages with the same names are not start-page messages.
    EventBusUtils::getInstance()->fire(EventFn(QVariantMap { { "name", "loginOut" } }));
    QTest::qWait(20);
    EXPECT_EQ(page->currentRoot(), Root::TabBar);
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
    QTRY_COMPARE(page->currentRoot(), Root::StartupError);
    auto* detail = page->rootWidget()->findChild<QLabel*>("startupErrorDetail");
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->text().contains("collection.anki2"));

    // Session messages do not lead past it.
    EventBusUtils::getInstance()->fire(EventFn(QStringLiteral("loginBack")));
    QTest::qWait(kLaunchMs + 50);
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
    QTRY_VERIFY(early.has_value());

    std::optional<engine::MethodResult> later;
    host.invokeMethod("openUrl", QString("file:///later.apkg"), [&](const engine::MethodResult& r) { later = r; });
    QTRY_VERIFY(later.has_value());
    EXPECT_TRUE(later->isSuccess());
    QTRY_VERIFY(std::any_of(events.begin(), events.end(), [](const EventFn& e) {
        return e.name() == "openUrl" && e.map().value("urlString") == "file:///later.apkg";
    }));
}

TEST_F(SarviStartTest, WithoutSignInTheShellCanBeReachedForThisRunOnly)
{
    storedPreferences().setBool("hasShowLuanch", true);
    SarviStart* page = start();
    QTRY_COMPARE(page->currentRoot(), Root::Login);
    auto* login = qobject_cast<LxLoginWidget*>(page->rootWidget());
    ASSERT_NE(login, nullptr);
    QTest::mouseClick(login->findChild<QPushButton*>("loginSkip"), Qt::LeftButton);
    QTRY_COMPARE(page->currentRoot(), Root::TabBar);
    EXPECT_EQ(globals::sessionToken, "");
    EXPECT_FALSE(storedPreferences().containsKey("authToken"));
}

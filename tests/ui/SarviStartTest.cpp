/*
 * Tests the start page that appMain builds and the root it chooses from stored preferences: the
 * launch screen, sign-in, the tab shell or a start-up error screen. It also checks how the page
 * answers bus messages for signing out, signing back and the launch screen's delayed message, the
 * method channel handler, and restore from a backup. The fixture shortens the launch delay and
 * records every bus message before the page sees it. It counts starts, so TearDown can wait for
 * each launch screen's message before the root is destroyed.
 */
#include "App.h"
#include "AppMain.h"
#include "LxLuanchWidget.h"
#include "LxTabBarWidget.h"
#include "MyApp.h"
#include "SarviStart.h"
#include "common/EventBusUtils.h"
#include "common/Global.h"
#include "component/LxAudioHandler.h"
#include "common/Preferences.h"
#include "engine/BinaryMessenger.h"
#include "engine/MethodChannel.h"
#include "page/Login/LxLoginWidget.h"
#include "page/StartupErrorWidget.h"
#include "common/Translations.h"
#include "common/LoginSession.h"
#include "component/OverlayRoute.h"
#include "service/collection/CollectionFile.h"
#include "service/collection/DbService.h"
#include "service/files/FileService.h"
#include "support/QtWait.h"
#include "support/TestEnvironment.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using Root = SarviStart::Root;

// What a user without network does to reach the collection: a sign-in that cannot reach the
// server (the test environment's server address has nobody listening) brings up "暂不登录".
static bool reachTheWayWithoutAccount(LxLoginWidget* login)
{
    // The agreement flag is set first and the account and code fields are filled by object name.
    // After the sign-in button is clicked, this waits until the widget offers the way without an
    // account.
    globals::agreementAccepted = true;
    QTest::keyClicks(login->findChild<QLineEdit*>("loginAccount"), QStringLiteral("13800138000"));
    QTest::keyClicks(login->findChild<QLineEdit*>("loginCode"), QStringLiteral("246810"));
    QTest::mouseClick(login->findChild<QPushButton*>("loginButton"), Qt::LeftButton);
    return testsupport::waitUntil([login] { return login->offersWayWithoutAccount(); });
}

class SarviStartTest : public testing::Test
{
protected:
    // A short launch delay makes each start's message arrive quickly; TearDown puts back 3000, the
    // default that the LxLuanchWidget test checks.
    static constexpr int kLaunchMs = 150;

    void SetUp() override
    {
        testenv::resetAppState();
        LxLuanchWidget::setLaunchDelayMsForTesting(kLaunchMs);
        // Listens before any start page does: it sees each message before the page handles it.
        EventBusUtils::getInstance()->listen(&busContext, [this](const EventFn& e) {
            events << e;
            // Only a non-map luancherBack triggers the hook. Since the hook runs inside this
            // listener, it sees the page's state before the page reacts.
            if (e.name() == "luancherBack" && !e.isMap() && onLaunchMessage)
                onLaunchMessage();
        });
    }

    void TearDown() override
    {
        // Every launch screen's message is tied to the bus: let this test's arrive while its own
        // start page still listens.
        onLaunchMessage = nullptr;
        // starts counts the launch screens opened, so this waits until as many launch messages as
        // starts have arrived.
        EXPECT_TRUE(launchMessagesArrived());
        root.reset();
        // The program's player that appMain started holds the player's path on the session bus:
        // a later test in this process exports its own there.
        if (startedPlayer) {
            // Deleted only when this run's appMain created it; the QPointer is null if the player
            // is already gone.
            delete startedPlayer.data();
            globals::audioHandler = nullptr;
        }
        testenv::resetAppState();
        LxLuanchWidget::setLaunchDelayMsForTesting(3000);
    }

    Preferences storedPreferences() { return Preferences(AppCore::preferencesPath()); }

    // Notes whether a player existed before, so the fixture takes charge only of one that appMain
    // created. root takes over the new top widget, and the reset destroys any earlier root.
    SarviStart* start(engine::BinaryMessenger* messenger = nullptr)
    {
        const bool hadPlayer = globals::audioHandler != nullptr;
        root.reset(appMain(messenger, nullptr));
        if (!hadPlayer)
            startedPlayer = globals::audioHandler;
        root->resize(800, 600);
        root->show();
        ++starts; // each start page opens with a launch screen
        // The cast relies on appMain returning a MyApp as its top widget.
        return static_cast<MyApp*>(root.get())->startPage();
    }

    // Counts the recorded messages by equal payload, not by name alone.
    int seen(const EventFn& event) const
    {
        return int(std::count_if(
            events.begin(), events.end(), [&](const EventFn& e) { return e.payload == event.payload; }));
    }
    int launchMessages() const { return seen(EventFn(Events::luancherBack)); }
    bool launchMessagesArrived()
    {
        // Launch messages may take a while, so this waits up to 15 seconds.
        return testsupport::waitUntil([&] { return launchMessages() >= starts; }, 15000);
    }
    // Fires the message and returns once every listener has had it.
    bool deliver(const EventFn& event)
    {
        // Counting before firing keeps an earlier copy of the same message from ending the wait.
        const int before = seen(event);
        EventBusUtils::getInstance()->fire(event);
        return testsupport::waitUntil([&] { return seen(event) > before; });
    }

    // The listener in SetUp is tied to this object, so it lives as long as the fixture.
    QObject busContext;
    QList<EventFn> events;
    std::function<void()> onLaunchMessage;
    int starts = 0;
    std::unique_ptr<QWidget> root;
    // A QPointer, so TearDown can tell whether the player was already destroyed elsewhere.
    QPointer<LxAudioHandler> startedPlayer;
};

TEST(LxLuanchWidget, FiresLuancherBackAfterItsDelayEvenWhenGone)
{
    // Runs without the fixture, so the default delay of 3000 ms is still in force.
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
    // Flushes whatever the destroyed widget posted; with the long delay, nothing counts as fired.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(fired, 0);

    LxLuanchWidget::setLaunchDelayMsForTesting(20);
    {
        LxLuanchWidget launch;
        launch.show();
    } // gone at once: the message still comes
    EXPECT_TRUE(testsupport::waitUntil([&] { return fired == 1; }));
    // Puts back the default for the tests that follow.
    LxLuanchWidget::setLaunchDelayMsForTesting(3000);
}

TEST_F(SarviStartTest, FirstStartShowsTheLaunchScreenThenTheSignInPage)
{
    // What the page shows when the launch screen's message comes, before it handles it.
    std::optional<Root> rootAtMessage;
    bool launchWidgetAtMessage = false;
    std::optional<bool> storedAtMessage;
    SarviStart* page = nullptr;
    // The hook reads page, which is assigned once start returns; the message comes only after the
    // 150 ms delay.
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
    // Start-up stored backCoverShow before the message came, and audioReadAutoToBackEnable is
    // stored as true too.
    EXPECT_EQ(storedAtMessage, true);
    Preferences sp = storedPreferences();
    EXPECT_EQ(sp.getBool("audioReadAutoToBackEnable"), true);

    // After the message, a first start moves on to sign-in as the root and stores hasShowLuanch.
    EXPECT_EQ(page->currentRoot(), Root::Login);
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
    // With the launch screen shown before and a token, the root is TabBar. Shown without a token,
    // it is Login. Not shown, it is Launch whether or not a token exists.
    const Case cases[] = {
        { true, true, Root::TabBar },
        { true, false, Root::Login },
        { false, true, Root::Launch },
        { false, false, Root::Launch },
    };
    for (const Case& c : cases) {
        // Each case starts from a reset state, and its preferences object is closed in its own
        // scope before start reads them.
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
            // The session token read at the message is the stored one when a token was written,
            // else empty.
            token = LoginSession::current().token;
        };
        page = start();
        ASSERT_TRUE(launchMessagesArrived());
        EXPECT_EQ(chosen, c.root) << c.launchShown << c.token;
        EXPECT_EQ(token, c.token ? "session-token" : "");
        // The hook is cleared and the root destroyed before the next case; starts still counts
        // every case, so TearDown waits for all their messages.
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
    // With a stored session the tab shell comes up without waiting for the launch screen, and the
    // session start fills in the client device model and version globals.
    ASSERT_TRUE(testsupport::waitUntil([&] { return (globals::clientDeviceModel) == (QString("Mac OS")); }));
    EXPECT_EQ(globals::clientDeviceVersion, "2.0.0");
    EXPECT_EQ(LoginSession::current().userIdText(), "1001");

    ASSERT_TRUE(launchMessagesArrived()); // the launch screen's message arrives late
    EXPECT_EQ(page->currentRoot(), Root::TabBar);
    // The same shell widget stays; the late message does not rebuild it.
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

    // Signing out empties the session token and user id and removes both keys from the
    // preferences, in memory and on disk.
    ASSERT_TRUE(deliver(EventFn(Events::loginOut)));
    EXPECT_EQ(page->currentRoot(), Root::Login);
    EXPECT_EQ(LoginSession::current().token, "");
    EXPECT_EQ(LoginSession::current().userIdText(), "");
    EXPECT_FALSE(app().sp().containsKey("authToken"));
    EXPECT_FALSE(storedPreferences().containsKey("userId"));

    ASSERT_TRUE(deliver(EventFn(Events::loginBack)));
    EXPECT_EQ(page->currentRoot(), Root::TabBar);
    EXPECT_NE(qobject_cast<LxTabBarWidget*>(page->rootWidget()), nullptr);

    // Map messages with the same names are not start-page messages.
    ASSERT_TRUE(deliver(EventFn(Events::loginOut, {})));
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

    ASSERT_TRUE(deliver(EventFn(Events::loginOut)));
    ASSERT_EQ(page->currentRoot(), Root::Login);
    // Fired by hand after sign-out, the launch message leaves the sign-in root in place.
    ASSERT_TRUE(deliver(EventFn(Events::luancherBack)));
    EXPECT_EQ(page->currentRoot(), Root::Login);

    // On without an account (as "暂不登录" does): the shell stays.
    ASSERT_TRUE(deliver(EventFn(Events::loginBack)));
    ASSERT_EQ(page->currentRoot(), Root::TabBar);
    QWidget* shell = page->rootWidget();
    ASSERT_TRUE(deliver(EventFn(Events::luancherBack)));
    EXPECT_EQ(page->currentRoot(), Root::TabBar);
    EXPECT_EQ(page->rootWidget(), shell);
    EXPECT_EQ(LoginSession::current().token, "");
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
    // The error detail names the collection file that could not be opened.
    EXPECT_TRUE(detail->text().contains("collection.anki2"));

    // Session messages do not lead past it.
    ASSERT_TRUE(deliver(EventFn(Events::loginBack)));
    ASSERT_TRUE(launchMessagesArrived());
    EXPECT_EQ(page->currentRoot(), Root::StartupError);
}

TEST_F(SarviStartTest, ChannelHandlerIsInstalledAtTheEndOfStartUp)
{
    // A messenger pair: the host side's channel named plugin_apple sends openUrl calls to the app
    // side that start uses.
    engine::Messenger messenger;
    engine::MethodChannel host("plugin_apple", messenger.hostSide());
    QObject context;
    QList<EventFn> events;
    EventBusUtils::getInstance()->listen(&context, [&](const EventFn& e) { events << e; });

    start(messenger.appSide());
    std::optional<engine::MethodResult> early;
    // Delivered before start-up has run: nobody answers yet.
    host.invokeMethod("openUrl", QString("file:///early.apkg"), [&](const engine::MethodResult& r) { early = r; });
    // The first call comes before start-up installed a handler; the test checks only that some
    // result comes back.
    ASSERT_TRUE(testsupport::waitUntil([&] { return early.has_value(); }));

    std::optional<engine::MethodResult> later;
    host.invokeMethod("openUrl", QString("file:///later.apkg"), [&](const engine::MethodResult& r) { later = r; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return later.has_value(); }));
    // The later call succeeds and turns into an openUrl bus message that carries the URL under
    // urlString.
    EXPECT_TRUE(later->isSuccess());
    ASSERT_TRUE(testsupport::waitUntil([&] { return std::any_of(events.begin(), events.end(), [](const EventFn& e) {
        return e.name() == "openUrl" && e.map().value("urlString") == "file:///later.apkg";
    }); }));
}

TEST_F(SarviStartTest, WithoutSignInTheShellCanBeReachedForThisRunOnly)
{
    // No token is stored, so start lands on sign-in.
    storedPreferences().setBool("hasShowLuanch", true);
    SarviStart* page = start();
    ASSERT_TRUE(testsupport::waitUntil([&] { return (page->currentRoot()) == (Root::Login); }));
    auto* login = qobject_cast<LxLoginWidget*>(page->rootWidget());
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(reachTheWayWithoutAccount(login));
    QTest::mouseClick(login->findChild<QPushButton*>("loginSkip"), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return (page->currentRoot()) == (Root::TabBar); }));
    // Skipping reaches the shell with an empty token, and no token is written to the preferences.
    EXPECT_EQ(LoginSession::current().token, "");
    EXPECT_FALSE(storedPreferences().containsKey("authToken"));
}

// SQLite's code of the failed open, the reason shown and whether a restore is offered.
struct StartupErrorCase {
    const char* name;
    int code;
    const char* reason;
    bool offersRestore;
};

class StartupErrorReasonTest : public SarviStartTest, public testing::WithParamInterface<StartupErrorCase>
{
};

TEST_P(StartupErrorReasonTest, TheReasonFitsTheErrorAndTheNewestBackupIsNamed)
{
    const StartupErrorCase& c = GetParam();
    // Two backup files whose names are millisecond numbers; the screen is expected to name the
    // larger one with its time in the given format.
    const QString folder = CollectionFile::backupFolder();
    QDir().mkpath(folder);
    for (const char* name : { "1700000000000.anki2", "1710000000000.anki2" }) {
        QFile file(folder + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("copy");
    }
    StartupErrorWidget page("detail", c.code);
    EXPECT_EQ(page.findChild<QLabel*>("startupErrorReason")->text(), changeLangeString(c.reason));
    EXPECT_EQ(page.findChild<QLabel*>("startupErrorBackup")->text(),
        changeLangeString("最近的备份：%1（%2）").arg(folder + "/1710000000000.anki2", "2024-03-10 00:00:00"));
    // In the table, restore is offered for a corrupt file, a non-database file and other I/O
    // errors, and not for a busy file, missing rights or a full disk.
    EXPECT_EQ(page.findChild<QPushButton*>("startupErrorRestore") != nullptr, c.offersRestore);
}

// Each case's name becomes the name of its test instance.
INSTANTIATE_TEST_SUITE_P(Codes, StartupErrorReasonTest,
    testing::Values(StartupErrorCase { "malformed", SQLITE_CORRUPT, "记忆库文件已损坏，无法读取。", true },
        StartupErrorCase { "notADatabase", SQLITE_NOTADB, "记忆库文件不是有效的记忆库数据。", true },
        StartupErrorCase {
            "locked", SQLITE_BUSY, "记忆库文件正被其他程序使用，请关闭其他程序后重新启动。", false },
        StartupErrorCase { "cannotOpen", SQLITE_CANTOPEN,
            "没有读写记忆库文件的权限，请检查文件和文件夹的权限后重新启动程序。", false },
        StartupErrorCase { "permission", SQLITE_PERM,
            "没有读写记忆库文件的权限，请检查文件和文件夹的权限后重新启动程序。", false },
        StartupErrorCase { "diskFull", SQLITE_FULL, "磁盘空间不足，请释放磁盘空间后重新启动程序。", false },
        StartupErrorCase {
            "other", SQLITE_IOERR, "记忆库文件无法打开，请检查磁盘空间和文件权限后重新启动程序。", true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SarviStartTest, WithoutBackupsTheErrorScreenSaysSoAndOffersNoRestore)
{
    // With no backup folder contents, the screen says so and gives no restore button.
    StartupErrorWidget page("detail", SQLITE_CORRUPT);
    EXPECT_EQ(page.findChild<QLabel*>("startupErrorBackup")->text(), changeLangeString("备份文件夹中没有备份。"));
    EXPECT_EQ(page.findChild<QPushButton*>("startupErrorRestore"), nullptr);
}

TEST_F(SarviStartTest, ADamagedCollectionIsReplacedByTheNewestBackupAfterConfirmation)
{
    // A good copy in the backups, and a file that is no database in the collection's place.
    std::unique_ptr<DbService> made = DbService::getSingleton().data;
    ASSERT_NE(made, nullptr);
    made->insert("remarks", { { "id", 7 } });
    const QString folder = CollectionFile::backupFolder();
    QDir().mkpath(folder);
    const QString backup = folder + "/1700000000000.anki2";
    ASSERT_TRUE(made->backupTo(backup).ok());
    // The database is closed before its file is overwritten with 4096 'x' bytes, which is not a
    // database.
    made.reset();
    const QString path = DbService::getUserDatabasePath();
    {
        QFile damaged(path);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(QByteArray(4096, 'x'));
    }
    // SHA-256 of the file's bytes, used to prove that the damaged file is kept unchanged.
    auto sum = [](const QString& file) {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    };
    const QByteArray damagedSum = sum(path);
    storedPreferences().setBool("hasShowLuanch", true);

    SarviStart* page = start();
    QTRY_COMPARE(page->currentRoot(), Root::StartupError);
    QWidget* error = page->rootWidget();
    EXPECT_EQ(error->findChild<QLabel*>("startupErrorReason")->text(),
        changeLangeString("记忆库文件不是有效的记忆库数据。"));
    QTest::mouseClick(error->findChild<QPushButton*>("startupErrorRestore"), Qt::LeftButton);
    OverlayRoute* confirm = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        confirm = root->findChild<OverlayRoute*>();
        return confirm && confirm->findChild<QPushButton*>("confirmOk");
    }));
    // Before confirmation the collection file still has the damaged file's hash.
    EXPECT_EQ(sum(path), damagedSum); // nothing happens before the confirmation
    QTest::mouseClick(confirm->findChild<QPushButton*>("confirmOk"), Qt::LeftButton);

    // After confirmation the page moves to sign-in with the database reopened and its one remarks
    // row. The damaged file is kept under a "collection.anki2.damaged-" name with the same hash,
    // and the notice names both the backup and that file.
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->currentRoot() == Root::Login; }));
    ASSERT_TRUE(app().hasDb());
    EXPECT_EQ(app().db().count("remarks"), 1);
    const QStringList kept = QDir(FileService::getDatabasesPath()).entryList({ "collection.anki2.damaged-*" });
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(sum(FileService::getDatabasesPath() + "/" + kept[0]), damagedSum);
    EXPECT_EQ(app().lastNotice(),
        changeLangeString("已从备份恢复记忆库：%1。无法打开的原文件保留为：%2")
            .arg(backup, FileService::getDatabasesPath() + "/" + kept[0]));
}

TEST_F(SarviStartTest, SkippingSignInBeforeTheLaunchTimerKeepsTheShell)
{
    // A 1500 ms delay gives time to skip sign-in before the launch screen's own timer fires.
    LxLuanchWidget::setLaunchDelayMsForTesting(1500);
    storedPreferences().setBool("hasShowLuanch", true);
    QObject context;
    int launchMessages = 0;
    EventBusUtils::getInstance()->listen(&context, [&](const EventFn& e) {
        if (e.name() == "luancherBack")
            ++launchMessages;
    });
    SarviStart* page = start();
    QTRY_COMPARE(page->currentRoot(), Root::Login);
    ASSERT_TRUE(reachTheWayWithoutAccount(qobject_cast<LxLoginWidget*>(page->rootWidget())));
    QTest::mouseClick(page->rootWidget()->findChild<QPushButton*>("loginSkip"), Qt::LeftButton);
    QTRY_COMPARE(page->currentRoot(), Root::TabBar);
    QWidget* shell = page->rootWidget();

    // The launch screen's timer fires after the choice (once by hand, once on its own).
    EventBusUtils::getInstance()->fire(EventFn(Events::luancherBack));
    // Waits up to 10 seconds for both messages, the one fired by hand and the timer's own; the
    // shell widget is expected to stay through both.
    QTRY_VERIFY_WITH_TIMEOUT(launchMessages >= 2, 10000);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->currentRoot(), Root::TabBar);
    EXPECT_EQ(page->rootWidget(), shell);
}

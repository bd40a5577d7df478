/*
 * Tests the LxTabBarWidget shell hosted in a Navigator inside a shown window, with the app state
 * reset and initialised around each test. startShell pushes a new shell and processes events, so
 * the work the shell starts runs before the test looks at it. The tests cover what a start does:
 * noting the study day, writing one backup of the collection on a worker thread, turning on the
 * side swap, loading the cloud voice list, and showing or reporting notices. They also cover how
 * the tab buttons create, keep or reload their pages, and how the centre button opens the editor.
 * Several steps finish asynchronously, so the tests poll with waitUntil or flush queued and
 * deferred-delete events.
 */
#include "App.h"
#include "LxTabBarWidget.h"
#include "LxVersionShowWidget.h"
#include "common/EventBusUtils.h"
#include "common/Global.h"
#include "common/Preferences.h"
#include "common/ServiceConfig.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "common/net/AzureSpeechClient.h"
#include "component/Navigator.h"
#include "component/OverlayRoute.h"
#include "page/Mine/LxMineWidget.h"
#include "page/data/LxDataRelogWidget.h"
#include "page/edit/LxCreatCardsWidget.h"
#include "page/home/Sarvi_HomeWidget.h"
#include "page/resource/LxResourceWidget.h"
#include "service/collection/BackupService.h"
#include "service/collection/DbService.h"
#include "service/decks/DeckEditor.h"
#include "service/files/FileService.h"
#include "support/FakeServer.h"
#include "support/LogCapture.h"
#include "support/QtWait.h"
#include "support/TestEnvironment.h"

#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <sqlite3.h>

class TabBarTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Resetting before init means no earlier test's preferences, collection or globals leak
        // in.
        testenv::resetAppState();
        app().init();
        navigator = new Navigator(&window);
        navigator->resize(800, 600);
        window.resize(800, 600);
        window.show();
    }
    void TearDown() override
    {
        // The navigator and the pages it holds are deleted before the app state is reset again.
        delete navigator;
        testenv::resetAppState();
    }

    LxTabBarWidget* startShell()
    {
        auto* shell = new LxTabBarWidget;
        navigator->push(shell);
        // Lets the queued start-up work of the new shell run before the caller inspects it.
        QCoreApplication::processEvents();
        return shell;
    }

    QStringList backups() const
    {
        // Backups are named by epoch milliseconds, so sorting by name of equal-length numbers
        // gives them in time order.
        return QDir(FileService::getUserFilePath() + "/backup").entryList({ "*.anki2" }, QDir::Files, QDir::Name);
    }

    QWidget window;
    Navigator* navigator = nullptr;
};

TEST_F(TabBarTest, StartNotesTheDateAndBacksTheCollectionUpOncePerStart)
{
    // The clock is fixed half a minute before midnight, and the study day's key must be that day.
    qint64 now = QDateTime(QDate(2026, 3, 1), QTime(23, 59, 30)).toMSecsSinceEpoch();
    TimeUtil::setClock([&now] { return now; });
    startShell();
    EXPECT_EQ(app().db().studyDay().dateKey, "2026-03-01");
    // One second later a second start writes its own copy, so there are two files named now - 1000
    // and now.
    now += 1000;
    startShell();
    // Copied on a worker: the shell does not wait for them.
    ASSERT_TRUE(testsupport::waitUntil([&] { return backups().size() == 2; }, 30000)) << backups().size();
    const QStringList files = backups();
    EXPECT_EQ(files[0], QString::number(now - 1000) + ".anki2");
    EXPECT_EQ(files[1], QString::number(now) + ".anki2");

    // Each copy is a whole database.
    sqlite3* copy = nullptr;
    const QString path = FileService::getUserFilePath() + "/backup/" + files[1];
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &copy, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(copy, "PRAGMA integrity_check", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(copy);
}

TEST_F(TabBarTest, TheShellOnlyEverTurnsTheSideSwapOn)
{
    globals::backShowsFront = true;
    // A stored false does not turn off a swap that is already on.
    app().sp().setBool("changeBackToFront", false);
    startShell();
    EXPECT_TRUE(globals::backShowsFront);

    globals::backShowsFront = false;
    // With no stored value the swap stays off; only a stored true turns it on.
    app().sp().remove("changeBackToFront");
    startShell();
    EXPECT_FALSE(globals::backShowsFront);

    app().sp().setBool("changeBackToFront", true);
    startShell();
    EXPECT_TRUE(globals::backShowsFront);
}

TEST_F(TabBarTest, EachTabShowsItsPageFreshlyMade)
{
    LxTabBarWidget* shell = startShell();
    EXPECT_EQ(shell->currentIndex(), 0);
    QPointer<QWidget> home = shell->currentPage();
    EXPECT_NE(qobject_cast<Sarvi_HomeWidget*>(home), nullptr);

    // Index and expected page class, ending back on home so a new home page can be compared with
    // the first.
    const std::pair<int, const char*> tabs[] = {
        { 1, "LxResourceWidget" }, { 2, "LxDataRelogWidget" }, { 3, "LxMineWidget" }, { 0, "Sarvi_HomeWidget" } };
    for (const auto& [index, className] : tabs) {
        // Tab buttons are found by the object name "tab" plus the index.
        QTest::mouseClick(shell->findChild<QAbstractButton*>(QStringLiteral("tab%1").arg(index)), Qt::LeftButton);
        EXPECT_EQ(shell->currentIndex(), index);
        EXPECT_STREQ(shell->currentPage()->metaObject()->className(), className);
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Flushing deferred deletes lets the QPointer to the first home page become null, which shows
    // the page was deleted and a fresh one shown.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(home.isNull()) << "the first home page should be gone";
    EXPECT_NE(shell->currentPage(), nullptr);
}

TEST_F(TabBarTest, TappingTheShownTabKeepsItsPage)
{
    LxTabBarWidget* shell = startShell();
    for (int index : { 0, 2 }) {
        shell->selectTab(index);
        QPointer<QWidget> page = shell->currentPage();
        QTest::mouseClick(shell->findChild<QAbstractButton*>(QStringLiteral("tab%1").arg(index)), Qt::LeftButton);
        // If tapping had replaced the page, this flush would null the QPointer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(page.isNull()) << "tab " << index;
        EXPECT_EQ(shell->currentPage(), page.data()) << "tab " << index;
        EXPECT_EQ(shell->currentIndex(), index);
    }
}

// The home tab tapped again while its page shows a read that failed reads again: once the
// review log is back, the study days are shown, with no change announced.
TEST_F(TabBarTest, TappingTheShownHomeAgainReadsWhatFailedAgain)
{
    LxTabBarWidget* shell = startShell();
    auto* home = qobject_cast<Sarvi_HomeWidget*>(shell->currentPage());
    ASSERT_NE(home, nullptr);
    const auto studyDays = [home] { return home->findChild<QLabel*>("dayTotal")->text(); };
    // "--" is what dayTotal shows until the review log has been read.
    ASSERT_TRUE(testsupport::waitUntil([&] { return studyDays() != "--"; }, 60000));

    // With revlog renamed, a reload cannot read it and dayTotal returns to "--".
    app().db().execute("ALTER TABLE revlog RENAME TO revlog_away");
    home->loadDecks();
    EXPECT_TRUE(testsupport::waitUntil([&] { return studyDays() == "--"; }, 60000))
        << studyDays().toStdString();
    // Once the table is back, tapping the shown home tab keeps the same page and reads again.
    app().db().execute("ALTER TABLE revlog_away RENAME TO revlog");
    QTest::mouseClick(shell->findChild<QAbstractButton*>("tab0"), Qt::LeftButton);
    EXPECT_EQ(shell->currentPage(), home);
    EXPECT_TRUE(testsupport::waitUntil([&] { return studyDays() != "--"; }, 60000))
        << studyDays().toStdString();
}

TEST_F(TabBarTest, CentreButtonOpensTheEditorAndItsCloseRefreshesTheDecks)
{
    LxTabBarWidget* shell = startShell();
    // Empty when the current page is not the home page.
    auto deckNames = [&] {
        QStringList names;
        if (auto* home = qobject_cast<Sarvi_HomeWidget*>(shell->currentPage()))
            for (const DecksModel& model : home->decks())
                names << model.deckMap.value("name").toString();
        return names;
    };

    QTest::mouseClick(shell->findChild<QPushButton*>("tabCreate"), Qt::LeftButton);
    // The centre button pushes the editor on top of the navigator.
    auto* editor = qobject_cast<LxCreatCardsWidget*>(navigator->top());
    ASSERT_NE(editor, nullptr);
    // A change committed while the editor is open (as its save does) shows once it is closed.
    ASSERT_TRUE(DeckEditor::createDecks(app().db(), QStringLiteral("编辑时新建"), QString()).ok());
    // Closing the editor makes the home page reload its decks, so the deck created while it was
    // open appears.
    QTest::mouseClick(editor->findChild<QPushButton*>("editorBack"), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return deckNames().contains(QStringLiteral("编辑时新建")); }));
    EXPECT_EQ(navigator->top(), shell);
}

TEST_F(TabBarTest, VersionNoticeShowsItsFixedVersionAndCloses)
{
    // With no message the notice shows a built-in version and message; its update button closes
    // the route, which nulls the QPointer.
    QPointer<OverlayRoute> route = app().dialog(&window, new LxVersionShowWidget(std::nullopt));
    EXPECT_EQ(route->findChild<QLabel*>("versionBadge")->text(), "2.0.1");
    EXPECT_EQ(route->findChild<QLabel*>("versionMessage")->text(), "1.修复重要Bug");
    QTest::mouseClick(route->findChild<QPushButton*>("versionUpdate"), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return route.isNull(); }));

    // A given message replaces the built-in one.
    LxVersionShowWidget notice(QStringLiteral("1.新增AI制卡"));
    EXPECT_EQ(notice.findChild<QLabel*>("versionMessage")->text(), "1.新增AI制卡");
}

TEST_F(TabBarTest, StartLoadsTheCloudVoiceListOnce)
{
    testsupport::FakeServer server;
    // Routes for the token and the voice list; the configured keys point at this server, and
    // resetForTesting lets the start load again.
    server.on("POST", "/sts/v1.0/issueToken", testsupport::FakeReply::bytes("token", "text/plain"));
    server.on("GET", "/cognitiveservices/voices/list",
        testsupport::FakeReply::json(R"([{"ShortName":"zh-CN-YunxiNeural","Locale":"zh-CN"}])"));
    app().sp().setString(ServiceConfig::kAzureTokenUrlKey, server.url("/sts/v1.0/issueToken"));
    app().sp().setString(ServiceConfig::kAzureTtsHostKey, server.baseUrl());
    AzureSpeechClient::resetForTesting();

    startShell();
    EXPECT_TRUE(globals::ttsEngineInited);
    // The list arrives asynchronously with the one voice, and the first recorded request carries
    // the default subscription key.
    ASSERT_TRUE(testsupport::waitUntil([&] { return (globals::micSoftVoice.size()) == (1); }));
    EXPECT_EQ(globals::micSoftVoice[0].toMap().value("ShortName").toString(), "zh-CN-YunxiNeural");
    EXPECT_EQ(server.requests().first().header("Ocp-Apim-Subscription-Key"), ServiceConfig::kDefaultAzureKey.toUtf8());

    // A failed load later leaves the list as it was.
    server.on("GET", "/cognitiveservices/voices/list", testsupport::FakeReply::json("{}", 500));
    // The second start meets a 500 reply, logs the failure and keeps the one voice already loaded.
    testsupport::LogCapture log;
    startShell();
    ASSERT_TRUE(testsupport::waitUntil([&] { return log.contains("voice list request failed"); }));
    EXPECT_EQ(globals::micSoftVoice.size(), 1);
}

TEST_F(TabBarTest, ANoticeAboutTheCollectionStaysUntilClosed)
{
    LxTabBarWidget* shell = startShell();
    auto* bar = shell->findChild<QWidget*>("noticeBar");
    ASSERT_NE(bar, nullptr);
    // With no notice pending, the bar starts hidden.
    EXPECT_FALSE(bar->isVisible());

    app().notice(QStringLiteral("记忆库数据异常，已新建记忆库。原文件已移入备份：/x/1.anki2"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return bar->isVisible(); }));
    EXPECT_EQ(shell->findChild<QLabel*>("noticeText")->text(),
        QStringLiteral("记忆库数据异常，已新建记忆库。原文件已移入备份：/x/1.anki2"));
    // After queued events are handled the bar is still shown: it closes only on request.
    ASSERT_TRUE(testsupport::waitForQueued());
    EXPECT_TRUE(bar->isVisible());

    QTest::mouseClick(shell->findChild<QPushButton*>("noticeClose"), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !bar->isVisible(); }));
    // Closing clears the pending notice, so a shell made later shows nothing.
    EXPECT_TRUE(app().lastNotice().isEmpty());
    // A shell made later does not show it again.
    EXPECT_FALSE(startShell()->findChild<QWidget*>("noticeBar")->isVisible());
}

// A start-up copy that cannot be written (here a file stands where the backups folder should
// be) is said in the notice bar with its reason in the interface's language, once a run: a later start that fails the same
// way says nothing more.
TEST_F(TabBarTest, AStartUpBackupThatCannotBeWrittenIsSaidOnceWithItsReason)
{
    // A plain file where the backup folder should be keeps the copy from being written.
    const QString folder = FileService::getUserFilePath() + "/backup";
    QDir(folder).removeRecursively();
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    testsupport::LogCapture log;

    LxTabBarWidget* shell = startShell();
    auto* bar = shell->findChild<QWidget*>("noticeBar");
    // The log text is printed if the bar never appears.
    ASSERT_TRUE(testsupport::waitUntil([&] { return bar->isVisible(); }, 30000)) << log.text().toStdString();
    const QString shown = shell->findChild<QLabel*>("noticeText")->text();
    // The shown text starts with the translated template and ends with the translated reason,
    // while the log holds the detail "not a folder".
    EXPECT_TRUE(shown.startsWith(changeLangeString("启动时的数据备份未能写入：%1").arg(QString())))
        << shown.toStdString();
    // The reason in the interface's language; the log has the details.
    EXPECT_EQ(shown, changeLangeString("启动时的数据备份未能写入：%1").arg(changeLangeString("备份文件夹的位置被一个同名文件占用")));
    EXPECT_FALSE(log.messages().filter("not a folder").isEmpty());
    QTest::mouseClick(shell->findChild<QPushButton*>("noticeClose"), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !bar->isVisible(); }));

    LxTabBarWidget* again = startShell();
    // The second start fails the same way and logs it, two such messages in all.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return log.messages().filter("start-up backup not made").size() == 2; }, 30000));
    // The second copy's outcome has reached the shell.
    BackupService::stopRunning();
    ASSERT_TRUE(testsupport::waitForQueued());
    // Nothing new is shown: the bar stays hidden, no notice is pending, and no toast repeats the
    // message.
    EXPECT_FALSE(again->findChild<QWidget*>("noticeBar")->isVisible());
    EXPECT_TRUE(app().lastNotice().isEmpty());
    EXPECT_FALSE(log.toasts().join("\n").contains(changeLangeString("启动时的数据备份未能写入：%1").arg(QString())));
}

TEST_F(TabBarTest, ANoticeFromTheStartIsShownByTheShell)
{
    // Raised before any shell exists; the shell shows the pending notice as it starts.
    app().notice(QStringLiteral("记忆库文件是只读的，只能查看，修改不会被保存"));
    LxTabBarWidget* shell = startShell();
    EXPECT_TRUE(shell->findChild<QWidget*>("noticeBar")->isVisible());
    EXPECT_EQ(shell->findChild<QLabel*>("noticeText")->text(), QStringLiteral("记忆库文件是只读的，只能查看，修改不会被保存"));
}

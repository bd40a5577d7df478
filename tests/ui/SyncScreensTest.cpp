/*
 * Drives the sync screens end to end. The fixture opens a collection and points the stored server
 * base URL at a FakeServer wrapped by FakeSyncServer. It also shows a Navigator in a window, and
 * each test pushes a home page whose LxSyncBtnWidget starts a run and opens an
 * LxSynchProcessWidget. Tests script, hold or release server replies, then poll with waitUntil for
 * the dialog and the button to reach a state. They check three things: the toasts, read back from
 * captured log lines; the requests the server recorded; and the notes in the database.
 * ToastTimeline records when toast labels appear and disappear so that display order and duration
 * can be checked.
 */
#include "App.h"
#include "common/AppPreferences.h"
#include "common/JobSteps.h"
#include "common/LoginSession.h"
#include "common/Preferences.h"
#include "common/ServiceConfig.h"
#include "common/Translations.h"
#include "component/LxChoiceMenuWidget.h"
#include "component/Navigator.h"
#include "component/OverlayRoute.h"
#include "component/Toast.h"
#include "core/CollectionFixture.h"
#include "net/FakeSyncServer.h"
#include "page/Login/LxLoginWidget.h"
#include "page/home/Sarvi_HomeWidget.h"
#include "page/sync/LxSyncBtnWidget.h"
#include "page/sync/LxSynchProcessWidget.h"
#include "service/collection/CollectionChanges.h"
#include "service/files/FileService.h"
#include "service/sync/CollectionSync.h"
#include "service/sync/SyncPreferences.h"
#include "support/DroppingServer.h"
#include "support/FakeServer.h"
#include "support/LogCapture.h"
#include "support/QtWait.h"

#include <QChildEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace sync_screens_test {

using testsupport::FakeReply;
using testsupport::FakeServer;
using testsupport::waitUntil;

namespace {

// The signed-in user and token. kUser is parsed to a number for LoginSession and passed as text to
// FakeSyncServer.
const QString kUser = QStringLiteral("42");
const QString kToken = QStringLiteral("tok-screens");

// Builds the server's reply envelope. For example, envelope(10001, "full") gives
// {"result_code":10001,"result_info":"full"}.
QByteArray envelope(int code, const std::string& info = "")
{
    return QByteArray::fromStdString(
        R"({"result_code":)" + std::to_string(code) + R"(,"result_info":")" + info + R"("})");
}

class SyncScreensTest : public CollectionTest {
public:
    // The fake server must exist before its base URL can be stored for the client. A media sync
    // delay of 0 lets the media phase start at once; TearDown sets it back to 1000.
    void SetUp() override
    {
        CollectionTest::SetUp();
        log = std::make_unique<testsupport::LogCapture>();
        LoginSession::setCurrent({ kToken, kUser.toLongLong() });
        openCollection();
        server = std::make_unique<FakeServer>();
        fake = std::make_unique<FakeSyncServer>(*server, kUser, kToken);
        appprefs::store().setString(ServiceConfig::kServerBaseUrlKey, server->baseUrl());
        LxSyncBtnWidget::mediaSyncDelayMs = 0;
        window.resize(420, 820);
        navigator = new Navigator(&window);
        navigator->resize(420, 820);
        window.show();
    }
    // The fake sync server was built on *server, so it is reset first, then the server itself.
    void TearDown() override
    {
        delete navigator;
        dropping.reset();
        fake.reset();
        server.reset();
        LxSyncBtnWidget::mediaSyncDelayMs = 1000;
        log.reset();
        CollectionTest::TearDown();
    }

    // Pushes a fresh home page and finds its sync button by object name. EXPECT lets the helper
    // return even if the button is missing.
    Sarvi_HomeWidget* showHome()
    {
        home = new Sarvi_HomeWidget;
        navigator->push(home);
        button = home->findChild<LxSyncBtnWidget*>("LxSyncBtnWidget");
        EXPECT_NE(button, nullptr);
        return home;
    }

    // Taps the sync button and returns the dialog it opened.
    LxSynchProcessWidget* tapSync()
    {
        QTest::mouseClick(button, Qt::LeftButton);
        return dialog();
    }
    LxSynchProcessWidget* dialog() const { return window.findChild<LxSynchProcessWidget*>(); }

    // Collects toasts in logged order by taking the text after the "errrorText:" prefix of each
    // captured log line.
    QStringList toasts() const
    {
        QStringList shown;
        for (const QString& message : log->messages())
            if (message.startsWith(QLatin1String("errrorText:")))
                shown << message.mid(int(strlen("errrorText:")));
        return shown;
    }
    // Counts recorded requests whose path is exactly "/" + path. For example, "api/sync/getKey"
    // matches only "/api/sync/getKey".
    int requestsTo(const QString& path) const
    {
        int count = 0;
        for (const auto& request : server->requests())
            count += request.path == "/" + path;
        return count;
    }
    // The server holds another device's data: this collection's records and one note of its own.
    void serverHoldsOtherData()
    {
        // Copies the local decks, models and dconf records to the server, so the server's own note
        // fits this collection's models and decks.
        for (const char* member : { "decks", "models", "dconf" }) {
            const OJson records = colMember(member);
            for (const auto& [id, record] : records.items())
                fake->putRecord(member, id, record);
        }
        fake->putRow("notes", OJson::array({ 1715300000001LL, "g", 1000000000000LL, 1, 0, "", "a", "a", 0, 0, "" }));
    }
    // One "id:mod:flds" line per note, ordered by id. Tests compare it before and after a run to
    // prove that nothing was written.
    QString dumpNotes()
    {
        QString text;
        for (const QVariantMap& row : db().rawQuery("SELECT id, mod, flds FROM notes ORDER BY id"))
            text += row.value("id").toString() + ":" + row.value("mod").toString() + ":" + row.value("flds").toString() + "\n";
        return text;
    }
    // Idle means home step 0 and a button that is neither syncing nor turning.
    bool idle() const { return home->syncProcessStep() == 0 && !button->isSyncing() && !button->isTurning(); }

    std::unique_ptr<testsupport::LogCapture> log;
    std::unique_ptr<FakeServer> server;
    std::unique_ptr<FakeSyncServer> fake;
    // Set only by the case that drops every request.
    std::unique_ptr<testsupport::DroppingServer> dropping;
    QWidget window;
    Navigator* navigator = nullptr;
    Sarvi_HomeWidget* home = nullptr;
    LxSyncBtnWidget* button = nullptr;
};

} // namespace

// Provides a local file to upload and a remote file to download. Holding the postFileInfo reply
// keeps the media phase open, so the test can tap during it.
TEST_F(SyncScreensTest, TheButtonTurnsThroughTheCollectionAndTheMediaPhaseAndRefusesASecondStart)
{
    QFile local(FileService::getUserFilePath() + "/local.png");
    ASSERT_TRUE(local.open(QIODevice::WriteOnly));
    local.write("local");
    local.close();
    fake->putMedia("remote.png", "remote");
    fake->holdNext("api/sync/postFileInfo");
    showHome();
    ASSERT_TRUE(idle());

    QPointer<LxSynchProcessWidget> shown = tapSync();
    ASSERT_NE(shown, nullptr);
    // Step 1 is the collection phase; step 2, seen below, is the media phase.
    EXPECT_EQ(home->syncProcessStep(), 1);
    EXPECT_TRUE(button->isSyncing());
    EXPECT_TRUE(button->isTurning());
    EXPECT_TRUE(shown->isTurning());

    // Verified: the dialog closes itself and the media phase begins.
    ASSERT_TRUE(waitUntil([&] { return shown.isNull() && requestsTo("api/sync/postFileInfo") == 1; }))
        << log->text().toStdString();
    EXPECT_TRUE(toasts().contains(changeLangeString("数据库同步成功！")));
    EXPECT_EQ(home->syncProcessStep(), 2);
    EXPECT_TRUE(button->isTurning());

    // A tap during the media phase starts nothing.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(toasts().contains(changeLangeString("正在同步过程中～")));
    EXPECT_EQ(dialog(), nullptr);
    // Still one getKey, so the refused tap opened no new session.
    EXPECT_EQ(requestsTo("api/sync/getKey"), 1);

    // Lets the held postFileInfo reply through so the media phase can finish.
    fake->release();
    ASSERT_TRUE(waitUntil([&] { return idle(); })) << log->text().toStdString();
    EXPECT_TRUE(toasts().contains(changeLangeString("媒体同步完成")));
    EXPECT_EQ(button->progressText(), QString());
    EXPECT_EQ(fake->media()["local.png"], "local");
    QFile remote(FileService::getUserFilePath() + "/remote.png");
    ASSERT_TRUE(remote.open(QIODevice::ReadOnly));
    EXPECT_EQ(remote.readAll(), "remote");
}

TEST_F(SyncScreensTest, TheChooserOffersTheServersModesAndTheChosenOneIsSent)
{
    // The server holds another device's data and this one never synced: it asks how.
    serverHoldsOtherData();
    // The server offers only some modes: the menu shows a second row but no third row.
    fake->setOfferedModes(false, true, true);
    showHome();
    QPointer<LxSynchProcessWidget> shown = tapSync();
    ASSERT_TRUE(waitUntil([&] { return shown && shown->modeChooser(); })) << log->text().toStdString();
    auto* menu = shown->modeChooser()->findChild<LxChoiceMenuWidget*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(menu->findChild<QWidget*>("choiceRow1"), nullptr);
    EXPECT_EQ(menu->findChild<QWidget*>("choiceRow2"), nullptr) << "upload is not offered";
    EXPECT_EQ(shown->modeChooser()->findChild<QLabel*>("syncModeHeading")->text(), "请选择同步方式");

    menu->choose(0); // download
    ASSERT_TRUE(waitUntil([&] { return shown.isNull() && home->syncProcessStep() != 1; })) << log->text().toStdString();
    const auto keys = server->requests();
    QStringList actions;
    for (const auto& request : keys)
        if (request.path == "/api/sync/getKey")
            actions << request.json().toMap().value("action").toString();
    // The first getKey carries an empty action. The second carries the mode the user chose.
    EXPECT_EQ(actions, QStringList({ "", "download" }));
    // Only the server's note is left.
    EXPECT_EQ(dumpNotes(), "1715300000001:1:a\n");
    EXPECT_TRUE(waitUntil([&] { return idle(); }));
}

TEST_F(SyncScreensTest, APulledCardShowsInTheHomeListByItself)
{
    // Another device's note with its new card in the default deck.
    serverHoldsOtherData();
    // A new card for the server's note 1715300000001.
    fake->putRow("cards", OJson::array({ 1715300000002LL, 1715300000001LL, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "" }));
    fake->setOfferedModes(false, true, true);
    showHome();
    const qint64 before = home->todayNewTotal();
    // The count must not already be 1, so reaching 1 below proves the list was refreshed.
    ASSERT_NE(before, 1);
    QPointer<LxSynchProcessWidget> shown = tapSync();
    ASSERT_TRUE(waitUntil([&] { return shown && shown->modeChooser(); })) << log->text().toStdString();
    shown->modeChooser()->findChild<LxChoiceMenuWidget*>()->choose(0); // download
    // The pull is written on a worker's connection; the list follows its announced change.
    ASSERT_TRUE(waitUntil([&] { return home->todayNewTotal() == 1; })) << log->text().toStdString();
    // The cached collection row now matches the row written by the pull.
    EXPECT_EQ(CollectionChanges::cachedRow(), colRow());
    EXPECT_TRUE(waitUntil([&] { return idle(); }));
}

TEST_F(SyncScreensTest, AChooserClosedWithoutAChoiceLeavesTheCloseButtonWhichEndsTheSync)
{
    serverHoldsOtherData();
    showHome();
    QPointer<LxSynchProcessWidget> shown = tapSync();
    ASSERT_TRUE(waitUntil([&] { return shown && shown->modeChooser(); }));
    // Closing only the chooser leaves the dialog open in the collection step.
    OverlayRoute::of(shown->modeChooser())->close();
    ASSERT_TRUE(waitUntil([&] { return shown->showClose(); }));
    EXPECT_FALSE(shown->isTurning());
    EXPECT_EQ(home->syncProcessStep(), 1);

    QTest::mouseClick(shown->findChild<QToolButton*>("syncCloseButton"), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return shown.isNull(); }));
    EXPECT_TRUE(idle());
    // No second session was opened after the chooser closed.
    EXPECT_EQ(requestsTo("api/sync/getKey"), 1);
}

TEST_F(SyncScreensTest, FullCloudStorageKeepsTheDialogWithItsCloseButton)
{
    // Result code 10001 is the reply for full cloud storage in this test.
    fake->script("api/sync/getKey", FakeReply::json(envelope(10001, "full")));
    showHome();
    QPointer<LxSynchProcessWidget> shown = tapSync();
    ASSERT_TRUE(waitUntil([&] { return shown && shown->showClose(); })) << log->text().toStdString();
    EXPECT_EQ(shown->syncStatusText(), changeLangeString("云空间不足～"));
    EXPECT_FALSE(shown->isTurning());
    // The run has reported its stop: the home and the button are idle behind the dialog.
    EXPECT_TRUE(idle());

    QTest::mouseClick(shown->findChild<QToolButton*>("syncCloseButton"), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return shown.isNull(); }));
    EXPECT_TRUE(idle());
}

// A session the server refuses or the network does not let open: the failure is toasted (for the
// network, "网络错误～" and then "同步失败") and the dialog closes. A page lost in the middle of the run: the dialog shows what failed in place of
// the progress, with its close button.
TEST_F(SyncScreensTest, AFailedRunToastsWhatFailedAndClosesOrShowsItInPlaceOfTheProgress)
{
    // Each row arranges one failure, then lists the toasts it should end with and whether the
    // dialog closes or stays with its close button.
    const struct {
        const char* name;
        std::function<void(SyncScreensTest&)> arrange;
        QStringList told; // the last toasts, in order; the last one is the dialog's status when it stays
        bool closes;
    } cases[] = {
        { "server refuses the session",
            [](SyncScreensTest& test) { test.fake->script("api/sync/getKey", FakeReply::json(envelope(0, "维护中"))); },
            { "维护中" }, true },
        { "reply breaks off during the pull",
            [](SyncScreensTest& test) { test.fake->script("api/sync/pullData", FakeReply::broken()); },
            { "同步失败：下载云端数据时出错" }, false },
        { "server refuses every request",
            [](SyncScreensTest& test) {
                // Every path now gets a 503 plain-text reply.
                test.server->setHandler(
                    [](const testsupport::RecordedRequest&) { return FakeReply::bytes("down", "text/plain", 503); });
            },
            { "网络错误～", "同步失败" }, true },
        { "server drops every request",
            [](SyncScreensTest& test) {
                test.dropping = std::make_unique<testsupport::DroppingServer>();
                appprefs::store().setString(ServiceConfig::kServerBaseUrlKey, test.dropping->baseUrl());
            },
            { "网络错误～", "同步失败" }, true },
        { "no server at all",
            [](SyncScreensTest& test) {
                // No fake sync server is left. The base URL points at an unused local port, so
                // connections fail.
                test.fake.reset();
                appprefs::store().setString(ServiceConfig::kServerBaseUrlKey,
                    QStringLiteral("http://127.0.0.1:%1/").arg(FakeServer::unusedPort()));
            },
            { "网络错误～", "同步失败" }, true },
    };
    showHome();
    // Rows share one home page and nothing is undone between them, so each row runs against
    // whatever state the earlier rows left.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        row.arrange(*this);
        // A failed run must leave the notes as they were.
        const QString before = dumpNotes();
        // Clears the log so the toasts checked below come only from this row.
        log->clear();
        QPointer<LxSynchProcessWidget> shown = tapSync();
        ASSERT_TRUE(shown);
        if (row.closes) {
            ASSERT_TRUE(waitUntil([&] { return shown.isNull(); })) << log->text().toStdString();
        } else {
            ASSERT_TRUE(waitUntil([&] { return shown && shown->showClose(); })) << log->text().toStdString();
            EXPECT_EQ(shown->syncStatusText(), changeLangeString(row.told.last()));
            EXPECT_FALSE(shown->offersSignIn());
            EXPECT_FALSE(shown->isTurning());
        }
        QStringList told;
        for (const QString& text : row.told)
            told << changeLangeString(text);
        // Compares only the tail. A row with two expected toasts checks the last two shown.
        EXPECT_EQ(toasts().mid(toasts().size() - told.size()), told) << toasts().join(",").toStdString();
        EXPECT_TRUE(waitUntil([&] { return idle(); }));
        EXPECT_EQ(dumpNotes(), before);
        // A dialog that stays must be closed before the next row taps again.
        if (!row.closes) {
            QTest::mouseClick(shown->findChild<QToolButton*>("syncCloseButton"), Qt::LeftButton);
            ASSERT_TRUE(waitUntil([&] { return shown.isNull(); }));
        }
    }
}

// Watches the toasts of a window: each one's text, when it was shown and when it was taken
// down, from the widgets' own show and hide events.
class ToastTimeline : public QObject {
public:
    // A time of -1 means the event has not been seen yet.
    struct Shown {
        QString text;
        qint64 shownMs = -1;
        qint64 hiddenMs = -1;
    };

    // Only the window is filtered at first. Widgets added to it later get the filter when their
    // ChildAdded event arrives, so the timeline must be built before the toasts appear.
    explicit ToastTimeline(QWidget* window)
        : m_window(window)
    {
        m_clock.start();
        window->installEventFilter(this);
    }

    QList<Shown> shown;

    bool allHidden() const
    {
        return std::all_of(shown.begin(), shown.end(), [](const Shown& toast) { return toast.hiddenMs >= 0; });
    }

protected:
    // Always returns false, so every watched event still reaches its widget.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::ChildAdded) {
            if (auto* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType())
                child->installEventFilter(this);
            return false;
        }
        auto* label = qobject_cast<QLabel*>(watched);
        if (!label || label->objectName() != QLatin1String("toast"))
            return false;
        if (event->type() == QEvent::Show) {
            shown.append({ label->text(), m_clock.elapsed() });
            m_labels.append(label);
            // A toast deleted without being hidden first is taken down all the same.
            connect(label, &QObject::destroyed, this, [this, label] { takenDown(label); });
        } else if (event->type() == QEvent::Hide) {
            takenDown(label);
        }
        return false;
    }

private:
    // m_labels runs in step with shown, so an index in one names the same toast in the other. The
    // latest entry for the label is closed, and only once: a later destroy keeps the first hide
    // time.
    void takenDown(const QObject* label)
    {
        const qsizetype at = m_labels.lastIndexOf(label);
        if (at >= 0 && shown[at].hiddenMs < 0)
            shown[at].hiddenMs = m_clock.elapsed();
    }

    QWidget* m_window;
    QElapsedTimer m_clock;
    QList<const QObject*> m_labels;
};

// The network's failure at the opening or the commit of a run and the run's own failure come
// at the same moment: both are shown, the network's first, one after the other, each for its
// whole time, never one over the other.
TEST_F(SyncScreensTest, TheNetworksFailureAndTheRunsAreEachShownForTheirWholeTime)
{
    // Each toast stays up for 400 ms and is hosted in the test window. The guard restores both
    // settings even when an ASSERT ends the test early.
    constexpr int kDisplayMs = 400;
    Toast::setDisplayTimeForTesting(kDisplayMs);
    app().setToastHost(&window);
    const auto restore = qScopeGuard([] {
        Toast::setDisplayTimeForTesting(0);
        app().setToastHost(nullptr);
    });
    const struct {
        const char* name;
        const char* path;
    } cases[] = {
        { "opening the session fails", "api/sync/getKey" },
        { "the commit fails", "api/sync/commit" },
    };
    showHome();
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Only the named step fails, with a 503.
        fake->script(row.path, FakeReply::bytes("down", "text/plain", 503));
        // A new timeline per row, built before the tap so that the row's toasts are caught.
        ToastTimeline timeline(&window);
        QPointer<LxSynchProcessWidget> shown = tapSync();
        ASSERT_TRUE(shown);
        ASSERT_TRUE(waitUntil([&] { return shown.isNull(); })) << log->text().toStdString();
        ASSERT_TRUE(waitUntil([&] { return timeline.shown.size() >= 2 && timeline.allHidden(); }))
            << timeline.shown.size();
        QStringList texts;
        for (const auto& toast : timeline.shown)
            texts << toast.text;
        EXPECT_EQ(texts, QStringList({ changeLangeString("网络错误～"), changeLangeString("同步失败") }));
        for (const auto& toast : timeline.shown)
            EXPECT_GE(toast.hiddenMs - toast.shownMs, kDisplayMs) << toast.text.toStdString();
        // The first toast was gone before the second appeared, so they never overlapped.
        EXPECT_LE(timeline.shown[0].hiddenMs, timeline.shown[1].shownMs);
        EXPECT_TRUE(waitUntil([&] { return idle(); }));
    }
}

TEST_F(SyncScreensTest, AGuestOrARefusedSessionIsAskedToSignInAndOfferedTheSignInPage)
{
    // The number of getKey requests expected: a guest sends none.
    const struct {
        const char* name;
        std::function<void(SyncScreensTest&)> arrange;
        int requests;
    } cases[] = {
        { "guest", [](SyncScreensTest&) { LoginSession::setCurrent({}); }, 0 },
        { "session refused",
            [](SyncScreensTest& test) {
                test.fake->script("api/sync/getKey", FakeReply::json(envelope(401, "token expired")));
            },
            1 },
        { "session refused with HTTP 401 at the start",
            [](SyncScreensTest& test) {
                test.fake->script("api/sync/getKey", FakeReply::json(QByteArray("{\"message\":\"Unauthorized\"}"), 401));
            },
            1 },
        { "session refused with HTTP 401 on the upload",
            [](SyncScreensTest& test) {
                test.fake->script("api/sync/postData", FakeReply::json(QByteArray("{\"message\":\"Unauthorized\"}"), 401));
            },
            1 },
        { "session refused with HTTP 401 on the download",
            [](SyncScreensTest& test) {
                test.fake->script("api/sync/pullData", FakeReply::json(QByteArray("{\"message\":\"Unauthorized\"}"), 401));
            },
            1 },
    };
    // Each row pushes a new home page and pops it at the end. The session is then restored,
    // because the guest row clears it.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        server->clearRequests();
        log->clear();
        row.arrange(*this);
        showHome();
        QPointer<LxSynchProcessWidget> shown = tapSync();
        ASSERT_TRUE(waitUntil([&] { return shown && shown->showClose(); })) << log->text().toStdString();
        EXPECT_EQ(shown->syncStatusText(), changeLangeString("请先登录，再进行云同步"));
        EXPECT_EQ(toasts(), QStringList({ changeLangeString("请先登录，再进行云同步") }));
        EXPECT_TRUE(shown->offersSignIn());
        EXPECT_EQ(requestsTo("api/sync/getKey"), row.requests);
        EXPECT_TRUE(idle());

        // The sign-in button closes the dialog and pushes the login page.
        QTest::mouseClick(shown->findChild<QPushButton*>("syncSignIn"), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return shown.isNull(); }));
        EXPECT_NE(qobject_cast<LxLoginWidget*>(navigator->currentWidget()), nullptr);
        EXPECT_TRUE(idle());
        // Pops the login page, then the home page, so the next row starts with an empty stack.
        navigator->pop(navigator->currentWidget());
        navigator->pop(home);
        LoginSession::setCurrent({ kToken, kUser.toLongLong() });
    }
}

TEST_F(SyncScreensTest, ClosingTheDialogMidRunCancelsItAndWritesNothing)
{
    serverHoldsOtherData();
    fake->setOfferedModes(false, false, true);
    // Holds the pull reply so the dialog can be closed while the pull is still outstanding.
    fake->holdNext("api/sync/pullData");
    showHome();
    const QString before = dumpNotes();
    QPointer<LxSynchProcessWidget> shown = tapSync();
    ASSERT_TRUE(waitUntil([&] { return shown && shown->modeChooser(); }));
    shown->modeChooser()->findChild<LxChoiceMenuWidget*>()->choose(0);
    ASSERT_TRUE(waitUntil([&] { return requestsTo("api/sync/pullData") == 1; })) << log->text().toStdString();

    // Esc closes the dialog as a tap outside does.
    QTest::keyClick(shown, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return shown.isNull(); }));
    EXPECT_TRUE(idle());
    // Waits until the held reply is written and the queued work it triggers has run, then checks
    // that no commit followed and nothing was written.
    const int written = server->repliesWritten();
    fake->release();
    ASSERT_TRUE(server->waitForRepliesWritten(written + 1));
    ASSERT_TRUE(testsupport::waitForQueued());
    EXPECT_EQ(requestsTo("api/sync/commit"), 0);
    EXPECT_EQ(dumpNotes(), before);
    // A cancelled run does not toast a failure.
    EXPECT_FALSE(toasts().contains(changeLangeString("同步失败")));
}

// Closed just after the pull committed: too late to stop it. The pulled card shows, and the
// home goes on as after a finished run (the media sync follows), never as after a stop.
TEST_F(SyncScreensTest, ClosingTheDialogAfterThePullCommittedKeepsItAndFinishesTheRun)
{
    serverHoldsOtherData();
    fake->putRow("cards", OJson::array({ 1715300000002LL, 1715300000001LL, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "" }));
    fake->setOfferedModes(false, true, false);
    showHome();
    const qint64 before = home->todayNewTotal();
    ASSERT_NE(before, 1);
    QPointer<LxSynchProcessWidget> shown = tapSync();
    ASSERT_TRUE(waitUntil([&] { return shown && shown->modeChooser(); })) << log->text().toStdString();
    // The hook is called with step names. When the pulled data is committed, it posts an Esc to
    // the dialog. The captured QPointer skips the key press if the dialog is already gone.
    jobsteps::setHook([&](const char* step) {
        if (QLatin1String(step) != QLatin1String("sync: pulled data committed"))
            return;
        // Esc closes the dialog as a tap outside does, on the window's thread.
        QMetaObject::invokeMethod(
            &window, [shown] { if (shown) QTest::keyClick(shown, Qt::Key_Escape); }, Qt::QueuedConnection);
    });
    // Removes the hook when the test ends, even on an early return.
    const auto cleanUp = qScopeGuard([] { jobsteps::setHook({}); });
    shown->modeChooser()->findChild<LxChoiceMenuWidget*>()->choose(0); // download
    ASSERT_TRUE(waitUntil([&] { return shown.isNull(); })) << log->text().toStdString();
    EXPECT_TRUE(waitUntil([&] { return home->todayNewTotal() == 1; })) << log->text().toStdString();
    EXPECT_EQ(CollectionChanges::cachedRow(), colRow());
    // The media phase started, as after a finished run.
    EXPECT_TRUE(waitUntil([&] { return requestsTo("api/sync/postFileInfo") == 1; })) << log->text().toStdString();
    EXPECT_TRUE(waitUntil([&] { return idle(); }));
}

TEST_F(SyncScreensTest, AChangeWaitingStartsTheAutomaticSyncWhichClearsTheMark)
{
    // The syncStates mark flags a change waiting to be synced. With auto sync on, showing the home
    // page should start a run.
    appprefs::store().setBool("syncStates", true);
    SyncPreferences(appprefs::store()).setAutoSync(true);
    showHome();
    EXPECT_EQ(home->pendingSyncText(), "待同步");
    // Exactly one session was committed and the home page is idle again.
    ASSERT_TRUE(waitUntil([&] { return fake->committedSessions() == 1 && idle(); })) << log->text().toStdString();
    EXPECT_EQ(appprefs::store().getBool("syncStates"), false);
    EXPECT_EQ(home->pendingSyncText(), QString());
    EXPECT_EQ(requestsTo("api/sync/getKey"), 1);
}

TEST_F(SyncScreensTest, AGuestsWaitingChangeStartsNoAutomaticSync)
{
    LoginSession::setCurrent({});
    appprefs::store().setBool("syncStates", true);
    SyncPreferences(appprefs::store()).setAutoSync(true);
    showHome();
    // Waits for the skip to be logged, then for queued work to drain, so a late dialog or request
    // would still be seen.
    ASSERT_TRUE(waitUntil([&] { return log->contains("auto sync skipped: not signed in"); })) << log->text().toStdString();
    ASSERT_TRUE(testsupport::waitForQueued());
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(idle());
    EXPECT_EQ(requestsTo("api/sync/getKey"), 0);
    // The mark stays, because no sync ran.
    EXPECT_EQ(home->pendingSyncText(), "待同步");
}

} // namespace sync_screens_test

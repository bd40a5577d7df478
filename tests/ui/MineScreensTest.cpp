/*
 * Drives the "mine" tab, the person page, the account centre, phone binding and the about page
 * through the test navigator, with each page talking to a fake HTTP server. SetUp points the
 * server base URL at that server and signs in user 42 with a token. It also pins the bind-code
 * countdown and the about-page notice delay so the test sets the pace. Each test opens pages with
 * open(), presses buttons found by object name, and answers confirm dialogs through tapConfirm().
 * It then checks widget state, the toasts read back from the captured log, the event-bus names
 * collected in events, and the requests the server recorded.
 */
#include "App.h"
#include "LxVersionShowWidget.h"
#include "common/EventBusUtils.h"
#include "common/Global.h"
#include "common/Preferences.h"
#include "common/ServiceConfig.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "common/UserInfoSingleton.h"
#include "common/net/DioManager.h"
#include "component/AppLook.h"
#include "component/Navigator.h"
#include "component/OverlayRoute.h"
#include "component/SwitchButton.h"
#include "page/Login/LxLoginWidget.h"
#include "page/Mine/LxAboutUsWidget.h"
#include "page/Mine/LxAuthenWriterWidget.h"
#include "page/Mine/LxMineAccountCenterWidget.h"
#include "page/Mine/LxMineBandingTelWidget.h"
#include "page/Mine/LxMinePersonWidget.h"
#include "page/Mine/LxMineSalesDataWidget.h"
#include "page/Mine/LxMineWidget.h"
#include "service/sync/SyncPreferences.h"
#include "support/FakeServer.h"
#include "support/LogCapture.h"
#include "support/NavigatorTest.h"
#include "support/PageArea.h"
#include "support/NetWait.h"
#include "support/QtWait.h"

#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace mine_screens_test {

using testsupport::FakeReply;
using testsupport::waitForNetworkIdle;
using testsupport::waitForQueued;
using testsupport::waitUntil;

namespace {

// Expected texts go through the same changeLangeString the pages use, so an expectation follows
// globals::uiLanguageCode just as the page does.
QString tr(const char* key)
{
    return changeLangeString(QString::fromUtf8(key));
}

// Builds the server's JSON wrapper: result_code and result_info always, data only when a valid
// value is passed; envelope(403, "…") therefore answers with no data key at all.
FakeReply envelope(int code, const QString& info, const QVariant& data = QVariant())
{
    QVariantMap body { { "result_code", code }, { "result_info", info } };
    if (data.isValid())
        body.insert("data", data);
    return FakeReply::json(body);
}

// Token of the signed-in session installed in SetUp; tests that clear it get a session with no
// profile load.
const QString kToken = QStringLiteral("tok-mine-SECRET");
// Eleven digits, the form the phone-binding page accepts;
// PhoneBindingChecksItsInputAndSendsTheCode also checks that this number never reaches the log.
const QString kPhone = QStringLiteral("13800138000");

} // namespace

class MineScreensTest : public testsupport::NavigatorTest {
protected:
    void SetUp() override
    {
        NavigatorTest::SetUp();
        // Requests are built from this preference, so it is set before any page opens; tests that
        // simulate an unreachable server repoint it to an unused port and set it back themselves.
        app().sp().setString(ServiceConfig::kServerBaseUrlKey, server.baseUrl());
        // User id 42 is what the tests later expect as the user_id query value or body field.
        LoginSession::setCurrent({ kToken, 42 });
        // Clears the profile singleton, which would otherwise carry creator and audit flags from
        // an earlier test.
        UserInfoSingleton::getInstance().resetForTesting();
        // With a 60-second tick the countdown timer never fires within a test;
        // PhoneBindingCountdownRunsOnceAndStopsWithThePage advances it by calling
        // codeTickForTesting itself.
        LxMineBandingTelWidget::setCodeTickMsForTesting(60000); // a countdown that does not move by itself
        LxAboutUsWidget::setNoticeDelayMsForTesting(0);
        log = std::make_unique<testsupport::LogCapture>();
        // Every event name sent on the bus while the fixture lives is appended to events, which
        // sign-out and cancellation tests search for "loginOut".
        EventBusUtils::getInstance()->listen(&context, [this](const EventFn& e) { events << e.name(); });
    }
    void TearDown() override
    {
        LxMineBandingTelWidget::setCodeTickMsForTesting(1000);
        LxAboutUsWidget::setNoticeDelayMsForTesting(2000);
        // Drops the fixed clock installed by StreakCountsCalendarDays, so later tests read real
        // time.
        TimeUtil::setClock({});
        UserInfoSingleton::getInstance().resetForTesting();
        log.reset();
        NavigatorTest::TearDown();
    }

    // Pushes the page and hands back the same pointer with its concrete type, so a test can call
    // page-specific members without a cast.
    template <typename Page> Page* open(Page* page)
    {
        navigator->push(page);
        return page;
    }
    // The ASSERT_NE is fatal only inside this helper: a missing button ends tap() but not the
    // calling test, which then fails on its own later checks.
    void tap(QWidget* in, const char* name)
    {
        auto* button = in->findChild<QAbstractButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Walks the overlay routes from the end of the list and clicks confirmOk on the first visible
    // one that has it. ok is assigned inside the condition, so when the wait succeeds it already
    // points at that button.
    void tapConfirm()
    {
        // The newest dialog: one confirmed before may still be fading out.
        QPushButton* ok = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            const QList<OverlayRoute*> routes = window.findChildren<OverlayRoute*>();
            for (auto it = routes.rbegin(); it != routes.rend(); ++it) {
                if ((*it)->isVisible() && (ok = (*it)->findChild<QPushButton*>("confirmOk")))
                    return true;
            }
            return false;
        }));
        QTest::mouseClick(ok, Qt::LeftButton);
    }
    // Rebuilds the shown toasts from the captured log: each message with the errrorText: prefix is
    // kept, in log order, with the prefix cut off.
    QStringList toasts() const
    {
        QStringList shown;
        for (const QString& message : log->messages()) {
            if (message.startsWith(QLatin1String("errrorText:")))
                shown << message.mid(int(strlen("errrorText:")));
        }
        return shown;
    }
    // Text of the "rowLabel" label inside the named row; it is used to see how a row reads before
    // and after server data arrives.
    QString rowLabel(QWidget* in, const char* row)
    {
        return in->findChild<QWidget*>(row)->findChild<QLabel*>("rowLabel")->text();
    }
    // Inserts one review whose id is the review time in milliseconds since the epoch; the other
    // columns are fixed values, so only the time and card differ between rows.
    void addReview(const QDateTime& at, qint64 cardId)
    {
        db().insert("revlog",
            { { "id", at.toMSecsSinceEpoch() }, { "cid", cardId }, { "usn", 0 }, { "ease", 3 }, { "ivl", 1 },
                { "lastIvl", 0 }, { "factor", 2500 }, { "time", 1000 }, { "type", 0 } });
    }
    // Latest visible nickname field, searched from the end so a field left in an earlier dialog
    // that is still closing is not picked.
    QLineEdit* nameField() const
    {
        const QList<QLineEdit*> fields = window.findChildren<QLineEdit*>("nameController");
        for (auto it = fields.rbegin(); it != fields.rend(); ++it) {
            if ((*it)->isVisible())
                return *it;
        }
        return nullptr;
    }
    // First visible overlay route in list order, or null when none is shown;
    // AccountCentreShowsTheBindings uses the null result to prove a tap opened nothing.
    OverlayRoute* visibleRoute() const
    {
        for (OverlayRoute* route : window.findChildren<OverlayRoute*>()) {
            if (route->isVisible())
                return route;
        }
        return nullptr;
    }

    testsupport::FakeServer server;
    std::unique_ptr<testsupport::LogCapture> log;
    // Owner object passed to the event-bus listener in SetUp.
    QObject context;
    QStringList events;
};

TEST_F(MineScreensTest, TabShowsTheEntriesInOrderAndTheProfileOnceLoaded)
{
    // The profile marks the user as a resource creator, which switches the creator row from the
    // application entry to sales data once it loads.
    server.on("GET", "/api/user/userCenter",
        envelope(1, "ok",
            QVariantMap { { "username", "小林" }, { "is_resource_creator", 1 }, { "audit_status", 0 } }));
    globals::uiLanguageCode = "zh";
    auto* tab = open(new LxMineWidget);
    // Before the profile arrives: a signed-in user is not shown as a guest.
    EXPECT_EQ(tab->findChild<QLabel*>("mineName")->text(), tr("加载中"));
    EXPECT_TRUE(tab->findChild<QPushButton*>("mineSignIn")->isHidden());
    EXPECT_EQ(rowLabel(tab, "mineCreatorRow"), tr("成为认证卡片作者"));

    QStringList titles;
    // The nine cells in the order the tab must lay them out; titles are compared as one list, so a
    // swapped pair fails.
    for (const char* name : { "mineCollection", "mineHelp", "minePrivacy", "mineContact", "mineAbout",
             "mineRate", "mineBackup", "mineMedia", "mineAudio" }) {
        auto* cell = tab->findChild<QToolButton*>(name);
        ASSERT_NE(cell, nullptr) << name;
        titles << cell->text();
    }
    EXPECT_EQ(titles,
        (QStringList { tr("我的收藏"), tr("使用帮助"), tr("隐私协议"), tr("联系客服"), tr("关于我们"),
            tr("给予好评"), tr("数据备份"), tr("媒体管理"), tr("音频缓存") }));

    ASSERT_TRUE(waitUntil([&] { return tab->findChild<QLabel*>("mineName")->text() == "小林"; }));
    // The profile request names the session's user id as a query value.
    EXPECT_EQ(server.lastRequest().query.value("user_id"), "42");
    EXPECT_FALSE(tab->findChild<QLabel*>("mineCreatorBadge")->isHidden());
    EXPECT_EQ(rowLabel(tab, "mineCreatorRow"), tr("销售数据"));
    tap(tab, "mineCreatorRow");
    EXPECT_TRUE(waitUntil([&] { return qobject_cast<LxMineSalesDataWidget*>(navigator->top()) != nullptr; }));
}

TEST_F(MineScreensTest, AGuestIsOfferedSignInAndNoAccountActions)
{
    // An empty session is a guest: no profile request is made and the header offers sign-in.
    LoginSession::setCurrent({});
    globals::uiLanguageCode = "zh";
    auto* tab = open(new LxMineWidget);
    EXPECT_EQ(tab->findChild<QLabel*>("mineName")->text(), tr("游客用户"));
    EXPECT_FALSE(tab->findChild<QPushButton*>("mineSignIn")->isHidden());
    EXPECT_TRUE(tab->findChild<QPushButton*>("mineProfileRetry")->isHidden());
    // The header leads a guest to the sign-in page, not to a person page with no person.
    QTest::mouseClick(tab->findChild<QWidget*>("mineHeader"), Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<LxLoginWidget*>(navigator->top()) != nullptr; }));
    // The login page is pushed as an ordinary page, not made the root, so it can be popped back to
    // the tab.
    EXPECT_FALSE(qobject_cast<LxLoginWidget*>(navigator->top())->isRoot());
    navigator->pop(navigator->top());

    auto* page = open(new LxMinePersonWidget);
    for (const char* name : { "personCancelAccount", "personSignOut", "personName", "personAccountCenter" })
        EXPECT_TRUE(page->findChild<QWidget*>(name)->isHidden()) << name;
    EXPECT_FALSE(page->findChild<QPushButton*>("personSignIn")->isHidden());
    // Waiting for idle first makes the zero count meaningful: neither guest page sent anything.
    ASSERT_TRUE(waitForNetworkIdle());
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(MineScreensTest, ARefusedProfileSaysSoInsteadOfLookingSignedOut)
{
    // A refusal with no data, so the profile cannot be read at all.
    server.on("GET", "/api/user/userCenter", envelope(403, "无权访问"));
    globals::uiLanguageCode = "zh";
    auto* tab = open(new LxMineWidget);
    auto* name = tab->findChild<QLabel*>("mineName");
    ASSERT_TRUE(waitUntil([&] { return name->text() == tr("个人资料加载失败"); }));
    EXPECT_FALSE(tab->findChild<QPushButton*>("mineProfileRetry")->isHidden());
    EXPECT_TRUE(tab->findChild<QPushButton*>("mineSignIn")->isHidden());

    // The person page says why and keeps the account's own actions.
    auto* page = open(new LxMinePersonWidget);
    auto* failure = page->findChild<QLabel*>("personLoadFailure");
    ASSERT_TRUE(waitUntil([&] { return !failure->isHidden(); }));
    // The person page joins the generic failure text with the reason through the %1 placeholder.
    EXPECT_EQ(failure->text(), tr("个人资料加载失败：%1").arg(tr("服务器没有返回资料，请稍后重试")));
    EXPECT_FALSE(page->findChild<QWidget*>("personSignOut")->isHidden());
    EXPECT_TRUE(page->findChild<QWidget*>("personSignIn")->isHidden());
    navigator->pop(page);

    // Asked again once the server answers, the name comes.
    server.on("GET", "/api/user/userCenter", envelope(1, "ok", QVariantMap { { "username", "小林" } }));
    // The handler for the same path was registered again just above, so this retry gets the
    // successful profile.
    tap(tab, "mineProfileRetry");
    ASSERT_TRUE(waitUntil([&] { return name->text() == "小林"; }));
    EXPECT_TRUE(tab->findChild<QPushButton*>("mineProfileRetry")->isHidden());
}

TEST_F(MineScreensTest, TheFilingLineIsASettingAndHiddenWhileEmpty)
{
    // Keeps user id 42 but drops the token, so the person page opens without loading a profile.
    LoginSession::setCurrent({ QString(), LoginSession::current().userId });
    auto* page = open(new LxMinePersonWidget);
    EXPECT_EQ(page->findChild<QLabel*>("personFiling"), nullptr);
    // With the setting empty, no label shows the XXXX text either.
    for (QLabel* label : page->findChildren<QLabel*>())
        EXPECT_FALSE(label->text().contains("XXXX")) << label->text().toStdString();
    navigator->pop(page);

    // Stored with spaces on both sides; the expectation below shows the page trims them.
    app().sp().setString(ServiceConfig::kFilingNumberKey, QStringLiteral(" 沪ICP备12345678号-1 "));
    page = open(new LxMinePersonWidget);
    ASSERT_NE(page->findChild<QLabel*>("personFiling"), nullptr);
    EXPECT_EQ(page->findChild<QLabel*>("personFiling")->text(), "沪ICP备12345678号-1");
    app().sp().remove(ServiceConfig::kFilingNumberKey);
}

// Nothing on this desktop opens the store's market:// address: 给予好评 says so on the tab.
TEST_F(MineScreensTest, RatingSaysTheStorePageCouldNotBeOpened)
{
    globals::uiLanguageCode = "zh";
    auto* tab = open(new LxMineWidget);
    // Cleared after opening so only toasts caused by the tap are compared.
    log->clear();
    tap(tab, "mineRate");
    ASSERT_TRUE(waitUntil([&] { return !toasts().isEmpty(); }));
    EXPECT_EQ(toasts(), QStringList { "Could not launch market://details?id=app.brilo.desktop" });
    EXPECT_EQ(navigator->top(), tab);
}

TEST_F(MineScreensTest, OtherLanguagesHaveNoCreatorRowAndAnEmailContact)
{
    globals::uiLanguageCode = "en";
    auto* tab = open(new LxMineWidget);
    // The creator row is not created at all for a non-Chinese interface, not just hidden.
    EXPECT_EQ(tab->findChild<QWidget*>("mineCreatorRow"), nullptr);
    tap(tab, "mineContact");
    ASSERT_TRUE(waitUntil([&] { return window.findChild<QLabel*>("contactEmail") != nullptr; }));
    EXPECT_TRUE(window.findChild<QLabel*>("contactEmail")->text().startsWith("Email: "));
    EXPECT_EQ(window.findChild<QLabel*>("contactHeading")->text(), "Please sent us email");
}

TEST_F(MineScreensTest, CreatorRowFollowsTheApplicationState)
{
    LoginSession::setCurrent({ QString(), LoginSession::current().userId }); // no profile load: the test sets the profile itself
    globals::uiLanguageCode = "zh";
    auto* tab = open(new LxMineWidget);
    UserInfoSingleton& user = UserInfoSingleton::getInstance();
    // Not yet a creator but under audit: the row only toasts and the tab stays on top.
    user.isResourceCreator = 0;
    user.auditStatus = 1;
    tap(tab, "mineCreatorRow");
    EXPECT_EQ(toasts(), QStringList { tr("您的作者身份正在审核中～") });
    EXPECT_EQ(navigator->top(), tab);

    // Audit status 0 with no creator flag leads to the author-application page instead.
    user.auditStatus = 0;
    tap(tab, "mineCreatorRow");
    EXPECT_TRUE(waitUntil([&] { return qobject_cast<LxAuthenWriterWidget*>(navigator->top()) != nullptr; }));
}

TEST_F(MineScreensTest, SwitchWritesAutoSync)
{
    SyncPreferences(app().sp()).setAutoSync(true);
    auto* tab = open(new LxMineWidget);
    auto* toggle = tab->findChild<SwitchButton*>("mineAutoSync");
    ASSERT_TRUE(toggle->isChecked());
    // The card around the switch does nothing.
    QTest::mouseClick(tab->findChild<QWidget*>("mineAutoSyncCard"), Qt::LeftButton, {}, QPoint(5, 5));
    // Still true: the click on the card did not flip the setting.
    EXPECT_TRUE(SyncPreferences(app().sp()).autoSync());

    // Starting from true, three clicks give false, true, false. Each step checks the in-memory
    // setting, the autoSync log line, and a fresh Preferences read from the preferences file, so
    // every flip is written to disk at once.
    for (bool expected : { false, true, false }) {
        QTest::mouseClick(toggle, Qt::LeftButton);
        EXPECT_EQ(SyncPreferences(app().sp()).autoSync(), expected);
        EXPECT_TRUE(log->contains(QStringLiteral("autoSync:%1").arg(expected ? "true" : "false")));
        Preferences stored(AppCore::preferencesPath());
        EXPECT_EQ(stored.getBool("autoSync"), std::optional<bool>(expected));
    }
}

TEST_F(MineScreensTest, StreakCountsCalendarDays)
{
    LoginSession::setCurrent({ QString(), LoginSession::current().userId });
    const QDateTime now(QDate(2024, 3, 10), QTime(0, 20)); // 20 minutes into the day, Shanghai time
    // Every "now" the code under test reads is 00:20 on 10 March, so day boundaries are fixed.
    TimeUtil::setClock([now] { return now.toMSecsSinceEpoch(); });
    struct Case {
        const char* name;
        QList<QDateTime> reviews;
        int streak;
    };
    const QDateTime lateYesterday(QDate(2024, 3, 9), QTime(23, 50));
    // Worked cases. The 10th and 9th are consecutive and the 7th is after a gap, so the first case
    // gives 2. Only the 9th and 8th also give 2, so a streak may end yesterday. Two days ago alone
    // gives 0. Both 9th-day reviews at 23:50 and 03:50 count as one day. In the midnight case,
    // 23h50m apart still spans two dates.
    const Case cases[] = {
        { "empty log", {}, 0 },
        { "today, yesterday, three days ago", { now, lateYesterday, now.addDays(-3) }, 2 },
        { "several reviews a day", { now, now.addSecs(60), lateYesterday, lateYesterday.addSecs(-3600 * 20) },
            2 },
        { "yesterday and the day before", { lateYesterday, now.addDays(-2) }, 2 },
        { "only two days ago", { now.addDays(-2) }, 0 },
        // Less than 24 hours apart, yet two calendar days.
        { "across midnight", { now, QDateTime(QDate(2024, 3, 9), QTime(0, 30)) }, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The review log is emptied per case so rows from the previous case do not add days.
        db().execute(SqlText("DELETE FROM revlog"));
        qint64 card = 1;
        for (const QDateTime& at : c.reviews)
            addReview(at, card++);
        auto* tab = new LxMineWidget;
        open(tab);
        // The streak is read only after streakComputed has fired.
        QSignalSpy computed(tab, &LxMineWidget::streakComputed);
        ASSERT_TRUE(waitUntil([&] { return computed.count() > 0; }));
        EXPECT_EQ(tab->streakDays(), c.streak);
        EXPECT_EQ(tab->findChild<QLabel*>("mineStreak")->text(),
            tr("连续学习") + QString::number(c.streak) + tr("天"));
        // Each case pops its tab, so the next case computes on a fresh one.
        navigator->pop(tab);
    }
}

TEST_F(MineScreensTest, PersonPageShowsDefaultsAndNeedsANickname)
{
    // A profile with an empty avatar and no username, so the page falls back to its default name.
    server.on("GET", "/api/user/userCenter", envelope(1, "ok", QVariantMap { { "avatar", "" } }));
    server.on("POST", "/api/user/updateUserInfo", envelope(1, "ok"));
    globals::uiLanguageCode = "en";
    auto* page = open(new LxMinePersonWidget);
    // The profile load is the one request expected before editing.
    ASSERT_TRUE(server.waitForRequests(1));
    // The stand-in for a missing nickname is in the interface language.
    EXPECT_EQ(page->findChild<QWidget*>("personName")->findChild<QLabel*>("rowValue")->text(), "Username");
    EXPECT_EQ(page->findChild<QWidget*>("personAccountCenter"), nullptr);

    tap(page, "personName");
    ASSERT_TRUE(waitUntil([&] { return nameField() != nullptr; }));
    // Saving an empty nickname stops at a toast; the count of 1 below is just the profile GET.
    nameField()->clear();
    tapConfirm();
    EXPECT_EQ(toasts(), QStringList { "昵称不能为空" });
    ASSERT_TRUE(waitForNetworkIdle());
    EXPECT_EQ(server.requestCount(), 1);

    tap(page, "personName");
    ASSERT_TRUE(waitUntil([&] { return nameField() != nullptr; }));
    // The leading space is kept as typed: the body below carries it unchanged.
    nameField()->setText(" 新名字");
    tapConfirm();
    ASSERT_TRUE(waitUntil([&] { return toasts().contains("更新昵称成功成功"); }));
    bool found = false;
    for (const auto& request : server.requests()) {
        if (request.path == "/api/user/updateUserInfo") {
            found = true;
            // The update body repeats the user id and the avatar from the loaded profile next to
            // the new name.
            EXPECT_EQ(request.json().toMap(),
                (QVariantMap { { "user_id", "42" }, { "avatar", "" }, { "username", " 新名字" } }));
        }
    }
    EXPECT_TRUE(found);
}

// A new avatar shows that it goes up until the server has answered, and a server that refuses,
// fails or answers too late is said; the page and the avatar stay as they were.
TEST_F(MineScreensTest, AnAvatarUploadShowsItsProgressAndSaysAFailure)
{
    server.on("GET", "/api/user/userCenter", envelope(1, "ok", QVariantMap { { "avatar", "" } }));
    server.on("POST", "/api/user/updateUserInfo", envelope(1, "ok"));
    QTemporaryDir pictures;
    const QString picture = pictures.filePath("avatar.png");
    {
        QFile file(picture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Any existing file of some size will do; 4096 bytes are written so the upload has a body
        // to send.
        file.write(QByteArray(4096, 'p'));
    }
    DioManager* dio = DioManager::getInstance();
    // The upload waits are global to DioManager, so they are saved here and put back at the end of
    // every case.
    const DioManager::Timeouts uploadWaits = dio->uploadTimeouts;
    const QString base = server.baseUrl();
    const struct {
        const char* name;
        std::optional<FakeReply> reply; // none: nothing listens
        const char* toast;
    } cases[] = {
        { "taken", envelope(1, "ok", QVariantMap { { "filePath", "https://img.example/a.png" } }),
            "更新头像成功" },
        { "refused", std::nullopt, "网络错误～" },
        // Answered long after the wait the upload allows (shortened here from minutes).
        { "answered too late", envelope(1, "ok").withDelay(600000), "网络错误～" },
        { "server error", FakeReply::bytes("busy", "text/plain", 500), "网络错误～" },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        log->clear();
        server.clearRequests();
        // Reset at the top of each case because the refused case points the base URL at an unused
        // port.
        app().sp().setString(ServiceConfig::kServerBaseUrlKey, base);
        auto* page = open(new LxMinePersonWidget);
        // The profile GET must finish first; otherwise the shortened waits set next would also
        // apply to it.
        ASSERT_TRUE(server.waitForRequests(1));
        // Set after the profile load so only the upload runs with the shortened waits.
        dio->uploadTimeouts = { 15000, 1000, 0, true };
        if (row.reply)
            server.on("POST", "/api/element/uploadedFile", *row.reply);
        else
            app().sp().setString(ServiceConfig::kServerBaseUrlKey,
                QStringLiteral("http://127.0.0.1:%1/").arg(testsupport::FakeServer::unusedPort()));

        page->uploadAvatar(picture);
        auto* uploading = page->findChild<QLabel*>("personAvatarUploading");
        ASSERT_NE(uploading, nullptr);
        // While the upload is in flight the progress label shows and the avatar button is
        // disabled, so a second upload cannot start.
        EXPECT_TRUE(uploading->isVisible());
        EXPECT_FALSE(page->findChild<QPushButton*>("personAvatar")->isEnabled());

        // The 30-second limit is far above the shortened upload waits, so the too-late case fails
        // on its own timeout first.
        ASSERT_TRUE(waitUntil([&] { return toasts().contains(tr(row.toast)); }, 30000))
            << toasts().join('|').toStdString();
        EXPECT_FALSE(uploading->isVisible());
        EXPECT_TRUE(page->findChild<QPushButton*>("personAvatar")->isEnabled());
        EXPECT_EQ(navigator->top(), page);
        // Only an answer with no delay and status 200 leads to the profile update. Traced per
        // case: taken gives 1, refused has no reply and gives 0, the 600000 ms delay gives 0, and
        // status 500 gives 0.
        EXPECT_EQ(server.requestsTo("/api/user/updateUserInfo").size(),
            row.reply && !row.reply->delayMs && row.reply->status == 200 ? 1 : 0);
        dio->uploadTimeouts = uploadWaits;
        navigator->pop(page);
    }
}

// Sign-out ends the session on every outcome; the page stack goes back to the tab shell.
TEST_F(MineScreensTest, SignOutAlwaysEndsTheSession)
{
    struct Case {
        const char* name;
        std::optional<FakeReply> reply;
    };
    const Case cases[] = {
        { "confirmed", envelope(1, "ok") },
        { "refused", envelope(0, "稍后再试") },
        { "expired session", envelope(401, "登录已过期") },
        { "offline", std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        log->clear();
        if (c.reply) {
            app().sp().setString(ServiceConfig::kServerBaseUrlKey, server.baseUrl());
            server.on("POST", "/api/user/logoutAccount", *c.reply);
        } else {
            app().sp().setString(ServiceConfig::kServerBaseUrlKey,
                QStringLiteral("http://127.0.0.1:%1/").arg(testsupport::FakeServer::unusedPort()));
        }
        // An extra page under the person page, so the stack check below proves sign-out pops more
        // than one page.
        auto* above = open(new QLabel("above"));
        // Held by QPointer because sign-out destroys the page.
        QPointer<LxMinePersonWidget> page = open(new LxMinePersonWidget);
        Q_UNUSED(above);
        tap(page, "personSignOut");
        // loginOut is sent for every row, including the refused, expired and offline ones.
        ASSERT_TRUE(waitUntil([&] { return events.contains("loginOut"); }));
        EXPECT_TRUE(toasts().contains(tr("退出成功～")));
        // Only the bottom page of the stack is left.
        EXPECT_TRUE(waitUntil([&] { return navigator->count() == 1; }));
    }
}

TEST_F(MineScreensTest, CancellationLeavesOnlyWhenTheServerConfirmed)
{
    globals::uiLanguageCode = "zh";
    server.on("GET", "/api/user/userCenter", envelope(1, "ok", QVariantMap {}));
    // Code 0 refuses cancellation; the server's own result_info is what the toast shows.
    server.on("POST", "/api/user/cancelAccount", envelope(0, "请先提现"));
    auto* page = open(new LxMinePersonWidget);
    tap(page, "personCancelAccount");
    tapConfirm();
    // Waiting for network idle after the toast makes sure no late success arrives before the
    // negative checks.
    ASSERT_TRUE(waitUntil([&] { return toasts().contains("请先提现"); }));
    ASSERT_TRUE(waitForNetworkIdle());
    EXPECT_FALSE(toasts().contains(tr("注销成功～")));
    EXPECT_FALSE(events.contains("loginOut"));
    EXPECT_EQ(navigator->top(), page);

    // A code 1 answer ends the session and unwinds the stack the same way sign-out does.
    server.on("POST", "/api/user/cancelAccount", envelope(1, "ok"));
    tap(page, "personCancelAccount");
    tapConfirm();
    ASSERT_TRUE(waitUntil([&] { return events.contains("loginOut"); }));
    EXPECT_TRUE(toasts().contains(tr("注销成功～")));
    EXPECT_TRUE(waitUntil([&] { return navigator->count() == 1; }));
}

TEST_F(MineScreensTest, AccountCentreShowsTheBindings)
{
    // The 300 ms delay keeps the page in its loading state long enough to tap the rows before the
    // bindings arrive.
    server.on("GET", "/api/user/accountBindManagement",
        envelope(1, "ok",
            QVariantMap { { "wechat", QVariantMap { { "is_bind", 1 } } },
                { "apple", QVariantMap { { "is_bind", 0 } } },
                { "mobile", QVariantMap { { "is_bind", 1 } } } })
            .withDelay(300));
    server.on("POST", "/api/user/accountAuthorizationUnbind", envelope(1, "ok"));
    auto* page = open(new LxMineAccountCenterWidget);
    // Before the state arrives: bare labels, and WeChat and Apple rows do nothing.
    EXPECT_EQ(rowLabel(page, "accountWeChat"), "微信 ");
    // Both taps come before the binding state arrives; the null route below shows neither opened a
    // confirm dialog.
    tap(page, "accountWeChat");
    tap(page, "accountApple");
    EXPECT_EQ(visibleRoute(), nullptr);

    ASSERT_TRUE(waitUntil([&] { return page->bindInfo().has_value(); }));
    // is_bind 1 adds the bound suffix and 0 the unbound one.
    EXPECT_EQ(rowLabel(page, "accountWeChat"), "微信 (已绑定)");
    EXPECT_EQ(rowLabel(page, "accountApple"), "Apple账号 (未绑定)");
    EXPECT_EQ(rowLabel(page, "accountPhone"), "手机号 (已绑定)");
    EXPECT_EQ(server.lastRequest().query.value("user_id"), "42");

    tap(page, "accountWeChat");
    tapConfirm();
    ASSERT_TRUE(waitUntil([&] { return toasts().contains(tr("解绑成功")); }));
    bool unbound = false;
    for (const auto& request : server.requests()) {
        if (request.path == "/api/user/accountAuthorizationUnbind") {
            unbound = true;
            // The unbind body names the user and the binding type as the server spells it.
            EXPECT_EQ(request.json().toMap(), (QVariantMap { { "user_id", "42" }, { "type", "wechat" } }));
        }
    }
    EXPECT_TRUE(unbound);

    // The phone row opens the binding page rather than an unbind dialog.
    tap(page, "accountPhone");
    EXPECT_TRUE(
        waitUntil([&] { return qobject_cast<LxMineBandingTelWidget*>(navigator->top()) != nullptr; }));
}

TEST_F(MineScreensTest, FailedUnbindingSaysSo)
{
    server.on("GET", "/api/user/accountBindManagement",
        envelope(1, "ok", QVariantMap { { "apple", QVariantMap { { "is_bind", 1 } } } }));
    server.on("POST", "/api/user/accountAuthorizationUnbind", envelope(0, "至少保留一种登录方式"));
    auto* page = open(new LxMineAccountCenterWidget);
    ASSERT_TRUE(waitUntil([&] { return page->bindInfo().has_value(); }));
    tap(page, "accountApple");
    tapConfirm();
    ASSERT_TRUE(waitUntil([&] { return toasts().contains("解绑失败"); }));
    // Both toasts show, in this order: the server's reason first, then the generic failure.
    EXPECT_EQ(toasts(), (QStringList { "至少保留一种登录方式", "解绑失败" }));
}

TEST_F(MineScreensTest, PhoneBindingChecksItsInputAndSendsTheCode)
{
    server.on("POST", "/api/user/accountBindMobile", envelope(1, "ok"));
    auto* page = open(new LxMineBandingTelWidget);
    struct Case {
        const char* name;
        QString phone;
        QString code;
        QString toast;
    };
    // Each row fails local checks before any request: a letter, only ten digits, or an empty code.
    const Case refused[] = {
        { "letter in the number", "1380013800a", "123456", "请输入正确的手机号" },
        { "ten digits", "1380013800", "123456", "请输入正确的手机号" },
        { "no code", kPhone, "", "请输入验证码" },
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        log->clear();
        page->findChild<QLineEdit*>("bindPhone")->setText(c.phone);
        page->findChild<QLineEdit*>("bindCode")->setText(c.code);
        tap(page, "bindSubmit");
        EXPECT_EQ(toasts(), QStringList { c.toast });
    }
    ASSERT_TRUE(waitForNetworkIdle());
    // None of the refused inputs reached the server.
    EXPECT_EQ(server.requestCount(), 0);

    page->findChild<QLineEdit*>("bindPhone")->setText(kPhone);
    // Twelve digits; the body below shows only the first six are sent as the captcha.
    page->findChild<QLineEdit*>("bindCode")->setText("482913482913"); // pasted twice
    QPointer<QWidget> guard(page);
    tap(page, "bindSubmit");
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(server.lastRequest().json().toMap(),
        (QVariantMap { { "user_id", "42" }, { "mobile", kPhone }, { "captcha", "482913" } }));
    // The page deletes itself after a successful bind, which the QPointer sees as null.
    ASSERT_TRUE(waitUntil([&] { return guard.isNull(); })); // the page closes after binding
    EXPECT_TRUE(toasts().contains(tr("绑定成功")));
    // Neither the number nor the code is written to the log.
    EXPECT_FALSE(log->contains(kPhone));
    EXPECT_FALSE(log->contains("482913"));
}

TEST_F(MineScreensTest, PhoneBindingCountdownRunsOnceAndStopsWithThePage)
{
    server.on("POST", "/api/user/sendSms", envelope(1, "ok"));
    auto* page = open(new LxMineBandingTelWidget);
    auto* button = page->findChild<QPushButton*>("bindGetCode");
    // With no number entered, the code request is refused locally and no countdown starts.
    tap(page, "bindGetCode");
    EXPECT_EQ(toasts(), QStringList { tr("请输入正确的手机号～") });
    EXPECT_FALSE(page->countdownRunning());

    page->findChild<QLineEdit*>("bindPhone")->setText(kPhone);
    tap(page, "bindGetCode");
    // The second tap falls inside the running countdown and sends nothing; the count of 1 below
    // confirms it.
    tap(page, "bindGetCode"); // within the countdown
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(server.lastRequest().json().toMap(), (QVariantMap { { "mobile", kPhone } }));
    ASSERT_TRUE(page->countdownRunning());
    // The timer is long here: each step is the test's.
    QStringList shown;
    // Sixty manual ticks. Tick 1 shows 59S and tick 59 (index 58) shows 1S. Tick 60 ends the
    // countdown, resets the counter to 60 and restores the button label, so 0S is never shown.
    for (int tick = 1; tick <= 60; ++tick) {
        page->codeTickForTesting();
        shown << button->text();
    }
    EXPECT_EQ(shown.first(), "59S");
    EXPECT_EQ(shown[58], "1S");
    EXPECT_FALSE(shown.contains("0S"));
    EXPECT_FALSE(page->countdownRunning());
    EXPECT_EQ(page->codeCountdown(), 60);
    EXPECT_EQ(button->text(), "获取验证码");
    EXPECT_EQ(server.requestCount(), 1);

    // Leaving during a countdown ends it with the page.
    tap(page, "bindGetCode");
    ASSERT_TRUE(page->countdownRunning());
    QPointer<QWidget> guard(page);
    // Popping while the countdown runs still destroys the page.
    navigator->pop(page);
    ASSERT_TRUE(waitUntil([&] { return guard.isNull(); }));
}

TEST_F(MineScreensTest, UpdateCheckShowsTheNoticeTheServerAsksFor)
{
    // The streak on the home screen state is sent as study_days, here 0.
    app().screenState().studyStreakDays = 0;
    auto* page = open(new LxAboutUsWidget);
    // Builds a home-page answer whose version_control carries the message and, when given, a
    // status; an invalid status leaves the key out.
    const auto reply = [](const QVariant& status) {
        QVariantMap version { { "message", "新版本 2.0" } };
        if (status.isValid())
            version.insert("status", status);
        return envelope(1, "ok", QVariantMap { { "version_control", version } });
    };

    // Status 0 means no update: only a toast, no notice.
    server.on("GET", "/api/home/homePage", reply(0));
    tap(page, "aboutCheckUpdate");
    ASSERT_TRUE(waitUntil([&] { return toasts().contains(tr("暂无版本更新")); }));
    EXPECT_EQ(server.lastRequest().query.value("study_days"), "0");
    EXPECT_EQ(server.lastRequest().query.value("user_id"), "42");

    // Statuses 1 and 2 both show the version notice. A tap on the barrier closes it for 1. For 2
    // the tap is ignored and the test closes the route itself.
    for (int status : { 1, 2 }) {
        SCOPED_TRACE(status);
        server.on("GET", "/api/home/homePage", reply(status));
        tap(page, "aboutCheckUpdate");
        ASSERT_TRUE(
            waitUntil([&] { return visibleRoute() && visibleRoute()->findChild<LxVersionShowWidget*>(); }));
        OverlayRoute* route = visibleRoute();
        QPointer<OverlayRoute> guard(route);
        // A tap on the barrier, away from the notice.
        QTest::mouseClick(route, Qt::LeftButton, {}, QPoint(3, 3));
        // Status 1: the barrier tap dismisses the notice.
        if (status == 1) {
            EXPECT_TRUE(waitUntil([&] { return guard.isNull() || !guard->isVisible(); }));
        } else {
            // Lets queued events run before the check, so a late close would be seen.
            ASSERT_TRUE(waitForQueued());
            ASSERT_FALSE(guard.isNull());
            EXPECT_TRUE(guard->isVisible());
            guard->close();
            ASSERT_TRUE(waitUntil([&] { return guard.isNull() || !guard->isVisible(); }));
        }
    }

    // The home screen's streak goes with the request.
    app().screenState().studyStreakDays = 6;
    // This answer has no version_control; the case only checks that study_days now carries 6.
    server.on(
        "GET", "/api/home/homePage", envelope(1, "ok", QVariantMap { { "message_top", QVariantMap {} } }));
    // Requests are counted first so the wait is for the new request, not an earlier one.
    const int before = server.requestCount();
    tap(page, "aboutCheckUpdate");
    ASSERT_TRUE(server.waitForRequests(before + 1));
    EXPECT_EQ(server.lastRequest().query.value("study_days"), "6");
}

TEST_F(MineScreensTest, OnAWideWindowTheTabAndThePersonPageKeepToTheReadableColumn)
{
    using testsupport::shownPart;
    // Both the window and the navigator are widened, so pages really get 1920 pixels.
    window.resize(1920, 1000);
    navigator->resize(1920, 1000);
    for (QWidget* page : { static_cast<QWidget*>(new LxMineWidget), static_cast<QWidget*>(new LxMinePersonWidget) }) {
        SCOPED_TRACE(page->metaObject()->className());
        open(page);
        ASSERT_TRUE(waitUntil([&] { return page->width() == 1920 && !shownPart(page).isEmpty(); }));
        // The visible content never grows wider than AppLook::kReadableWidth.
        ASSERT_TRUE(waitUntil([&] { return shownPart(page).width() <= AppLook::kReadableWidth; }))
            << shownPart(page).width();
        const QRect column = shownPart(page);
        // right() is inclusive, so width - 1 - right is the right margin. With a column from 660
        // to 1259 in 1920 pixels, both margins are 660; up to 2 pixels of difference is allowed.
        EXPECT_NEAR(column.left(), page->width() - 1 - column.right(), 2);
        navigator->pop(page);
    }
}

} // namespace mine_screens_test

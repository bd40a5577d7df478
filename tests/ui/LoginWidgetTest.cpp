/*
 * Drives the sign-in page through Qt Test against a local fake HTTP server. Tests type into line
 * edits, tap buttons by object name, then wait for the network to go idle and queued work to run.
 * They then check four things: the toasts read back from captured log lines, the requests the
 * server recorded, the event names heard on the bus, and the session held both in LoginSession and
 * in the preferences file. LoginWidgetTest resets app state, points the server address at the fake
 * server, and slows the page's timers through static testing hooks so nothing ticks on its own.
 * TearDown restores those hooks because they outlive a test. LoginQrTest adds replies for the QR
 * code and check endpoints, and SignInStartTest builds the whole program through appMain and
 * counts launch messages on the bus.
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
#include "common/ServiceConfig.h"
#include "common/Translations.h"
#include "common/WxSdk.h"
#include "common/LoginSession.h"
#include "component/Navigator.h"
#include "component/OverlayRoute.h"
#include "page/Login/LxLoginWidget.h"
#include "page/Login/RKLoginShowAgreeMentDialog.h"
#include "page/Login/WxQrDialog.h"
#include "service/account/WxQrPoll.h"
#include "support/FakeServer.h"
#include "support/LogCapture.h"
#include "support/NetWait.h"
#include "support/QtWait.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace login_widget_test {

using testsupport::FakeReply;
using testsupport::RecordedRequest;
using testsupport::releaseAndSettle;
using testsupport::waitForNetworkIdle;
using testsupport::waitForQueued;
using testsupport::waitUntil;

namespace {

// Passes a source key through the same changeLangeString lookup the page uses, so an expected
// toast matches whatever text the page shows for the language that open() set.
QString tr(const char* key)
{
    return changeLangeString(QString::fromUtf8(key));
}

// A distinctive sentinel, compared against LoginSession and the stored preferences, and searched
// for in the captured log to prove it never appears there.
const QString kToken = QStringLiteral("tok-7d2e-SECRET");
// Eleven digits; InvalidPhoneNumbersAreRefusedWithoutARequest shows that ten or twelve digits, or
// a trailing letter, are refused.
const QString kPhone = QStringLiteral("13800138000");

// Builds the server's reply shape: result_code and result_info always, and data only when the
// variant is valid. Passing QVariant() therefore gives a body with no data key at all, while
// QVariant::fromValue(nullptr) is a valid variant and goes in as data; the "refused, null data"
// case relies on that difference.
FakeReply envelope(int code, const QString& info, const QVariant& data)
{
    QVariantMap body { { "result_code", code }, { "result_info", info } };
    if (data.isValid())
        body.insert("data", data);
    return FakeReply::json(body);
}

// A successful sign-in reply; the default id 1001 matches expectSession's default.
FakeReply signedIn(qint64 userId = 1001)
{
    return envelope(1, "ok", QVariantMap { { "token", kToken }, { "user_id", userId }, { "nickname", "n" } });
}

} // namespace

class LoginWidgetTest : public testing::Test {
protected:
    // State is reset before app().init(), so init starts from a clean store, and the server
    // address is written after init. The plain base widget is pushed first so that a page opened
    // with isRoot false has something to return to; SignInOnAPushedPageClosesIt checks that
    // navigator->top() is this widget afterwards.
    void SetUp() override
    {
        testenv::resetAppState();
        app().init();
        app().sp().setString(ServiceConfig::kServerBaseUrlKey, server.baseUrl());
        LxLoginWidget::setCodeTickMsForTesting(60000); // a countdown that does not move by itself
        LxLoginWidget::setQrLoadDelayMsForTesting(60000);
        WxQrPoll::setIntervalMsForTesting(3600000); // the poll moves when a test ticks it
        log = std::make_unique<testsupport::LogCapture>();
        // Records every event name fired on the bus during the test, in order; the tests count
        // "loginBack" in it. The listener is tied to context.
        EventBusUtils::getInstance()->listen(&context, [this](const EventFn& e) { events << e.name(); });
        navigator = new Navigator(&window);
        window.resize(420, 820);
        navigator->resize(420, 820);
        base = new QWidget;
        navigator->push(base);
        window.show();
    }

    // The navigator goes first. releaseAndSettle then lets any held reply finish, and the test
    // fails if the server does not settle. The timer hooks are static, so they are put back to
    // 1000 ms here or the next test would inherit 60000.
    void TearDown() override
    {
        delete navigator;
        EXPECT_TRUE(releaseAndSettle(server));
        log.reset();
        LxLoginWidget::setCodeTickMsForTesting(1000);
        LxLoginWidget::setQrLoadDelayMsForTesting(1000);
        WxQrPoll::setIntervalMsForTesting(1000);
        testenv::resetAppState();
    }

    // The language and consent globals are set before the page is constructed because the page
    // reads them then. EmailAddressesAreSentAsTyped shows that "en" with agreed false ends with
    // consent set. isRoot true plays the start page's root, which fires loginBack; false plays a
    // pushed page, which closes itself.
    LxLoginWidget* open(bool isRoot, const QString& language = "zh", bool agreed = true)
    {
        globals::uiLanguageCode = language;
        globals::agreementAccepted = agreed;
        page = new LxLoginWidget(isRoot);
        navigator->push(page);
        return page;
    }

    // Clears the field first so repeated calls in a loop replace the text instead of appending to
    // it. ASSERT_NE in a void helper only leaves the helper; the calling test carries on.
    void type(const char* field, const QString& text)
    {
        auto* edit = page->findChild<QLineEdit*>(field);
        ASSERT_NE(edit, nullptr) << field;
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    // Searches `in` when given, which is how buttons inside an overlay dialog (agreementAgree,
    // agreementRefuse) are reached.
    void tap(const char* name, QWidget* in = nullptr)
    {
        auto* button = (in ? in : static_cast<QWidget*>(page))->findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QString buttonText(const char* name) { return page->findChild<QPushButton*>(name)->text(); }

    // Points the page at the fake server answering `reply`, or, without one, at a port where
    // nothing listens.
    void answerWith(const QString& method, const QString& path, const std::optional<FakeReply>& reply)
    {
        // The address is written again even when a server route exists, because an earlier
        // "offline" case in the same loop may have moved it to a dead port.
        if (reply) {
            app().sp().setString(ServiceConfig::kServerBaseUrlKey, server.baseUrl());
            server.on(method, path, *reply);
        } else {
            // A port with no listener makes the connection fail outright, which is what the
            // "offline" cases mean.
            app().sp().setString(ServiceConfig::kServerBaseUrlKey,
                QStringLiteral("http://127.0.0.1:%1/").arg(testsupport::FakeServer::unusedPort()));
        }
    }
    // Fills in the phone and the code, taps `button` and waits until its request has ended and
    // what it queued has run.
    bool signInAndSettle(const char* button)
    {
        // Phone and code are always well-formed here, so only the tapped button decides which
        // request goes out.
        type("loginAccount", kPhone);
        type("loginCode", "246810");
        log->clear();
        tap(button);
        // Waits for a toast first, since every case in the calling tests produces one. It then
        // waits for network idle and queued work so later checks see the settled state. The &&
        // chain stops at the first wait that times out and returns false.
        return waitUntil([&] { return !toasts().isEmpty(); }) && waitForNetworkIdle() && waitForQueued();
    }

    // Toasts are recovered from log lines carrying the "errrorText:" prefix, with the prefix
    // stripped and log order kept, so a toast shown twice appears twice (the "refused" sign-in
    // case expects that).
    QStringList toasts() const
    {
        QStringList shown;
        for (const QString& message : log->messages()) {
            if (message.startsWith(QLatin1String("errrorText:")))
                shown << message.mid(int(strlen("errrorText:")));
        }
        return shown;
    }
    // Counts matches by path alone; the method is ignored.
    int requestsTo(const QString& path) const
    {
        int n = 0;
        for (const RecordedRequest& request : server.requests())
            n += request.path == path ? 1 : 0;
        return n;
    }
    // Checks both the in-memory session and a freshly opened Preferences on disk, so a value left
    // in either place fails the test.
    void expectNoSession()
    {
        EXPECT_EQ(LoginSession::current().token, "");
        EXPECT_EQ(LoginSession::current().userIdText(), "");
        Preferences stored(AppCore::preferencesPath());
        EXPECT_FALSE(stored.containsKey("authToken"));
        EXPECT_FALSE(stored.containsKey("userId"));
    }
    void expectSession(qint64 userId = 1001)
    {
        EXPECT_EQ(LoginSession::current().token, kToken);
        EXPECT_EQ(LoginSession::current().userIdText(), QString::number(userId));
        Preferences stored(AppCore::preferencesPath());
        EXPECT_EQ(stored.getString("authToken"), kToken);
        EXPECT_EQ(stored.getInt("userId"), userId);
    }
    // Returns the first visible OverlayRoute under the window; routes left hidden are ignored, so
    // nullptr means no dialog is showing.
    OverlayRoute* openRoute() const
    {
        for (OverlayRoute* route : window.findChildren<OverlayRoute*>()) {
            if (route->isVisible())
                return route;
        }
        return nullptr;
    }

    testsupport::FakeServer server;
    std::unique_ptr<testsupport::LogCapture> log;
    QObject context;
    QStringList events;
    QWidget window;
    Navigator* navigator = nullptr;
    QWidget* base = nullptr;
    // A QPointer, so it reads null once the page is destroyed; tests use page.isNull() to tell
    // that the page closed.
    QPointer<LxLoginWidget> page;
};

TEST_F(LoginWidgetTest, InvalidPhoneNumbersAreRefusedWithoutARequest)
{
    // The catch-all route would answer any request, so a slip would be recorded rather than
    // refused; the final count of 0 proves nothing was sent.
    server.on("*", "*", signedIn());
    open(true);
    // Ten digits, ten digits plus a letter, empty, and twelve digits. Each is tried with both
    // buttons, giving the two distinct toasts in tap order.
    for (const QString& account :
        { QString("1380013800"), QString("1380013800a"), QString(""), QString("138001380001") }) {
        SCOPED_TRACE(account.toStdString());
        log->clear();
        type("loginAccount", account);
        type("loginCode", "123456");
        tap("loginButton");
        tap("loginGetCode");
        EXPECT_EQ(toasts(), (QStringList { tr("请输入正确的手机号"), tr("请输入正确的手机号～") }));
        // A countdown still at 60 means the code button did not start it.
        EXPECT_EQ(page->codeCountdown(), 60);
    }
    ASSERT_TRUE(waitForNetworkIdle());
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(LoginWidgetTest, AnEmptyCodeIsRefusedWithoutARequest)
{
    // No route is registered; any request would still be counted by the server.
    open(true);
    type("loginAccount", kPhone);
    tap("loginButton");
    EXPECT_EQ(toasts(), QStringList { tr("请输入验证码") });
    ASSERT_TRUE(waitForNetworkIdle());
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(LoginWidgetTest, EmailAddressesAreSentAsTyped)
{
    server.on("POST", "/api/user/sendVerificationCode", envelope(1, "sent", QVariant()));
    // English mode asks for an email. Opening with agreed false shows that consent is granted
    // anyway, since the code tap below goes through without the dialog.
    open(true, "en", false);
    EXPECT_TRUE(globals::agreementAccepted); // other languages start with the consent given
    EXPECT_EQ(
        page->findChild<QLineEdit*>("loginAccount")->placeholderText(), changeLangeString("请输入邮箱"));
    // Even an empty address is posted as {"email": ""}; the email path does no format check.
    tap("loginGetCode"); // an empty address goes out unchanged
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(server.lastRequest().path, "/api/user/sendVerificationCode");
    EXPECT_EQ(server.lastRequest().json().toMap(), (QVariantMap { { "email", "" } }));
    // Compared as the literal text rather than through tr.
    EXPECT_TRUE(waitUntil([&] { return toasts().contains("Code has been sent,check email"); }));

    server.on("POST", "/api/user/emailLogin", signedIn());
    // Neither the address format nor the two-character code is checked in email mode; both go out
    // as typed, under the keys email and captcha.
    type("loginAccount", "not an address");
    type("loginCode", "a1");
    tap("loginButton");
    ASSERT_TRUE(server.waitForRequests(2));
    EXPECT_EQ(server.lastRequest().path, "/api/user/emailLogin");
    EXPECT_EQ(server.lastRequest().json().toMap(),
        (QVariantMap { { "email", "not an address" }, { "captcha", "a1" } }));
}

TEST_F(LoginWidgetTest, TwoTapsWithinTheCountdownSendOneCode)
{
    // With SetUp's 60000 ms tick, the countdown cannot advance, so the second tap lands inside it.
    server.on("POST", "/api/user/sendSms", envelope(1, "ok", QVariant()));
    open(true);
    type("loginAccount", kPhone);
    tap("loginGetCode");
    tap("loginGetCode"); // before the first tick
    ASSERT_TRUE(releaseAndSettle(server));
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_EQ(server.lastRequest().json().toMap(), (QVariantMap { { "mobile", kPhone } }));
    // The marker the page logs when a code tap falls within the countdown.
    EXPECT_TRUE(log->contains("codingcoding123"));
}

// The countdown starts as the code request goes out, before any answer, and keeps running when
// the request is refused or fails; the failure is still shown, and a second tap within the
// countdown sends nothing.
TEST_F(LoginWidgetTest, TheCountdownStartsOnSendingAndKeepsRunningAfterAFailure)
{
    const QString network = tr("网络错误～");
    const struct {
        const char* name;
        std::optional<FakeReply> reply; // none: nothing listens
        QString toast; // empty: none
        bool held = false; // the server answers only once the countdown has been looked at
    } cases[] = {
        { "accepted", envelope(1, "ok", QVariant()), {}, true },
        { "refused", envelope(0, "发送太频繁", QVariant()), "发送太频繁" },
        { "HTTP error", FakeReply::json(QByteArray("{}"), 500), network },
        { "dropped", FakeReply::broken(), network },
        { "offline", std::nullopt, network },
    };
    // Each case opens a fresh page on top and pops it at the end, so the next case starts with an
    // idle countdown.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Copied because cases is const and heldUntilReleased changes the reply.
        std::optional<FakeReply> reply = c.reply;
        if (c.held)
            reply->heldUntilReleased();
        answerWith("POST", "/api/user/sendSms", reply);
        // Cleared per case so requestCount below counts only this case's requests.
        server.clearRequests();
        open(true);
        type("loginAccount", kPhone);
        log->clear();
        tap("loginGetCode");
        if (c.held) {
            // Counting while the server has not answered yet.
            ASSERT_TRUE(server.waitForHeld(1));
            EXPECT_TRUE(page->codeCountdownRunning());
            server.releaseHeld();
        }
        ASSERT_TRUE(waitForNetworkIdle());
        ASSERT_TRUE(waitForQueued());
        if (c.toast.isEmpty())
            EXPECT_TRUE(toasts().isEmpty()) << toasts().join(",").toStdString();
        else
            EXPECT_EQ(toasts(), QStringList { c.toast });
        EXPECT_TRUE(page->codeCountdownRunning()) << "the answer leaves the countdown running";
        // Within the countdown the next tap only logs.
        tap("loginGetCode");
        ASSERT_TRUE(waitForNetworkIdle());
        EXPECT_TRUE(log->contains("codingcoding123"));
        // With no listener, nothing is recorded; otherwise a count of 1 proves the second tap sent
        // nothing.
        if (reply) {
            EXPECT_EQ(server.requestCount(), 1);
        }
        navigator->pop(page);
    }
}

// Every way a sign-in request can fail (refused, a server error, a dropped connection, nobody
// listening) shows the request wrapper's one failure toast and signs nobody in; only a code
// request starts the countdown.
TEST_F(LoginWidgetTest, EveryFailedSignInRequestShowsTheWrapperToastAndSignsNobodyIn)
{
    const QString network = tr("网络错误～");
    const struct {
        const char* name;
        const char* button;
        QString path;
        std::optional<FakeReply> reply; // none: nothing listens
        QString toast;
    } cases[] = {
        { "code, refused", "loginGetCode", "/api/user/sendSms",
            FakeReply::json(QByteArray(R"({"result_code":401,"result_info":"unauthorized"})"), 401), network },
        { "code, server error", "loginGetCode", "/api/user/sendSms", FakeReply::json(QByteArray("{}"), 502),
            network },
        { "code, dropped", "loginGetCode", "/api/user/sendSms", FakeReply::broken(), network },
        { "code, offline", "loginGetCode", "/api/user/sendSms", std::nullopt, network },
        { "sign-in, refused", "loginButton", "/api/user/smsLogin",
            FakeReply::json(QByteArray(R"({"result_code":401,"result_info":"unauthorized"})"), 401), network },
        { "sign-in, dropped", "loginButton", "/api/user/smsLogin", FakeReply::broken(), network },
        { "sign-in, offline", "loginButton", "/api/user/smsLogin", std::nullopt, network },
    };
    // Same pattern as above: a fresh page per case, popped at the end. answerWith re-points the
    // address each time because the offline case moves it away.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answerWith("POST", c.path, c.reply);
        server.clearRequests();
        open(true);
        ASSERT_TRUE(signInAndSettle(c.button));
        EXPECT_EQ(toasts(), QStringList { c.toast });
        if (c.reply) {
            ASSERT_EQ(server.requestCount(), 1);
            EXPECT_EQ(server.lastRequest().path, c.path);
            // Both the code and sign-in requests carry the phone under "mobile".
            EXPECT_EQ(server.lastRequest().json().toMap().value("mobile"), kPhone);
        }
        // A failed sign-in does not start the countdown; only the code button does.
        EXPECT_EQ(page->codeCountdownRunning(), QLatin1String(c.button) == "loginGetCode");
        expectNoSession();
        navigator->pop(page);
    }
}

// Signing in is the way in: "暂不登录" appears only once a sign-in request could not reach the
// server (nobody listening). A server that answered, even with a refusal, an error status or a
// reply cut off, leaves the page as it is.
TEST_F(LoginWidgetTest, TheWayWithoutAnAccountAppearsOnlyWhenTheServerIsOutOfReach)
{
    const struct {
        const char* name;
        const char* button;
        QString method;
        QString path;
        std::optional<FakeReply> reply; // none: nothing listens
        bool offered;
    } cases[] = {
        { "code, refused", "loginGetCode", "POST", "/api/user/sendSms", envelope(0, "发送太频繁", QVariant()), false },
        { "code, server error", "loginGetCode", "POST", "/api/user/sendSms", FakeReply::json(QByteArray("{}"), 502),
            false },
        { "code, offline", "loginGetCode", "POST", "/api/user/sendSms", std::nullopt, true },
        { "code, cut off mid-reply", "loginGetCode", "POST", "/api/user/sendSms", FakeReply::broken(), false },
        { "sign-in, refused", "loginButton", "POST", "/api/user/smsLogin", envelope(0, "验证码错误", QVariant()),
            false },
        { "sign-in, offline", "loginButton", "POST", "/api/user/smsLogin", std::nullopt, true },
        { "WeChat, server error", "loginWeChat", "GET", "/api/wechat/loginQrcode",
            FakeReply::json(QByteArray("{}"), 502), false },
        { "WeChat, offline", "loginWeChat", "GET", "/api/wechat/loginQrcode", std::nullopt, true },
    };
    // The skip button starts hidden. It becomes visible only in the cases marked offered: the
    // three where nothing listens.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answerWith(c.method, c.path, c.reply);
        open(true);
        auto* skip = page->findChild<QPushButton*>("loginSkip");
        ASSERT_NE(skip, nullptr);
        EXPECT_FALSE(skip->isVisible()) << "before any request";
        ASSERT_TRUE(signInAndSettle(c.button));
        EXPECT_EQ(page->offersWayWithoutAccount(), c.offered);
        EXPECT_EQ(skip->isVisible(), c.offered);
        if (c.offered) {
            // It leads on without an account, storing nothing.
            events.clear();
            // On a root page, skipping fires loginBack exactly once and stores no session.
            tap("loginSkip");
            EXPECT_TRUE(waitUntil([&] { return events.count("loginBack") == 1; }));
            expectNoSession();
        }
        navigator->pop(page);
    }
}

TEST_F(LoginWidgetTest, CountdownRunsFrom59SBackToTheButtonText)
{
    server.on("POST", "/api/user/sendSms", envelope(1, "ok", QVariant()));
    // A 15 ms tick makes the sixty steps take under a second, well inside the 20000 ms wait.
    LxLoginWidget::setCodeTickMsForTesting(15);
    open(true);
    type("loginAccount", kPhone);
    EXPECT_EQ(buttonText("loginGetCode"), tr("获取验证码"));
    QStringList shown;
    auto* button = page->findChild<QPushButton*>("loginGetCode");
    tap("loginGetCode");
    // Samples the button text at each poll and records only changes. Polling can miss quick steps,
    // so the full sequence is checked from the log below. The wait ends when the countdown is back
    // at 60 and the text has changed at least once.
    ASSERT_TRUE(waitUntil(
        [&] {
            if (shown.isEmpty() || shown.last() != button->text())
                shown << button->text();
            return page->codeCountdown() == 60 && shown.size() > 1;
        },
        20000));
    EXPECT_EQ(shown.last(), tr("获取验证码"));
    // Accepts 1S to 59S: one to nine, or a first digit of 1 to 5 followed by any digit, then S.
    static const QRegularExpression counting("^([1-9]|[1-5][0-9])S$");
    // The first and last samples are dropped: the first was taken around the tap, and the last is
    // the idle text checked above.
    for (const QString& text : shown.mid(1, shown.size() - 2))
        EXPECT_TRUE(counting.match(text).hasMatch()) << text.toStdString();
    // Every step once, 60 down to 1: the button never reads 0S or 60S.
    QStringList ticks;
    // Each tick logs its value after "codeTime:", so the log yields the complete ordered sequence,
    // 60 down to 1, each exactly once.
    for (const QString& message : log->messages()) {
        if (message.contains("codeTime:"))
            ticks << message.section("codeTime:", 1);
    }
    QStringList expected;
    for (int n = 60; n >= 1; --n)
        expected << QString::number(n);
    EXPECT_EQ(ticks, expected);
    // Idle again: the next tap sends another code.
    tap("loginGetCode");
    EXPECT_TRUE(server.waitForRequests(2));
}

TEST_F(LoginWidgetTest, LeavingThePageDuringTheCountdownStopsIt)
{
    server.on("POST", "/api/user/sendSms", envelope(1, "ok", QVariant()));
    const int tickMs = 5;
    LxLoginWidget::setCodeTickMsForTesting(tickMs);
    // A pushed page, so App::routerPop can take it off and destroy it.
    open(false);
    type("loginAccount", kPhone);
    tap("loginGetCode");
    // Waiting for a value below 58 proves that at least two ticks ran, so the timer was live when
    // the page left.
    ASSERT_TRUE(waitUntil([&] { return page->codeCountdown() < 58; }));
    App::routerPop(page);
    ASSERT_TRUE(waitUntil([&] { return page.isNull(); }));
    log->clear();
    // Past two steps of the countdown: a tick that outlived the page would have come by now.
    ASSERT_TRUE(testsupport::waitPastTimers(2 * tickMs));
    EXPECT_FALSE(log->contains("codeTime:"));
}

TEST_F(LoginWidgetTest, TwelveCharacterCodesSendTheirFirstSix)
{
    server.on("POST", "/api/user/smsLogin", envelope(0, "验证码错误", QVariant()));
    open(true);
    type("loginAccount", kPhone);
    const struct {
        QString typed;
        QString sent;
    } cases[]
        = { { "123456123456", "123456" }, { "1234561234567", "1234561234567" }, { "654321", "654321" } };
    // A refused reply keeps the same page open, so the request count only grows across cases.
    int sent = 0;
    for (const auto& c : cases) {
        type("loginCode", c.typed);
        tap("loginButton");
        ASSERT_TRUE(server.waitForRequests(++sent));
        EXPECT_EQ(server.lastRequest().json().toMap(),
            (QVariantMap { { "mobile", kPhone }, { "captcha", c.sent } }));
    }
}

TEST_F(LoginWidgetTest, SignInAsTheStartPagesRootStoresTheSessionAndFiresLoginBackOnce)
{
    server.on("POST", "/api/user/smsLogin", signedIn());
    open(true);
    type("loginAccount", kPhone);
    type("loginCode", "246810");
    tap("loginButton");
    // The second tap lands before the reply; loginBack must still fire only once.
    tap("loginButton"); // a second tap before the reply
    ASSERT_TRUE(waitUntil([&] { return events.contains("loginBack"); }));
    ASSERT_TRUE(releaseAndSettle(server));
    EXPECT_EQ(events.count("loginBack"), 1);
    expectSession();
    // As a root, the page does not pop itself on success.
    EXPECT_EQ(navigator->top(), page.data()); // the start page replaces it, not the page itself
    EXPECT_EQ(server.lastRequest().path, "/api/user/smsLogin");
}

TEST_F(LoginWidgetTest, SignInOnAPushedPageClosesIt)
{
    // The id 77 lets the stored session prove which reply was used.
    server.on("POST", "/api/user/smsLogin", signedIn(77));
    open(false);
    type("loginAccount", kPhone);
    type("loginCode", "246810");
    tap("loginButton");
    ASSERT_TRUE(waitUntil([&] { return page.isNull(); }));
    EXPECT_EQ(navigator->top(), base);
    expectSession(77);
    // A pushed page closes instead of firing loginBack.
    EXPECT_FALSE(events.contains("loginBack"));
}

TEST_F(LoginWidgetTest, RepliesWithoutAUsableSessionLeaveTheSessionUntouched)
{
    const struct {
        const char* name;
        FakeReply reply;
        QStringList toasts;
    } cases[] = {
        { "no data", envelope(1, "没有数据", QVariant()), { "没有数据" } },
        { "refused", envelope(0, "验证码错误", QVariant()), { "验证码错误", "验证码错误" } },
        { "refused, null data", envelope(0, "验证码错误", QVariant::fromValue(nullptr)), { "验证码错误" } },
        { "no token", envelope(1, "ok", QVariantMap { { "user_id", 5 } }), { tr("登录失败，请重试") } },
        { "text user id", envelope(1, "ok", QVariantMap { { "token", kToken }, { "user_id", "5" } }),
            { tr("登录失败，请重试") } },
        { "decimal user id", envelope(1, "ok", QVariantMap { { "token", kToken }, { "user_id", 5.5 } }),
            { tr("登录失败，请重试") } },
        { "numeric token", envelope(1, "ok", QVariantMap { { "token", 123 }, { "user_id", 5 } }),
            { tr("登录失败，请重试") } },
        { "data not a map", envelope(1, "ok", QString("token")), { tr("登录失败，请重试") } },
    };
    // One page serves every case, since none of these replies signs in or closes it.
    open(true);
    type("loginAccount", kPhone);
    type("loginCode", "246810");
    int sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.on("POST", "/api/user/smsLogin", c.reply);
        log->clear();
        tap("loginButton");
        ASSERT_TRUE(server.waitForRequests(++sent));
        ASSERT_TRUE(releaseAndSettle(server));
        EXPECT_EQ(toasts(), c.toasts);
        expectNoSession();
        EXPECT_FALSE(events.contains("loginBack"));
    }
}

TEST_F(LoginWidgetTest, ConsentGateShowsTheDialogAndAgreeingDoesNotSignIn)
{
    server.on("POST", "/api/user/smsLogin", signedIn());
    open(true, "zh", false);
    auto* box = page->findChild<QPushButton*>("loginAgreement");
    // The unticked icon image is captured to compare against after agreeing.
    const QImage unticked = box->icon().pixmap(16, 16).toImage();
    type("loginAccount", kPhone);
    type("loginCode", "246810");

    tap("loginButton");
    EXPECT_EQ(toasts(), QStringList { tr("请同意用户协议和隐私协议") });
    OverlayRoute* dialog = openRoute();
    ASSERT_NE(dialog, nullptr);
    // A 288 by 400 box in the middle of the window, whatever its text would like.
    ASSERT_TRUE(waitUntil([&] { return dialog->content()->y() == (window.height() - 400) / 2; }));
    EXPECT_EQ(dialog->content()->size(), QSize(288, 400));
    EXPECT_EQ(dialog->content()->x(), (window.width() - 288) / 2);
    auto* text = dialog->findChild<QLabel*>("agreementText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), RKLoginShowAgreeMentDialog::consentText());
    // Eight lines, meaning seven line breaks in consentText.
    EXPECT_EQ(text->text().split('\n').size(), 8);
    EXPECT_TRUE(text->text().startsWith("欢迎来到 Brilo App\n"));

    // 拒绝 closes and changes nothing.
    tap("agreementRefuse", dialog);
    ASSERT_TRUE(waitUntil([&] { return openRoute() == nullptr; }));
    EXPECT_FALSE(globals::agreementAccepted);

    // The WeChat icon is gated the same way.
    log->clear();
    tap("loginWeChat");
    EXPECT_EQ(toasts(), QStringList { tr("请同意用户协议和隐私协议") });
    dialog = openRoute();
    ASSERT_NE(dialog, nullptr);
    tap("agreementAgree", dialog);
    ASSERT_TRUE(waitUntil([&] { return openRoute() == nullptr; }));
    // Agreeing sets the global consent and redraws the checkbox icon.
    EXPECT_TRUE(globals::agreementAccepted);
    EXPECT_NE(box->icon().pixmap(16, 16).toImage(), unticked);
    ASSERT_TRUE(waitForNetworkIdle());
    EXPECT_EQ(server.requestCount(), 0); // agreeing does not resume the tapped action

    // With consent given, the same tap now signs in.
    tap("loginButton");
    ASSERT_TRUE(waitUntil([&] { return events.contains("loginBack"); }));
    expectSession();
}

TEST_F(LoginWidgetTest, TheCheckboxTogglesConsentAndTheLinksOpenTheServersPages)
{
    open(true, "zh", false);
    // Each tap flips the global consent directly, without the dialog.
    tap("loginAgreement");
    EXPECT_TRUE(globals::agreementAccepted);
    tap("loginAgreement");
    EXPECT_FALSE(globals::agreementAccepted);
    // The agreement pages are built on the configured server address.
    EXPECT_EQ(RKLoginShowAgreeMentDialog::pageAddress("/user_agreement"), server.url("/user_agreement"));

    auto* terms = page->findChild<QLabel*>("loginTerms");
    ASSERT_NE(terms, nullptr);
    // Emitted by hand rather than by clicking the label; a web view page is pushed above the
    // sign-in page.
    emit terms->linkActivated("privacy");
    ASSERT_NE(navigator->top(), page.data());
    EXPECT_EQ(navigator->top()->objectName(), "LxWebViewWidget");
}

TEST_F(LoginWidgetTest, WeChatSdkIsUnavailableAndItsSignInPathStaysOff)
{
    open(true);
    // Unticking then ticking again runs the consent step that registers with the SDK and
    // subscribes.
    tap("loginAgreement"); // untick
    tap("loginAgreement"); // tick: registers and subscribes
    // In the test environment registration fails, and the page logs that the app is absent; the
    // subscription is still in place.
    EXPECT_FALSE(globals::wechatRegistered);
    EXPECT_TRUE(waitUntil([&] { return log->contains("hasInstallWx:false"); }));
    EXPECT_GE(WxSdk::fluWx()->subscriberCount(), 1);
}

TEST_F(LoginWidgetTest, SdkAuthorisationCodesAreExchangedOnlyWhenPresent)
{
    server.on("POST", "/api/user/wechatLogin", signedIn(31));
    open(false);
    // Subscribing by hand so responses can be delivered without consent or an installed app.
    page->addWeiXinSubscribe();
    // A failed response and a successful one with an empty code both send nothing; only a
    // non-empty code is exchanged at /api/user/wechatLogin.
    WxSdk::fluWx()->deliver(WxResponse { false, "not-auth" });
    WxSdk::fluWx()->deliver(WxResponse { true, "" });
    ASSERT_TRUE(waitForNetworkIdle());
    EXPECT_EQ(server.requestCount(), 0);
    WxSdk::fluWx()->deliver(WxResponse { true, "wx-code-SECRET" });
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(server.lastRequest().json().toMap(), (QVariantMap { { "wechat_code", "wx-code-SECRET" } }));
    ASSERT_TRUE(waitUntil([&] { return page.isNull(); }));
    expectSession(31);
    // Once the pushed page closes, its subscriptions are gone.
    EXPECT_EQ(WxSdk::fluWx()->subscriberCount(), 0); // the page took its subscribers with it
    EXPECT_FALSE(log->contains("wx-code-SECRET"));
}

class LoginQrTest : public LoginWidgetTest {
protected:
    // A reply carrying the QR address and the poll state the page is expected to keep.
    void serveQr(const QString& url, const QString& state = "st-9")
    {
        server.on("GET", "/api/wechat/loginQrcode",
            envelope(1, "ok", QVariantMap { { "qrcode_url", url }, { "state", state } }));
    }
    // Without a valid user, data has no "user" key, meaning the code is not yet confirmed; held
    // keeps each check pending until released.
    void serveChecks(const QVariant& user, bool held = false)
    {
        QVariantMap data;
        if (user.isValid())
            data.insert("user", user);
        FakeReply reply = envelope(1, "ok", data);
        if (held)
            reply.heldUntilReleased();
        server.on("POST", "/api/wechat/check", reply);
    }
};

TEST_F(LoginQrTest, ConfirmedCodeSignsInAndClosesTheDialog)
{
    serveQr(server.url("/qr"));
    serveChecks(QVariantMap { { "token", kToken }, { "user_id", 1001 } });
    open(true);
    tap("loginWeChat");
    // The progress label shows between the tap and the dialog appearing.
    EXPECT_TRUE(page->findChild<QLabel*>("loginProgress")->isVisible());
    ASSERT_TRUE(waitUntil([&] { return page->qrDialog() != nullptr; }, 30000));
    EXPECT_FALSE(page->findChild<QLabel*>("loginProgress")->isVisible());
    EXPECT_EQ(server.requests().first().path, "/api/wechat/loginQrcode");
    EXPECT_EQ(server.requests().first().method, "GET");
    // SetUp's 3600000 ms interval means the poll advances only through tickForTesting.
    EXPECT_TRUE(page->qrPoll()->isRunning());

    page->qrPoll()->tickForTesting();
    ASSERT_TRUE(waitUntil([&] { return events.contains("loginBack"); }, 30000));
    EXPECT_FALSE(page->qrPoll()->isRunning());
    EXPECT_TRUE(waitUntil([&] { return openRoute() == nullptr; }));
    expectSession();
    // A tick already on its way when the user was named sends nothing more.
    page->qrPoll()->tickForTesting();
    ASSERT_TRUE(releaseAndSettle(server));
    EXPECT_EQ(requestsTo("/api/wechat/check"), 1);
    EXPECT_EQ(events.count("loginBack"), 1);
}

TEST_F(LoginQrTest, ClosingTheDialogStopsThePollAndASecondTapStartsOneAfresh)
{
    serveQr(server.url("/qr"));
    // The phone confirms while the checks are on their way.
    serveChecks(QVariantMap { { "token", kToken }, { "user_id", 1001 } }, true);
    open(true);
    tap("loginWeChat");
    ASSERT_TRUE(waitUntil([&] { return page->qrDialog() != nullptr; }, 30000));
    // Three ticks each send a check that the server holds, so three are in flight when the dialog
    // is closed.
    for (int tick = 0; tick < 3; ++tick)
        page->qrPoll()->tickForTesting();
    ASSERT_TRUE(server.waitForHeld(3));

    OverlayRoute* dialog = page->qrDialog();
    // A click near the overlay's corner falls outside the centred box and closes the dialog,
    // stopping the poll.
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3)); // outside the box
    EXPECT_FALSE(page->qrPoll()->isRunning());
    // Nothing happens any more.
    ASSERT_TRUE(releaseAndSettle(server));
    EXPECT_EQ(requestsTo("/api/wechat/check"), 3);
    EXPECT_EQ(page->qrPoll()->count(), 3);
    expectNoSession();
    EXPECT_FALSE(events.contains("loginBack"));

    serveChecks(QVariant());
    serveQr(server.url("/qr"), "st-10");
    tap("loginWeChat");
    ASSERT_TRUE(
        waitUntil([&] { return requestsTo("/api/wechat/loginQrcode") == 2 && page->qrPoll()->isRunning(); }));
    EXPECT_EQ(page->qrPoll()->state(), "st-10");
    // A single poll child after the second tap: the old one is not left alongside the new.
    EXPECT_EQ(page->findChildren<WxQrPoll*>().size(), 1);
}

TEST_F(LoginQrTest, TheQrPageLoadsOnlyFromSecureAddressesWithoutChannels)
{
    const struct {
        QString url;
        bool allowed;
    } cases[] = {
        { "https://open.weixin.qq.com/connect/qrconnect?state=1", true },
        { "http://127.0.0.1:8080/qr", true },
        { "http://open.weixin.qq.com/qr", false },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(WxQrDialog::isAllowedAddress(QUrl(c.url)), c.allowed) << c.url.toStdString();

    // A refused address opens no dialog and starts no poll.
    serveQr("http://open.weixin.qq.com/qr");
    // A refused QR address gives the generic failure toast, opens no dialog and starts no poll.
    open(true);
    tap("loginWeChat");
    ASSERT_TRUE(waitUntil([&] { return toasts().contains(tr("登录失败，请重试")); }));
    EXPECT_EQ(page->qrDialog(), nullptr);
    EXPECT_FALSE(page->qrPoll()->isRunning());

    // An allowed one loads into a view without a web channel.
    server.on("GET", "/qr", FakeReply::bytes("<html><body>QR</body></html>", "text/html"));
    serveQr(server.url("/qr"));
    serveChecks(QVariant());
    // SetUp's 60000 ms load delay keeps the view from fetching the QR page in other tests; 0 lets
    // it fetch /qr here.
    LxLoginWidget::setQrLoadDelayMsForTesting(0);
    tap("loginWeChat");
    ASSERT_TRUE(waitUntil([&] { return page->qrDialog() != nullptr; }, 30000));
    auto* box = page->qrDialog()->findChild<WxQrDialog*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->webView()->page()->webChannel(), nullptr);
    EXPECT_TRUE(waitUntil([&] { return requestsTo("/qr") == 1; }, 30000));
}

TEST_F(LoginWidgetTest, NoTokenOrCodeReachesTheLog)
{
    server.on("POST", "/api/user/smsLogin", signedIn());
    server.on("POST", "/api/user/sendSms", envelope(1, "ok", QVariant()));
    open(true);
    type("loginAccount", kPhone);
    tap("loginGetCode");
    type("loginCode", "975310");
    tap("loginButton");
    ASSERT_TRUE(waitUntil([&] { return events.contains("loginBack"); }));
    ASSERT_TRUE(releaseAndSettle(server));
    // Something was logged, so the absence of the token and the code below is meaningful.
    EXPECT_FALSE(log->text().isEmpty());
    EXPECT_FALSE(log->contains(kToken));
    EXPECT_FALSE(log->contains("975310"));
    EXPECT_TRUE(log->contains("lofin_dataMap: user 1001"));
}

// The sign-in page as the start page's root.
class SignInStartTest : public testing::Test {
protected:
    static constexpr int kLaunchMs = 150;

    void SetUp() override
    {
        testenv::resetAppState();
        LxLuanchWidget::setLaunchDelayMsForTesting(kLaunchMs);
        Preferences sp(AppCore::preferencesPath());
        sp.setBool("hasShowLuanch", true);
        sp.setString(ServiceConfig::kServerBaseUrlKey, server.baseUrl());
        EventBusUtils::getInstance()->listen(&busContext, [this](const EventFn& e) {
            if (!e.isMap() && e.is(Events::luancherBack))
                ++launchMessages;
        });
    }
    void TearDown() override
    {
        // The launch screen's message is tied to the bus: it comes while this test's page listens.
        EXPECT_TRUE(waitUntil([&] { return launchMessages >= 1; }));
        root.reset();
        // The program's player that appMain started holds the player's path on the session bus:
        // a later test in this process exports its own there.
        if (startedPlayer) {
            delete startedPlayer.data();
            globals::audioHandler = nullptr;
        }
        testenv::resetAppState();
        LxLuanchWidget::setLaunchDelayMsForTesting(3000);
    }
    SarviStart* start()
    {
        // Remembers whether a player already existed, so TearDown deletes only the player appMain
        // created.
        const bool hadPlayer = globals::audioHandler != nullptr;
        root.reset(appMain(nullptr, nullptr));
        if (!hadPlayer)
            startedPlayer = globals::audioHandler;
        root->resize(420, 820);
        root->show();
        // Assumes appMain returned a MyApp.
        return static_cast<MyApp*>(root.get())->startPage();
    }
    // The launch screen's message after the user's choice: sent by hand (certainly late), and
    // the screen's own (late, or early on a slow machine); returns once the page has had both.
    bool lateLaunchMessages()
    {
        const int before = launchMessages;
        EventBusUtils::getInstance()->fire(EventFn(Events::luancherBack));
        // Requires both a message newer than the hand-sent one's starting count and at least two
        // in total, so the launch screen's own message has also arrived.
        return waitUntil([&] { return launchMessages > before && launchMessages >= 2; }) && waitForQueued();
    }

    testsupport::FakeServer server;
    QObject busContext;
    int launchMessages = 0;
    std::unique_ptr<QWidget> root;
    QPointer<LxAudioHandler> startedPlayer;
};

TEST_F(SignInStartTest, SigningInLeadsToTheTabShellAndTheLateLaunchMessageKeepsIt)
{
    // The page follows the system language: either way of signing in is answered.
    server.on("POST", "/api/user/smsLogin", signedIn());
    server.on("POST", "/api/user/emailLogin", signedIn());
    globals::agreementAccepted = true;
    SarviStart* start_ = start();
    ASSERT_TRUE(waitUntil([&] { return start_->currentRoot() == SarviStart::Root::Login; }));
    auto* login = qobject_cast<LxLoginWidget*>(start_->rootWidget());
    ASSERT_NE(login, nullptr);
    QTest::keyClicks(login->findChild<QLineEdit*>("loginAccount"), kPhone);
    QTest::keyClicks(login->findChild<QLineEdit*>("loginCode"), "246810");
    QTest::mouseClick(login->findChild<QPushButton*>("loginButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return start_->currentRoot() == SarviStart::Root::TabBar; }));
    QWidget* shell = start_->rootWidget();
    EXPECT_EQ(LoginSession::current().token, kToken);
    ASSERT_TRUE(lateLaunchMessages());
    // The late launch message must not replace the tab shell that sign-in produced.
    EXPECT_EQ(start_->rootWidget(), shell);
}

TEST_F(SignInStartTest, GoingOnWithoutAnAccountSurvivesTheLateLaunchMessage)
{
    globals::agreementAccepted = true;
    SarviStart* start_ = start();
    ASSERT_TRUE(waitUntil([&] { return start_->currentRoot() == SarviStart::Root::Login; }));
    auto* login = qobject_cast<LxLoginWidget*>(start_->rootWidget());
    ASSERT_NE(login, nullptr);
    // No server to reach: a sign-in fails, and the way without an account appears.
    app().sp().setString(ServiceConfig::kServerBaseUrlKey,
        QStringLiteral("http://127.0.0.1:%1/").arg(testsupport::FakeServer::unusedPort()));
    QTest::keyClicks(login->findChild<QLineEdit*>("loginAccount"), kPhone);
    QTest::keyClicks(login->findChild<QLineEdit*>("loginCode"), "246810");
    QTest::mouseClick(login->findChild<QPushButton*>("loginButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return login->offersWayWithoutAccount(); }));
    QTest::mouseClick(start_->rootWidget()->findChild<QPushButton*>("loginSkip"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return start_->currentRoot() == SarviStart::Root::TabBar; }));
    QWidget* shell = start_->rootWidget();
    ASSERT_TRUE(lateLaunchMessages());
    // Going on without an account also leaves the tab shell in place after the late message, with
    // no token stored.
    EXPECT_EQ(start_->currentRoot(), SarviStart::Root::TabBar);
    EXPECT_EQ(start_->rootWidget(), shell);
    EXPECT_EQ(LoginSession::current().token, "");
}

} // namespace login_widget_test

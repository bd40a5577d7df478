/*
 * Tests account network calls against a local fake server: loading the user profile into
 * UserInfoSingleton, how a failed load is recorded, which value types UserProfile::store accepts,
 * sign-out and account cancellation on each server outcome, and the update-notice decision. The
 * fixture sets the session's user id to 77 and resets the singleton before and after each test, so
 * requests are expected to carry user id 77 and start from an empty profile. envelope builds
 * replies in the server's result_code, result_info and data shape, and a case with no reply points
 * the client at an unused port to stand for being offline.
 */
#include "NetTestFixture.h"

#include "common/Translations.h"
#include "common/UserInfoSingleton.h"
#include "common/LoginSession.h"
#include "service/account/AccountActions.h"
#include "service/account/UserProfile.h"

namespace account_requests_test {

using testsupport::FakeReply;
using testsupport::waitUntil;

namespace {

// Adds "data" only when a valid value is given, so a default call yields a reply without a data
// member.
FakeReply envelope(int code, const QString& info, const QVariant& data = QVariant())
{
    QVariantMap body { { "result_code", code }, { "result_info", info } };
    if (data.isValid())
        body.insert("data", data);
    return FakeReply::json(body);
}

// Sent in the profile reply and checked as a string that must never reach the log.
const QString kMobile = QStringLiteral("13912345678");

QVariantMap profile()
{
    return { { "id", 77 }, { "username", "阿明" }, { "mobile", kMobile },
        { "avatar", "http://127.0.0.1:1/a.png" }, { "is_resource_creator", 1 }, { "audit_status", 0 },
        { "wechat_qr_code", "http://127.0.0.1:1/qr.png" }, { "invite_code", "INV-5521" } };
}

} // namespace

class AccountRequestsTest : public NetTest {
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        // Keeps the current token and sets user id 77, which the requests are checked against.
        LoginSession::setCurrent({ LoginSession::current().token, 77 });
        UserInfoSingleton::getInstance().resetForTesting();
    }
    void TearDown() override
    {
        UserInfoSingleton::getInstance().resetForTesting();
        NetTest::TearDown();
    }
};

TEST_F(AccountRequestsTest, ProfileLoadFillsTheProfileAndLogsNoPersonalNumbers)
{
    server.on("GET", "/api/user/userCenter", envelope(1, "ok", profile()));
    QObject context;
    int loaded = 0;
    UserProfile::load(&context, [&] { ++loaded; });
    ASSERT_TRUE(waitUntil([&] { return loaded == 1; }));
    EXPECT_EQ(server.lastRequest().query.value("user_id"), "77");
    EXPECT_EQ(server.lastRequest().header("token"), kToken.toUtf8());

    const UserInfoSingleton& user = UserInfoSingleton::getInstance();
    EXPECT_EQ(user.userName, "阿明");
    EXPECT_EQ(user.avatar, "http://127.0.0.1:1/a.png");
    EXPECT_EQ(user.isResourceCreator, 1);
    EXPECT_EQ(user.auditStatus, 0);
    EXPECT_EQ(user.wechatQrCode, "http://127.0.0.1:1/qr.png");
    EXPECT_TRUE(log->contains("UserInfoContent:"));
    // The profile content is logged, but the mobile number, invite code and token must not appear
    // in it.
    for (const QString& secret : { kMobile, QStringLiteral("INV-5521"), kToken })
        EXPECT_FALSE(log->contains(secret)) << secret.toStdString();
}

TEST_F(AccountRequestsTest, ProfileLoadNeedsBothHalvesOfTheSession)
{
    server.on("GET", "/api/user/userCenter", envelope(1, "ok", profile()));
    // Each pair lacks one half: an empty token, then an empty id, which toLongLong turns into 0.
    for (const auto& [token, userId] :
        { std::pair<QString, QString>("", "77"), std::pair<QString, QString>(kToken, "") }) {
        LoginSession::setCurrent({ token, QString(userId).toLongLong() });
        UserProfile::load(nullptr, [] {});
    }
    // Waiting for the network to go idle gives any stray request time to arrive before counting
    // none.
    ASSERT_TRUE(testsupport::waitForNetworkIdle());
    EXPECT_EQ(server.requestCount(), 0);
}

// A profile the server refuses, drops or sends in another shape is a failure the pages can
// show: the profile stays as it was and the reason is kept, never a quiet "signed out" look.
TEST_F(AccountRequestsTest, AFailedProfileLoadKeepsTheProfileAndSaysWhy)
{
    const QString failed = changeLangeString("个人资料加载失败：%1");
    const QString answered = failed.arg(changeLangeString("服务器没有返回资料，请稍后重试"));
    const QString unreachable = failed.arg(changeLangeString("无法连接服务器，请检查网络后重试"));
    const QString shape
        = changeLangeString("个人资料加载失败：%1").arg(changeLangeString("服务器返回的数据格式不正确"));
    QVariantMap numericName = profile();
    numericName["username"] = 12345;
    struct Case {
        const char* name;
        std::optional<FakeReply> reply; // none: nothing listens
        QString failure;
    };
    const Case cases[] = {
        { "refused by the server", envelope(403, "无权访问"), answered },
        { "refused with HTTP 401", FakeReply::json(QByteArray(R"({"result_code":401})"), 401), answered },
        { "HTTP error", FakeReply::json(QByteArray("{}"), 500), answered },
        { "dropped mid-reply", FakeReply::broken(), answered },
        { "offline", std::nullopt, unreachable },
        { "name as a number", envelope(1, "ok", numericName), shape },
        { "data as a list", envelope(1, "ok", QVariantList { 1, 2 }), shape },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserInfoSingleton& user = UserInfoSingleton::getInstance();
        user.resetForTesting();
        user.userName = "阿明";
        if (c.reply) {
            pointAt(server.baseUrl());
            server.on("GET", "/api/user/userCenter", *c.reply);
        } else {
            // unusedPort gives a port nothing listens on, so the request fails to connect.
            pointAt(QStringLiteral("http://127.0.0.1:%1/").arg(testsupport::FakeServer::unusedPort()));
        }
        log->clear();
        QObject context;
        int loaded = 0, failures = 0;
        UserProfile::load(&context, [&] { ++loaded; }, [&] { ++failures; });
        // Waiting for either callback and then for idle lets a second, late callback show up in
        // the counts.
        ASSERT_TRUE(waitUntil([&] { return loaded + failures > 0; }));
        ASSERT_TRUE(testsupport::waitForNetworkIdle());
        EXPECT_EQ(loaded, 0);
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(user.userName, "阿明");
        EXPECT_EQ(user.loadFailure, c.failure);
        // A background load: nothing pops up over the page that shows the failure itself.
        EXPECT_TRUE(toasts().isEmpty()) << toasts().join(' ').toStdString();
    }

    // The next load that works clears the failure.
    pointAt(server.baseUrl());
    server.on("GET", "/api/user/userCenter", envelope(1, "ok", profile()));
    int loaded = 0;
    UserProfile::load(nullptr, [&] { ++loaded; });
    ASSERT_TRUE(waitUntil([&] { return loaded == 1; }));
    EXPECT_TRUE(UserInfoSingleton::getInstance().loadFailure.isEmpty());
}

TEST(UserProfileStore, TypesDecideWhetherTheProfileIsTaken)
{
    struct Case {
        const char* name;
        QVariantMap data;
        bool stored;
    };
    // An empty map is accepted: absent members do not reject a profile.
    QVariantMap absentMembers;
    QVariantMap nulls = profile();
    nulls["avatar"] = QVariant::fromValue(nullptr);
    nulls["audit_status"] = QVariant::fromValue(nullptr);
    QVariantMap textId = profile();
    textId["id"] = "77";
    QVariantMap numericName = profile();
    numericName["username"] = 5;
    QVariantMap textCreator = profile();
    textCreator["is_resource_creator"] = "1";
    QVariantMap fractionalAudit = profile();
    fractionalAudit["audit_status"] = 1.5;
    QVariantMap wholeDouble = profile();
    wholeDouble["is_resource_creator"] = 1.0;
    // Whole-number doubles pass as integers, but text where a number is expected, a number where
    // text is expected, or 1.5 for a status reject the whole profile.
    const Case cases[] = {
        { "complete", profile(), true },
        { "every member absent", absentMembers, true },
        { "null members", nulls, true },
        { "integral double", wholeDouble, true },
        { "id as text", textId, false },
        { "name as number", numericName, false },
        { "creator flag as text", textCreator, false },
        { "fractional status", fractionalAudit, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserInfoSingleton& user = UserInfoSingleton::getInstance();
        user.resetForTesting();
        user.userName = "before";
        EXPECT_EQ(UserProfile::store(c.data), c.stored);
        if (!c.stored) {
            EXPECT_EQ(user.userName, "before");
            continue;
        }
        EXPECT_EQ(user.userName, c.data.value("username").toString());
        EXPECT_EQ(
            user.avatar, c.data.value("avatar").isNull() ? QString() : c.data.value("avatar").toString());
        EXPECT_EQ(user.auditStatus.has_value(), !c.data.value("audit_status").isNull());
    }
    UserInfoSingleton::getInstance().resetForTesting();
    // Data that is not a map is rejected.
    EXPECT_FALSE(UserProfile::store(QVariantList { 1 }));
}

// Sign-out ends the local session whatever the server says or whether it can be reached.
TEST_F(AccountRequestsTest, SignOutEndsOnEveryOutcome)
{
    struct Case {
        const char* name;
        std::optional<FakeReply> reply; // none: nothing listens
        QStringList toasts;
    };
    // Only a confirmed sign-out shows no toast; otherwise the server's result_info or the network
    // error text is shown, yet the callback runs in every case.
    const Case cases[] = {
        { "confirmed", envelope(1, "ok"), {} },
        { "refused", envelope(0, "已退出"), { "已退出" } },
        { "expired session", envelope(401, "登录已过期"), { "登录已过期" } },
        { "offline", std::nullopt, { changeLangeString("网络错误～") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log->clear();
        server.clearRequests();
        if (c.reply) {
            pointAt(server.baseUrl());
            server.on("POST", "/api/user/logoutAccount", *c.reply);
        } else {
            pointAt(QStringLiteral("http://127.0.0.1:%1/").arg(testsupport::FakeServer::unusedPort()));
        }
        QObject context;
        int ended = 0;
        AccountActions::signOut(&context, [&] { ++ended; });
        ASSERT_TRUE(waitUntil([&] { return ended > 0; }));
        ASSERT_TRUE(testsupport::waitForNetworkIdle());
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(toasts(), c.toasts);
        if (c.reply) {
            // The user id goes in the JSON body as the string "77".
            EXPECT_EQ(server.lastRequest().json().toMap(), (QVariantMap { { "user_id", "77" } }));
        }
    }
}

// Cancellation counts as done only when the server confirmed it.
TEST_F(AccountRequestsTest, CancellationSucceedsOnlyOnConfirmation)
{
    struct Case {
        const char* name;
        std::optional<FakeReply> reply;
        bool confirmed;
    };
    const Case cases[] = {
        { "confirmed", envelope(1, "ok"), true },
        { "refused", envelope(0, "有未结算收益"), false },
        { "expired session", envelope(401, "登录已过期"), false },
        { "offline", std::nullopt, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counting replies written before the call lets the test wait for this case's reply rather
        // than an earlier one.
        const int writtenBefore = server.repliesWritten();
        if (c.reply) {
            pointAt(server.baseUrl());
            server.on("POST", "/api/user/cancelAccount", *c.reply);
        } else {
            pointAt(QStringLiteral("http://127.0.0.1:%1/").arg(testsupport::FakeServer::unusedPort()));
        }
        log->clear();
        QObject context;
        int confirmed = 0;
        AccountActions::cancelAccount(&context, [&] { ++confirmed; });
        if (c.reply) {
            ASSERT_TRUE(server.waitForRepliesWritten(writtenBefore + 1));
            EXPECT_EQ(server.lastRequest().path, "/api/user/cancelAccount");
            EXPECT_EQ(server.lastRequest().json().toMap(), (QVariantMap { { "user_id", "77" } }));
        }
        if (c.confirmed) {
            EXPECT_TRUE(waitUntil([&] { return confirmed == 1; }));
        } else {
            // The wrapper's toast marks the end of the request.
            ASSERT_TRUE(waitUntil([&] { return !toasts().isEmpty(); }));
            ASSERT_TRUE(testsupport::waitForNetworkIdle());
            EXPECT_EQ(confirmed, 0);
        }
    }
}

TEST(UpdateCheckDecision, FollowsTheVersionRecord)
{
    using UpdateCheck::Notice;
    struct Case {
        const char* name;
        QVariantMap data;
        Notice notice;
        QString message;
    };
    const auto record = [](const QVariant& status) {
        QVariantMap version { { "message", "1.2 修复了同步" } };
        if (status.isValid())
            version.insert("status", status);
        return QVariantMap { { "message_top", QVariantMap {} }, { "version_control", version } };
    };
    // Status 1 is optional and 2 required, each carrying the record's message; 0, 3 or no status
    // give NoUpdate with no message, and no version_control map gives Nothing.
    const Case cases[] = {
        { "no record", QVariantMap { { "message_top", QVariantMap {} } }, Notice::Nothing, "" },
        { "record not a map", QVariantMap { { "version_control", "1" } }, Notice::Nothing, "" },
        { "optional", record(1), Notice::Optional, "1.2 修复了同步" },
        { "required", record(2), Notice::Required, "1.2 修复了同步" },
        { "none", record(0), Notice::NoUpdate, "" },
        { "unknown status", record(3), Notice::NoUpdate, "" },
        { "status absent", record(QVariant()), Notice::NoUpdate, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UpdateCheck::Decision decision = UpdateCheck::decide(c.data);
        EXPECT_EQ(decision.notice, c.notice);
        EXPECT_EQ(decision.message, c.message);
    }
}

} // namespace account_requests_test

/*
 * Exercises how code and WeChat sign-ins are read and sent. Pure reader functions turn a decoded
 * reply map into either a session or a failure text, and codeSent and readQrCode read the other
 * reply kinds. The sending functions run against the fake server, which checks the path and body
 * fields, the trimming of a repeated code, and that the send-code callback fires exactly once
 * whatever the server answers.
 */
#include "NetTestFixture.h"

#include "common/Translations.h"
#include "service/account/SignInRequests.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace sign_in_requests_test {

using testsupport::FakeReply;
using testsupport::waitUntil;

namespace {

// Parses JSON text into the variant map the readers take. Text that is not a valid JSON object
// gives an empty map.
QVariantMap json(const char* text) { return QJsonDocument::fromJson(text).object().toVariantMap(); }

// The localised generic retry text, expected when a reply gives neither a session nor a usable
// reason.
QString retry() { return changeLangeString(QStringLiteral("登录失败，请重试")); }

} // namespace

TEST(SignInReplies, ACodeSignInGivesTheSessionOrWhatToSay)
{
    // For code sign-in, an accepted reply without a token gives no session and the retry text. A
    // refusal without data returns result_info as text, so false becomes "false". A refusal that
    // carries data gives an empty failure. A refusal with no reason at all falls back to the retry
    // text.
    const struct {
        const char* name;
        const char* reply;
        std::optional<qint64> userId;
        QString failure;
    } cases[] = {
        { "accepted", R"({"result_code":1,"data":{"token":"t1","user_id":42}})", 42, {} },
        { "accepted without a session", R"({"result_code":1,"data":{"token":""}})", std::nullopt, retry() },
        { "refused with data: its reason was shown", R"({"result_code":0,"result_info":"验证码错误","data":{}})",
            std::nullopt, {} },
        { "refused without data says why", R"({"result_code":0,"result_info":"验证码错误"})", std::nullopt,
            QStringLiteral("验证码错误") },
        { "a bool reason as text", R"({"result_code":0,"result_info":false})", std::nullopt, QStringLiteral("false") },
        { "no reason at all", R"({"result_code":0})", std::nullopt, retry() },
    };
    for (const auto& c : cases) {
        const SignInRequests::SignIn read = SignInRequests::readCodeSignIn(json(c.reply));
        EXPECT_EQ(read.session.has_value(), c.userId.has_value()) << c.name;
        // Session contents are compared only when both sides have one. Only the first row does,
        // and its token is t1.
        if (read.session && c.userId) {
            EXPECT_EQ(read.session->userId, *c.userId) << c.name;
            EXPECT_EQ(read.session->token, "t1") << c.name;
        }
        EXPECT_EQ(read.failure, c.failure) << c.name;
    }
}

TEST(SignInReplies, AWeChatSignInGivesTheSessionOrWhatToSay)
{
    // WeChat replies are read differently from code replies. A refusal reports the fixed text
    // "Error" even when data holds a full session. Data holding only a string user id and no token
    // falls back to the retry text.
    const struct {
        const char* name;
        const char* reply;
        bool session;
        QString failure;
    } cases[] = {
        { "accepted", R"({"result_code":1,"data":{"token":"t1","user_id":42}})", true, {} },
        { "refused", R"({"result_code":0,"result_info":"x","data":{"token":"t1","user_id":42}})", false,
            QStringLiteral("Error") },
        { "accepted without data", R"({"result_code":1,"result_info":"稍后再试"})", false, QStringLiteral("稍后再试") },
        { "accepted without a session", R"({"result_code":1,"data":{"user_id":"42"}})", false, retry() },
    };
    for (const auto& c : cases) {
        const SignInRequests::SignIn read = SignInRequests::readWeChatSignIn(json(c.reply));
        EXPECT_EQ(read.session.has_value(), c.session) << c.name;
        EXPECT_EQ(read.failure, c.failure) << c.name;
    }
}

TEST(SignInReplies, ACodeCountsAsSentOnlyForTheNumberOne)
{
    // The result code must be the JSON number 1. The string "1", zero or a missing code all count
    // as not sent.
    EXPECT_TRUE(SignInRequests::codeSent(json(R"({"result_code":1})")));
    EXPECT_FALSE(SignInRequests::codeSent(json(R"({"result_code":"1"})")));
    EXPECT_FALSE(SignInRequests::codeSent(json(R"({"result_code":0})")));
    EXPECT_FALSE(SignInRequests::codeSent(json(R"({})")));

    // readQrCode takes the result code from the top level and the URL and state from data.
    const SignInRequests::QrCode qr = SignInRequests::readQrCode(
        json(R"({"result_code":1,"data":{"qrcode_url":"https://open.weixin.qq.com/x","state":"s-9"}})"));
    EXPECT_EQ(qr.resultCode, 1);
    EXPECT_EQ(qr.url, QUrl("https://open.weixin.qq.com/x"));
    EXPECT_EQ(qr.state, "s-9");
}

class SignInRequestsTest : public NetTest {
};

TEST_F(SignInRequestsTest, ACodeSignInSendsTheAccountAndTheCodeAndReadsTheSession)
{
    struct Case {
        SignInRequests::Channel channel;
        const char* path;
        const char* accountKey;
        QString account;
    };
    // Each channel has its own path and its own account field name, and both send the code in the
    // captcha field.
    const Case cases[] = {
        { SignInRequests::Channel::Phone, "/api/user/smsLogin", "mobile", QStringLiteral("13912345678") },
        { SignInRequests::Channel::Email, "/api/user/emailLogin", "email", QStringLiteral("a@b.example") },
    };
    for (const Case& c : cases) {
        server.on("POST", c.path, FakeReply::json(R"({"result_code":1,"data":{"token":"t1","user_id":42}})"));
        QObject context;
        // read is filled by the callback, so waiting on it ends only after the reply has been
        // parsed.
        std::optional<SignInRequests::SignIn> read;
        // A code pasted twice over goes out once.
        SignInRequests::signInWithCode(&context, c.channel, c.account, QStringLiteral("123456123456"),
            [&](const SignInRequests::SignIn& r) { read = r; });
        ASSERT_TRUE(waitUntil([&] { return read.has_value(); })) << c.path;
        EXPECT_EQ(server.lastRequest().path, c.path);
        const QVariantMap body = server.lastRequest().json().toMap();
        EXPECT_EQ(body.value(c.accountKey).toString(), c.account);
        EXPECT_EQ(body.value("captcha").toString(), "123456");
        ASSERT_TRUE(read->session);
        EXPECT_EQ(read->session->userId, 42);
    }
}

TEST_F(SignInRequestsTest, ASendCodeEndsOnceWhateverTheServerSays)
{
    // The three outcomes are an accepted reply, a refusal by result code, and an HTTP 500 with an
    // empty body. Each must end the callback exactly once, with sent true only for the first.
    const struct {
        const char* name;
        FakeReply reply;
        bool sent;
    } cases[] = {
        { "sent", FakeReply::json(R"({"result_code":1})"), true },
        { "refused", FakeReply::json(R"({"result_code":0,"result_info":"太频繁"})"), false },
        { "server error", FakeReply::json(R"({})", 500), false },
    };
    for (const auto& c : cases) {
        server.on("POST", "/api/user/sendSms", c.reply);
        QObject context;
        int ended = 0;
        bool sent = false;
        SignInRequests::sendCode(&context, SignInRequests::Channel::Phone, QStringLiteral("13912345678"), [&](bool s) {
            ++ended;
            sent = s;
        });
        ASSERT_TRUE(waitUntil([&] { return ended > 0; })) << c.name;
        // Waiting for the network to go idle after the first callback gives any second callback
        // time to arrive before ended is checked.
        ASSERT_TRUE(testsupport::waitForNetworkIdle());
        EXPECT_EQ(ended, 1) << c.name;
        EXPECT_EQ(sent, c.sent) << c.name;
        EXPECT_EQ(server.lastRequest().json().toMap().value("mobile").toString(), "13912345678") << c.name;
    }
}

} // namespace sign_in_requests_test

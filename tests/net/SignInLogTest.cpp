/*
 * Verifies that network logging masks sign-in traffic. For sign-in endpoints only the result
 * fields of a reply survive, and request parameters such as the QR state are masked; other
 * endpoints follow the general rule. A second test sends real requests through the fake server and
 * searches the whole log for tokens, codes, phone numbers and QR details.
 */
#include "NetTestFixture.h"

#include "common/net/NetLog.h"
#include "common/net/Request.h"

using testsupport::FakeReply;
using testsupport::waitUntil;

TEST(SignInLog, SignInEndpointsShowOnlyTheirResult)
{
    // Token, user id and phone number are nested under data. The expected text shows the whole
    // data member replaced by a mask, with the keys in QVariantMap's sorted order.
    const QVariantMap reply { { "result_code", 1 }, { "result_info", "ok" },
        { "data", QVariantMap { { "token", "t-1" }, { "user_id", 5 }, { "mobile", "13800000000" } } } };
    // Paths with or without a leading slash, or carrying a query string, all count as sign-in
    // paths.
    for (const QString& path : { QString("api/user/smsLogin"), QString("/api/wechat/check"),
             QString("api/wechat/loginQrcode?x=1") }) {
        EXPECT_TRUE(netlog::isSignInPath(path)) << path.toStdString();
        EXPECT_EQ(netlog::toLogText(path, reply), R"({"data":"***","result_code":1,"result_info":"ok"})");
    }
    EXPECT_EQ(
        netlog::toLogText("api/wechat/check", QVariantMap { { "state", "st-1" } }), R"({"state":"***"})");
    // Other endpoints keep what the general rule keeps.
    EXPECT_FALSE(netlog::isSignInPath("api/user/userCenter"));
    // Comparing with the path-less overload shows that a non-sign-in path adds no masking of its
    // own.
    EXPECT_EQ(netlog::toLogText("api/user/userCenter", reply), netlog::toLogText(reply));
}

class SignInLogTest : public NetTest { };

TEST_F(SignInLogTest, ASignInAndAQrCheckLeaveNoSessionStateOrAccountInTheLog)
{
    const QVariantMap session { { "token", "tok-new-SECRET" }, { "user_id", 3 } };
    server.on("POST", "/api/user/smsLogin",
        FakeReply::json(QVariantMap { { "result_code", 1 }, { "result_info", "ok" }, { "data", session } }));
    server.on("GET", "/api/wechat/loginQrcode",
        FakeReply::json(QVariantMap { { "result_code", 1 },
            { "data",
                QVariantMap { { "qrcode_url", "https://qr.example/q" }, { "state", "st-SECRET" } } } }));
    server.on("POST", "/api/wechat/check",
        FakeReply::json(
            QVariantMap { { "result_code", 1 }, { "data", QVariantMap { { "user", session } } } }));
    QObject context;
    int done = 0;
    // One counter serves as both the success and the error handler, so the wait ends once all
    // three requests have finished, whichever way they ended.
    const auto count = [&](auto&&...) { ++done; };
    postRequestResponse(&context, "api/user/smsLogin",
        { { "mobile", "13912345678" }, { "captcha", "739251" } }, count, count);
    getRequestResponse(&context, "api/wechat/loginQrcode", {}, count, count);
    postRequestResponse(&context, "api/wechat/check", { { "state", "st-SECRET" } }, count, count);
    ASSERT_TRUE(waitUntil([&] { return done == 3; }));

    const QString text = log->text();
    EXPECT_TRUE(text.contains("api/user/smsLogin"));
    // The hidden values cover the returned session token, the QR state both sent and returned, the
    // request's code and mobile number, and the host of the QR URL.
    for (const char* hidden : { "tok-new-SECRET", "st-SECRET", "739251", "13912345678", "qr.example" })
        EXPECT_FALSE(text.contains(QLatin1String(hidden))) << hidden;
}

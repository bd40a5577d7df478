/*
 * Checks that the network log hides secrets. netlog::toLogText masks the values of sensitive keys
 * wherever they sit in nested maps and lists, and keeps ordinary values. netlog::urlForLog cuts a
 * URL down to scheme, host and path. A full run of login, failing, upload, download and streaming
 * requests through the NetTest fixture leaves no token, captcha or authorization value in the
 * captured log.
 */
#include "NetTestFixture.h"

#include "common/net/AiChatStream.h"
#include "common/net/NetLog.h"
#include "common/net/Request.h"
#include "service/files/FileService.h"

#include <QFile>

using testsupport::FakeReply;
using testsupport::waitUntil;

TEST(NetLog, MasksSecretMembersAtAnyDepthAndDropsUrlQueries)
{
    // Secrets sit at the top level, in the nested data map and in a map inside a list, so masking
    // must go through both maps and lists. "code" is masked while "result_code" must survive, so
    // matching cannot be a plain substring test on the key.
    const QVariantMap params { { "mobile", "13800000000" }, { "captcha", "482913" },
        { "wechat_code", "wx-1" }, { "code", "c-1" }, { "result_code", 1 }, { "Authorization", "jwt" },
        { "api_key", "k" }, { "phone", "13900000000" },
        { "data",
            QVariantMap { { "token", "t-1" }, { "user_id", 5 },
                { "list", QVariantList { QVariantMap { { "password", "p" }, { "id_card", "110101199003074514" } } } } } } };
    const QString text = netlog::toLogText(params);
    // The one-letter values are searched with their quotes, because a bare "k" or "p" would turn
    // up anywhere in the text.
    for (const char* secret : { "482913", "wx-1", "c-1", "jwt", "\"k\"", "t-1", "\"p\"", "13800000000",
             "13900000000", "110101199003074514" })
        EXPECT_FALSE(text.contains(QLatin1String(secret))) << secret;
    // Kept values are checked in their serialized key:value form, with no space after the colon.
    for (const char* kept : { "\"result_code\":1", "\"user_id\":5" })
        EXPECT_TRUE(text.contains(QLatin1String(kept))) << kept;

    // The user info "u:p", the sig query and the "#x" fragment must all go.
    EXPECT_EQ(
        netlog::urlForLog(QUrl("https://u:p@cdn.example/a/b.zip?sig=abc#x")), "https://cdn.example/a/b.zip");
}

TEST(NetLog, MasksIdentityAndPaymentAccounts)
{
    // The creator application, the withdrawal account binding and the earnings reply.
    const QVariantMap params { { "identity_card", "110101199001011234" }, { "alipay_account", "pay@example.com" },
        { "alipay_real_name", "王小明" }, { "withdraw_amount", "12.50" },
        { "data",
            QVariantMap { { "withdraw_type",
                QVariantList { QVariantMap { { "account", "13900001111" }, { "real_name", "李四" } } } } } } };
    const QString text = netlog::toLogText(params);
    // fromUtf8 is needed because QLatin1String cannot carry the multi-byte Chinese names.
    for (const char* secret : { "110101199001011234", "pay@example.com", "王小明", "13900001111", "李四" })
        EXPECT_FALSE(text.contains(QString::fromUtf8(secret))) << secret;
    EXPECT_TRUE(text.contains("12.50"));
}

// Runs every kind of request, successful and failing, and checks the whole log.
TEST_F(NetTest, NoTokenCodeOrAuthorizationReachesTheLog)
{
    const QString captcha = QStringLiteral("739251");
    const QString authorization = QStringLiteral("eyJhbGciOi.SECRETCLAIMS.sig");
    QObject context;
    int done = 0;
    // A generic variadic lambda, so one counter fits success callbacks with a map, error callbacks
    // with none, and the download callbacks.
    const auto count = [&](auto&&...) { ++done; };

    // The login reply brings a fresh token, which must be masked on the way in as well as on the
    // way out.
    server.on("POST", "/api/user/smsLogin",
        FakeReply::json(QVariantMap { { "result_code", 1 },
            { "data", QVariantMap { { "token", "tok-new-SECRET" }, { "user_id", 3 } } } }));
    server.on("GET", "/api/user/userCenter",
        FakeReply::json(QVariantMap { { "result_code", -1 }, { "result_info", "x" } }));
    server.on("GET", "/api/bad", FakeReply::bytes("nope", "text/plain", 500));
    server.on("POST", "/api/element/uploadedFile", FakeReply::json(QVariantMap { { "result_code", 1 } }));
    server.on("GET", "/files/a.bin", FakeReply::bytes("bytes", "application/octet-stream"));
    server.on("POST", "/api/paas/v4/chat/completions",
        FakeReply::stream({ "data: {\"choices\":[]}\n\n", "data: [DONE]\n\n" }));

    postRequestResponse(
        &context, "api/user/smsLogin", { { "mobile", "13800000000" }, { "captcha", captcha } }, count, count);
    getRequestResponse(&context, "api/user/userCenter", { { "user_id", "3" } }, count, count);
    getRequestResponse(&context, "api/bad", {}, count, count);
    const QString file = FileService::getUserBasePath() + "/a.png";
    QFile(file).open(QIODevice::WriteOnly);
    upload(&context, file, "image", count, count);
    // kToken is put in the download URL's query, so this also checks that logged URLs lose their
    // query.
    download(&context, server.url("files/a.bin") + "?sig=" + kToken,
        FileService::getUserBasePath() + "/b.bin", nullptr, count, count);
    subscribe2(
        &context, { { "Authorization", authorization } }, { { "content", "q" } },
        [&](const QVariantMap& chunk) {
            // A stream adds to done only on its closing "stop" chunk or through its error
            // callback.
            if (chunk.contains("stop"))
                ++done;
        },
        count);
    // Six is the five requests plus the stream; each must end once, by success or error, before
    // the log is read.
    ASSERT_TRUE(waitUntil([&] { return done == 6; }));

    const QString text = log->text();
    // These positive checks show the traffic was captured, so the absence checks below cannot pass
    // on an empty log.
    EXPECT_TRUE(text.contains("Subscribing.."));
    EXPECT_TRUE(text.contains("api/user/smsLogin"));
    EXPECT_TRUE(text.contains("🌐 api:"));
    for (const QString& secret : { kToken, captcha, authorization, QStringLiteral("tok-new-SECRET") })
        EXPECT_FALSE(text.contains(secret)) << secret.toStdString();
}

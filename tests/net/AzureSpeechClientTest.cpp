/*
 * Tests the speech client's voice-list fetch against a fake server. A token is first requested
 * with the subscription key, then the voice list is fetched with that token as a bearer header.
 * SetUp points the token URL and the speech host at the fake server before init, and
 * resetForTesting runs both before and after each test, so no token carries over between tests.
 */
#include "NetTestFixture.h"
#include "common/net/AzureSpeechClient.h"

using testsupport::FakeReply;

class AzureSpeechClientTest : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        AzureSpeechClient::resetForTesting();
        Preferences& sp = AppCore::instance().sp();
        sp.setString(ServiceConfig::kAzureTokenUrlKey, server.url("/sts/v1.0/issueToken"));
        sp.setString(ServiceConfig::kAzureTtsHostKey, server.baseUrl());
        sp.setString(ServiceConfig::kAzureKeyKey, "azure-key-SECRET");
        AzureSpeechClient::init(ServiceConfig::azureRegion(), ServiceConfig::azureKey());
    }
    void TearDown() override
    {
        AzureSpeechClient::resetForTesting();
        NetTest::TearDown();
    }

    struct Outcome
    {
        std::optional<QVariantList> voices;
        std::optional<QString> error;
    };
    // The results go into a shared Outcome, so a callback that runs after fetch has returned
    // writes into live memory.
    Outcome fetch(const QObject* context = nullptr)
    {
        auto out = std::make_shared<Outcome>();
        AzureSpeechClient::getAvailableVoices(
            context, [out](const QVariantList& v) { out->voices = v; }, [out](const QString& e) { out->error = e; });
        // The wait's result is ignored; on a timeout both fields stay empty.
        testsupport::waitUntil([out] { return out->voices || out->error; });
        return *out;
    }
};

TEST_F(AzureSpeechClientTest, TokenWithTheKeyThenTheVoiceListWithTheToken)
{
    server.on("POST", "/sts/v1.0/issueToken", FakeReply::bytes("token-abc-SECRET", "text/plain"));
    server.on("GET", "/cognitiveservices/voices/list",
        FakeReply::json(R"([{"ShortName":"zh-CN-XiaoxiaoNeural","LocalName":"晓晓","Gender":"Female","Locale":"zh-CN"},
                           {"ShortName":"en-US-JennyNeural","LocalName":"Jenny","Gender":"Female","Locale":"en-US"}])"));
    Outcome out = fetch();
    ASSERT_TRUE(out.voices.has_value()) << out.error.value_or("").toStdString();
    ASSERT_EQ(out.voices->size(), 2);
    EXPECT_EQ(out.voices->at(0).toMap().value("LocalName").toString(), "晓晓");

    const QList<testsupport::RecordedRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].header("Ocp-Apim-Subscription-Key"), "azure-key-SECRET");
    EXPECT_EQ(requests[1].header("Authorization"), "Bearer token-abc-SECRET");
    // The list request carries only the token, never the subscription key.
    EXPECT_FALSE(requests[1].hasHeader("Ocp-Apim-Subscription-Key"));

    // The token is reused while it is fresh.
    fetch();
    // The second fetch adds one request, the list only, because the token from the first is
    // reused.
    EXPECT_EQ(server.requestCount(), 3);
    EXPECT_FALSE(log->contains("SECRET"));
}

TEST_F(AzureSpeechClientTest, FailuresReachTheErrorCallback)
{
    server.on("POST", "/sts/v1.0/issueToken", FakeReply::bytes("denied", "text/plain", 401));
    Outcome out = fetch();
    ASSERT_TRUE(out.error.has_value());
    EXPECT_TRUE(out.error->contains("401"));

    server.on("POST", "/sts/v1.0/issueToken", FakeReply::bytes("token", "text/plain"));
    server.on("GET", "/cognitiveservices/voices/list", FakeReply::json(R"({"error":"quota"})", 200));
    // A 200 reply whose body is an object rather than a list goes to the error callback.
    EXPECT_TRUE(fetch().error.has_value()) << "a reply that is no list is an error";
}

TEST_F(AzureSpeechClientTest, NoCallbackOnceTheCallerIsGone)
{
    // The token reply is delayed 200 so that the context is destroyed while the request is still
    // pending. Once the reply is written and queued events have run, neither callback has fired.
    server.on("POST", "/sts/v1.0/issueToken", FakeReply::bytes("token", "text/plain").withDelay(200));
    bool called = false;
    {
        QObject context;
        AzureSpeechClient::getAvailableVoices(
            &context, [&](const QVariantList&) { called = true; }, [&](const QString&) { called = true; });
        ASSERT_TRUE(server.waitForRequests(1));
    }
    ASSERT_TRUE(server.waitForRepliesWritten(1));
    ASSERT_TRUE(testsupport::waitForQueued());
    EXPECT_FALSE(called);
}

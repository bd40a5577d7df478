/*
 * Tests OcrClient against the fake server. A recognition first posts to the token path, with the
 * client credentials in the query and an empty body. It then posts the picture as a fully
 * percent-encoded Base64 form, with the token in the query. textFromReply turns the reply into
 * text. The fixture points the OCR host at the fake server, and scan() runs one ScanWithBaidu call
 * and waits for its answer. The cases cover token reuse, credentials from settings, failures that
 * leak nothing to the log, a destroyed context, and how textFromReply joins lines.
 */
#include "common/net/OcrClient.h"
#include "NetTestFixture.h"

#include <QObject>

namespace ocr_client_test {

using testsupport::FakeReply;

namespace {

// Bytes whose Base64 text holds "+", "/" and "=": "+//+Pg==".
const QByteArray kImage = QByteArray::fromHex("fbfffe3e");
const char* kTokenPath = "/oauth/2.0/token";
const char* kScanPath = "/rest/2.0/ocr/v1/general_basic";
const QByteArray kLinesReply = R"({"words_result":[{"words":"A"},{"words":"B"},{"words":"C"}],
    "paragraphs_result":[{"words_result_idx":[0,1]},{"words_result_idx":[2]}]})";

class OcrClientTest : public NetTest {
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        // Set after NetTest::SetUp, because that reset the app state.
        AppCore::instance().sp().setString(ServiceConfig::kOcrHostKey, server.baseUrl());
    }

    // Runs one recognition and waits for its end.
    std::optional<QString> scan(OcrClient& client)
    {
        // Outer empty means no answer has come yet; inner empty means an answer without text.
        std::optional<std::optional<QString>> outcome;
        client.ScanWithBaidu(&context, kImage, [&](const std::optional<QString>& text) { outcome = text; });
        EXPECT_TRUE(testsupport::waitUntil([&] { return outcome.has_value(); }));
        // On a timeout this returns nullopt like a failed scan; the failed EXPECT above already
        // records the timeout.
        return outcome.value_or(std::nullopt);
    }

    QList<testsupport::RecordedRequest> requestsTo(const char* path) const
    {
        QList<testsupport::RecordedRequest> found;
        for (const auto& request : server.requests())
            if (request.path == QLatin1String(path))
                found << request;
        return found;
    }

    QObject context;
};

TEST_F(OcrClientTest, FetchesATokenByClientCredentialsThenSendsTheCompletelyEncodedForm)
{
    // The token holds "+", "/" and "=", so the scan request must percent-encode it in its query.
    server.on("POST", kTokenPath, FakeReply::json(R"({"access_token":"24.tok+/=","expires_in":2592000})"));
    server.on("POST", kScanPath, FakeReply::json(kLinesReply));
    OcrClient client;
    EXPECT_EQ(scan(client), QString("AB\nC\n"));

    const auto tokens = requestsTo(kTokenPath);
    ASSERT_EQ(tokens.size(), 1);
    EXPECT_EQ(tokens[0].method, "POST");
    // The credentials travel in the query, not the body.
    EXPECT_TRUE(tokens[0].body.isEmpty());
    EXPECT_EQ(tokens[0].query.value("grant_type"), "client_credentials");
    EXPECT_EQ(tokens[0].query.value("client_id"), ServiceConfig::kDefaultOcrClientId);
    EXPECT_EQ(tokens[0].query.value("client_secret"), ServiceConfig::kDefaultOcrClientSecret);

    const auto scans = requestsTo(kScanPath);
    ASSERT_EQ(scans.size(), 1);
    // The raw query shows the token is encoded on the wire, and the decoded query gives back the
    // same token.
    EXPECT_EQ(scans[0].rawQuery, "access_token=24.tok%2B%2F%3D");
    EXPECT_EQ(scans[0].query.value("access_token"), "24.tok+/=");
    EXPECT_EQ(scans[0].header("content-type"), "application/x-www-form-urlencoded");
    // The Base64 text is percent-encoded too; otherwise a form parser would read "+" as a space.
    // The three flags follow in this order.
    EXPECT_EQ(scans[0].body,
        "image=%2B%2F%2F%2BPg%3D%3D&detect_direction=true&detect_language=true&paragraph=true");
    // Decoded as a form, the field gives back the picture's bytes.
    const QByteArray field = scans[0].body.split('&').value(0).mid(6);
    EXPECT_EQ(QByteArray::fromBase64(QByteArray::fromPercentEncoding(field)), kImage);
    EXPECT_EQ(client.ocrAccessToken(), "24.tok+/=");
}

// The token is kept per client: one client fetches it once for two scans, while a second client
// must fetch its own.
TEST_F(OcrClientTest, ASecondRecognitionReusesTheToken)
{
    server.on("POST", kTokenPath, FakeReply::json(R"({"access_token":"T1"})"));
    server.on("POST", kScanPath, FakeReply::json(kLinesReply));
    OcrClient client;
    EXPECT_TRUE(scan(client));
    EXPECT_TRUE(scan(client));
    EXPECT_EQ(requestsTo(kTokenPath).size(), 1);
    EXPECT_EQ(requestsTo(kScanPath).size(), 2);
    // Another screen's client asks again.
    OcrClient other;
    EXPECT_TRUE(scan(other));
    EXPECT_EQ(requestsTo(kTokenPath).size(), 2);
}

TEST_F(OcrClientTest, TheAccountComesFromTheSettings)
{
    // Values with "&", "=", space and "+" would break the token query if sent unencoded.
    AppCore::instance().sp().setString(ServiceConfig::kOcrClientIdKey, "id&x=1");
    AppCore::instance().sp().setString(ServiceConfig::kOcrClientSecretKey, "s e+c");
    server.on("POST", kTokenPath, FakeReply::json(R"({"access_token":"T"})"));
    server.on("POST", kScanPath, FakeReply::json(kLinesReply));
    OcrClient client;
    scan(client);
    const auto tokens = requestsTo(kTokenPath);
    ASSERT_EQ(tokens.size(), 1);
    EXPECT_EQ(tokens[0].query.value("client_id"), "id&x=1");
    EXPECT_EQ(tokens[0].query.value("client_secret"), "s e+c");
    // Three items (grant_type, client_id, client_secret); an unencoded "&" in the id would make a
    // fourth.
    EXPECT_EQ(tokens[0].query.size(), 3);
}

// scanRequests is the number of recognition posts expected; tokenAfter is the token the client
// holds afterwards, empty when it has none.
struct FailureCase {
    const char* name;
    FakeReply tokenReply;
    FakeReply scanReply;
    int scanRequests;
    const char* tokenAfter;
};

// Gives gtest the case's name to print in place of a raw byte dump of the struct.
void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class OcrFailureTest : public OcrClientTest, public testing::WithParamInterface<FailureCase> { };

TEST_P(OcrFailureTest, EndsWithoutTextAndKeepsNoSecretsInTheLog)
{
    const FailureCase& c = GetParam();
    server.on("POST", kTokenPath, c.tokenReply);
    server.on("POST", kScanPath, c.scanReply);
    OcrClient client;
    EXPECT_EQ(scan(client), std::nullopt);
    EXPECT_EQ(requestsTo(kScanPath).size(), c.scanRequests);
    EXPECT_EQ(client.ocrAccessToken(), c.tokenAfter);
    // Without a token the next attempt asks for one again; with one it does not.
    scan(client);
    // With no token kept, the second scan asks for one again, making 2 token requests; with one
    // kept, the count stays at 1.
    EXPECT_EQ(requestsTo(kTokenPath).size(), QString(c.tokenAfter).isEmpty() ? 2 : 1);

    const QString logged = log->text();
    // Neither the credentials, the token path, a token query nor the token from the failure
    // replies may reach the log.
    EXPECT_FALSE(logged.contains(ServiceConfig::kDefaultOcrClientSecret));
    EXPECT_FALSE(logged.contains("client_secret"));
    EXPECT_FALSE(logged.contains("oauth"));
    EXPECT_FALSE(logged.contains("access_token="));
    EXPECT_FALSE(logged.contains("SeCrEtToK"));
}

// The first three cases fail at the token, so no scan is sent. The last three fail at the
// recognition, yet the token is kept. Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(Failures, OcrFailureTest,
    testing::Values(
        FailureCase { "TokenReplyWithoutToken", FakeReply::json(R"({"error":"invalid_client"})", 401),
            FakeReply::json(kLinesReply), 0, "" },
        FailureCase { "TokenReplyNotJson", FakeReply::bytes("<html>busy</html>", "text/html"),
            FakeReply::json(kLinesReply), 0, "" },
        FailureCase { "TokenConnectionDropped", FakeReply::broken(), FakeReply::json(kLinesReply), 0, "" },
        FailureCase { "RecognitionErrorKeepsTheToken", FakeReply::json(R"({"access_token":"SeCrEtToK"})"),
            FakeReply::json(R"({"error_code":110,"error_msg":"Access token invalid or no longer valid"})"), 1,
            "SeCrEtToK" },
        FailureCase { "RecognitionNotJson", FakeReply::json(R"({"access_token":"SeCrEtToK"})"),
            FakeReply::bytes("oops", "text/plain"), 1, "SeCrEtToK" },
        FailureCase { "RecognitionServerError", FakeReply::json(R"({"access_token":"SeCrEtToK"})"),
            FakeReply::json(R"({})", 500), 1, "SeCrEtToK" }),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(OcrClientTest, AGoneScreenDropsTheAnswer)
{
    // The token reply is held, so the screen can be destroyed while the first request is still
    // open.
    server.on("POST", kTokenPath, FakeReply::json(R"({"access_token":"T"})").heldUntilReleased());
    server.on("POST", kScanPath, FakeReply::json(kLinesReply));
    OcrClient client;
    int answers = 0;
    {
        QObject screen;
        client.ScanWithBaidu(&screen, kImage, [&](const std::optional<QString>&) { ++answers; });
        ASSERT_TRUE(server.waitForHeld(1));
    }
    // Once the held reply is released, the gone screen means no answer arrives, no token is stored
    // and no scan is sent.
    ASSERT_TRUE(testsupport::releaseAndSettle(server));
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(client.ocrAccessToken(), "");
    EXPECT_EQ(requestsTo(kScanPath).size(), 0);
}

struct TextCase {
    const char* name;
    const char* reply;
    std::optional<QString> text;
};

// Each paragraph joins its lines in index order and ends with "\n". Indexes that are out of range,
// negative, fractional or strings are skipped. A reply without paragraphs gives an empty string,
// while an error reply, non-JSON or a top-level list gives nullopt.
TEST(OcrReplyText, JoinsTheLinesOfEachParagraph)
{
    const TextCase cases[] = {
        { "two paragraphs", R"({"words_result":[{"words":"A"},{"words":"B"},{"words":"C"}],
            "paragraphs_result":[{"words_result_idx":[0,1]},{"words_result_idx":[2]}]})",
            QString("AB\nC\n") },
        { "one paragraph of three lines",
            R"({"words_result":[{"words":"你好"},{"words":" world"},{"words":"!"}],
            "paragraphs_result":[{"words_result_idx":[0,1,2]}]})",
            QString("你好 world!\n") },
        { "lines in the paragraph's order", R"({"words_result":[{"words":"A"},{"words":"B"}],
            "paragraphs_result":[{"words_result_idx":[1,0]}]})",
            QString("BA\n") },
        { "no paragraphs", R"({"words_result":[{"words":"A"}]})", QString("") },
        { "no lines at all", R"({"words_result":[],"paragraphs_result":[]})", QString("") },
        { "indexes that name no line are skipped", R"({"words_result":[{"words":"A"}],
            "paragraphs_result":[{"words_result_idx":[0,5,-1,0.5,"0"]}]})",
            QString("A\n") },
        { "an error reply", R"({"error_code":17,"error_msg":"Open api daily request limit reached"})",
            std::nullopt },
        { "not JSON", "<html></html>", std::nullopt },
        { "a JSON list", "[1,2]", std::nullopt },
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OcrClient::textFromReply(c.reply), c.text);
    }
}

} // namespace

} // namespace ocr_client_test

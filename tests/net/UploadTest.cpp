/*
 * Tests the multipart file upload. The file and a numeric upload type go out as two form parts,
 * with the common headers and the token of the session current at that moment. Files are written
 * into the user base folder. Other tests check how replies are handled: a parsed JSON reply goes
 * to success whatever its result code. They also check the receive time-out once the body has been
 * sent.
 */
#include "NetTestFixture.h"

#include "common/net/Request.h"
#include "common/LoginSession.h"
#include "service/files/FileService.h"

#include <QFile>

using testsupport::FakeReply;
using testsupport::waitForQueued;
using testsupport::waitUntil;

class UploadTest : public NetTest
{
protected:
    // Writes bytes to a file under the user base folder and returns its path. A failed open is
    // recorded as a test failure, but the path is still returned.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = FileService::getUserBasePath() + "/" + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Waits for the first callback, then drains queued events so a duplicate success or error
    // shows in the counts.
    Outcome run(const QString& path, const QString& type)
    {
        Outcome outcome;
        upload(&context, path, type, outcome.onSuccess(), outcome.onError());
        EXPECT_TRUE(waitUntil([&] { return outcome.total() > 0; }));
        waitForQueued();
        return outcome;
    }

    // One context is shared by all uploads in a test, and it outlives every run call.
    QObject context;
};

TEST_F(UploadTest, SendsTheFileAndItsTypeAsMultipartFieldsWithTheCommonHeaders)
{
    server.on("POST", "/api/element/uploadedFile",
        FakeReply::json(
            QByteArray(R"({"result_code":1,"data":{"filePath":"https://cdn/x.png","fileSize":4}})")));
    // A PNG signature, 70000 zero bytes and a marker, so the received part must match binary
    // content, embedded zeros and the tail exactly.
    QByteArray bytes("\x89PNG\r\n\x1a\n", 8);
    bytes += QByteArray(70000, '\0') + "end";

    // The type names become numeric form values: file becomes 2 and image becomes 1. A non-ASCII
    // name is sent unchanged, while a double quote is sent as %22.
    const struct
    {
        const char* file;
        const char* type;
        const char* sentName;
        const char* sentType;
    } cases[] = {
        { "photo.png", "file", "photo.png", "2" }, { "photo.png", "image", "photo.png", "1" },
        { "卡片 1.apkg", "file", "卡片 1.apkg", "2" },
        { "a\"b.png", "image", "a%22b.png", "1" }, // a quote cannot end the header early
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.file);
        const Outcome outcome = run(writeFile(row.file, bytes), row.type);
        ASSERT_EQ(outcome.successes, 1);
        EXPECT_EQ(outcome.reply.value("data").toMap().value("filePath"), "https://cdn/x.png");

        const auto request = server.lastRequest();
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, "/api/element/uploadedFile");
        EXPECT_TRUE(request.header("content-type").startsWith("multipart/form-data; boundary="));
        EXPECT_EQ(request.header("token"), kToken.toUtf8());
        EXPECT_EQ(request.header("device"), "3");
        EXPECT_EQ(request.header("deviceModel"), "Mac OS");
        // There must be exactly two parts: the file part with a file name and the uploaded_type
        // part without one.
        ASSERT_EQ(request.parts.size(), 2);
        const auto* file = request.part("file");
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->fileName, QString::fromUtf8(row.sentName));
        EXPECT_EQ(file->content, bytes);
        const auto* type = request.part("uploaded_type");
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->content, row.sentType);
        EXPECT_TRUE(type->fileName.isEmpty());
    }
}

TEST_F(UploadTest, EveryUploadCarriesTheTokenOfTheUserSignedInAtThatMoment)
{
    server.on("POST", "/api/element/uploadedFile", FakeReply::json(QByteArray(R"({"result_code":1})")));
    const QString path = writeFile("a.txt", "a");
    run(path, "file");
    // The token is read for each request, so changing the current session between uploads changes
    // the next header while the user id stays the same.
    LoginSession::setCurrent({ "tok-second-user", LoginSession::current().userId });
    run(path, "file");
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].header("token"), kToken.toUtf8());
    EXPECT_EQ(requests[1].header("token"), "tok-second-user");
}

TEST_F(UploadTest, ReplyCodesAreLeftToTheCallerAndFailuresCallError)
{
    const QString path = writeFile("a.txt", "a");

    server.on("POST", "/api/element/uploadedFile",
        FakeReply::json(QByteArray(R"({"result_code":-1,"result_info":"x"})")));
    // A JSON reply with a failing result code still goes to success, and deciding what it means is
    // left to the caller.
    Outcome outcome = run(path, "file");
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.reply.value("result_code").toInt(), -1);

    // An HTTP 500 and a 200 whose body is not JSON both go to error.
    server.on("POST", "/api/element/uploadedFile", FakeReply::bytes("oops", "text/plain", 500));
    outcome = run(path, "file");
    EXPECT_EQ(outcome.errors, 1);
    EXPECT_EQ(outcome.successes, 0);

    server.on("POST", "/api/element/uploadedFile", FakeReply::bytes("not json", "text/plain"));
    EXPECT_EQ(run(path, "file").errors, 1);

    server.clearRequests();
    // A missing file fails locally: error is called and nothing reaches the server.
    outcome = run(FileService::getUserBasePath() + "/missing.png", "image");
    EXPECT_EQ(outcome.errors, 1);
    EXPECT_EQ(server.requestCount(), 0);
}

// The file goes up at its own pace; a reply that then trickles a byte at a time ends at the
// receive time-out as a failure, and a reply in time is read as ever.
TEST_F(UploadTest, AReplyThatTricklesAfterTheFileEndsAtTheReceiveTimeOut)
{
    DioManager::getInstance()->uploadTimeouts = { 15000, 1000, 0, true };
    const QString path = writeFile("a.txt", QByteArray(256 * 1024, 'a'));
    // The reply body is sent one byte per chunk, 500 ms apart. At about three dozen bytes this
    // takes far longer than the timeouts set here, so the upload must end with one error and no
    // success.
    FakeReply trickle = FakeReply::json(QByteArray(R"({"result_code":1,"result_info":"ok"})"));
    for (const char byte : std::as_const(trickle.body))
        trickle.chunks << QByteArray(1, byte);
    trickle.chunkDelayMs = 500;
    server.on("POST", "/api/element/uploadedFile", trickle);
    Outcome outcome = run(path, "file");
    EXPECT_EQ(outcome.errors, 1);
    EXPECT_EQ(outcome.successes, 0);

    // A prompt reply under the same settings still succeeds, so only a slow reply is ended.
    server.on("POST", "/api/element/uploadedFile", FakeReply::json(QByteArray(R"({"result_code":1})")));
    outcome = run(path, "file");
    EXPECT_EQ(outcome.successes, 1);
}

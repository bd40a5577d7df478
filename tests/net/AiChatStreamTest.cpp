/*
 * Tests the streaming chat client and its line splitter against a fake server. SseLineParser is
 * fed the same bytes cut in many ways and must return the same lines each time. subscribe2 is
 * driven through run(), which collects each data chunk and counts error callbacks until a stop
 * chunk or an error arrives, then drains queued events so late deliveries are also seen. The cases
 * cover the request's shape, chunking and character encoding, the [DONE] marker, error paths, a
 * silence timeout, a destroyed owner and a callback that throws.
 */
#include "NetTestFixture.h"

#include "common/net/AiChatStream.h"
#include "common/net/SseLineParser.h"

#include <QJsonDocument>

namespace ai_chat_stream_test {

using testsupport::FakeReply;
using testsupport::FakeServer;
using testsupport::waitForQueued;
using testsupport::waitUntil;

namespace {

const QString kPath = QStringLiteral("/api/paas/v4/chat/completions");

// Builds one server-sent event shaped like a streaming completion chunk: a data line holding
// choices[0].delta.content, closed by the blank line that ends an event.
QByteArray event(const QString& content)
{
    const QVariantMap chunk { { "choices",
        QVariantList { QVariantMap { { "delta", QVariantMap { { "content", content } } } } } } };
    return "data: " + QJsonDocument::fromVariant(chunk).toJson(QJsonDocument::Compact) + "\n\n";
}

const QByteArray kDone = "data: [DONE]\n\n";

} // namespace

TEST(SseLineParser, GivesTheSameLinesHoweverTheBytesAreSplit)
{
    // Mixes CRLF, LF and lone CR line ends with a comment line and multi-byte characters. Every
    // pair of cut points from 0 to the full size, and so every three-way split including empty
    // pieces, must give the same lines, with each blank line as an empty entry and nothing left
    // over.
    const QByteArray stream = "data: {\"a\":\"é中\"}\r\n\r\ndata: {\"b\":1}\n\n: comment\rdata: [DONE]\n";
    const QList<QByteArray> expected { "data: {\"a\":\"é中\"}", "", "data: {\"b\":1}", "", ": comment",
        "data: [DONE]" };
    for (qsizetype first = 0; first <= stream.size(); ++first) {
        for (qsizetype second = first; second <= stream.size(); ++second) {
            SseLineParser parser;
            QList<QByteArray> lines = parser.feed(stream.left(first));
            lines += parser.feed(stream.mid(first, second - first));
            lines += parser.feed(stream.mid(second));
            ASSERT_EQ(lines, expected) << "split at " << first << " and " << second;
            ASSERT_TRUE(parser.takeRest().isEmpty());
        }
    }
    SseLineParser parser;
    // A line with no line end is held back instead of returned, and takeRest hands it over.
    EXPECT_EQ(parser.feed("data: x\ndata: unfinished"), QList<QByteArray> { "data: x" });
    EXPECT_EQ(parser.takeRest(), "data: unfinished");
}

class AiChatStreamTest : public NetTest
{
protected:
    // The result of one stream: data holds the chunks as delivered, and errors counts the error
    // callbacks.
    struct Stream
    {
        QList<QVariantMap> data;
        int errors = 0;
        // A stream counts as ended at its first error or when the last chunk is the stop marker.
        bool ended() const { return errors > 0 || (!data.isEmpty() && data.last().contains("stop")); }
        // Renders chunks for comparison: the delta text of a choice, <stop> for the stop marker,
        // and <other> for anything else, such as an error object.
        QStringList contents() const
        {
            QStringList texts;
            for (const QVariantMap& chunk : data) {
                if (chunk.contains("stop"))
                    texts << "<stop>";
                else if (chunk.contains("choices"))
                    texts
                        << chunk["choices"].toList().value(0).toMap()["delta"].toMap()["content"].toString();
                else
                    texts << "<other>";
            }
            return texts;
        }
    };

    // Subscribes with a JSON content type and an Authorization value, waits for the end, then
    // drains queued events so that a callback arriving after the end is still recorded.
    Stream run(const QObject* owner = nullptr)
    {
        Stream stream;
        subscribe2(
            owner ? owner : &context,
            { { "content-type", "application/json" }, { "Authorization", "jwt.header.signature-SECRET" } },
            QVariantMap { { "model", "glm-4-flashx" }, { "stream", true }, { "content", "你好" } },
            [&stream](const QVariantMap& chunk) { stream.data << chunk; }, [&stream] { ++stream.errors; });
        EXPECT_TRUE(waitUntil([&] { return stream.ended(); }, 8000));
        waitForQueued();
        return stream;
    }

    QObject context;
};

TEST_F(AiChatStreamTest, SendsThePostWithTheCallersHeadersAndJsonBody)
{
    server.on("POST", kPath, FakeReply::stream({ event("hi") + kDone }));
    run();
    const auto request = server.lastRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, kPath);
    EXPECT_EQ(request.header("Authorization"), "jwt.header.signature-SECRET");
    EXPECT_EQ(request.header("content-type"), "application/json");
    EXPECT_EQ(request.json().toMap(),
        (QVariantMap { { "model", "glm-4-flashx" }, { "stream", true }, { "content", "你好" } }));
}

TEST_F(AiChatStreamTest, DeliversEveryEventInOrderHoweverTheChunksFall)
{
    const QByteArray one = event("春眠"), two = event("不觉晓"), three = event("🌸");
    const QByteArray all = one + two + three + kDone;
    // Adding 1 lands one byte into the three UTF-8 bytes of 觉. inEmoji lands two bytes into the
    // four-byte emoji, just past its lead byte.
    const qsizetype inCharacter = one.size() + two.size() + two.indexOf("觉") + 1; // inside a UTF-8 character
    const qsizetype inEmoji = one.size() + two.size() + three.indexOf("\xF0") + 2;

    const struct
    {
        const char* name;
        QList<QByteArray> chunks;
    } cases[] = {
        { "one event per chunk", { one, two, three, kDone } },
        { "everything in one chunk", { all } },
        { "events split across chunks", { all.left(5), all.mid(5, one.size()), all.mid(5 + one.size()) } },
        { "multi-byte character split", { all.left(inCharacter), all.mid(inCharacter) } },
        { "emoji split", { all.left(inEmoji), all.mid(inEmoji) } },
        { "byte by byte",
            [&] {
                QList<QByteArray> bytes;
                for (char c : all)
                    bytes << QByteArray(1, c);
                return bytes;
            }() },
        { "CRLF line ends", { QByteArray(all).replace("\n", "\r\n") } },
        { "no space after data:", { QByteArray(all).replace("data: ", "data:") } },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // The second argument spaces the chunks apart in time. Byte-by-byte delivery has far more
        // than 20 chunks, so it is sent with no gap to keep the test short.
        server.on("POST", kPath, FakeReply::stream(row.chunks, row.chunks.size() > 20 ? 0 : 30));
        const Stream stream = run();
        EXPECT_EQ(stream.contents(), (QStringList { "春眠", "不觉晓", "🌸", "<stop>" }));
        EXPECT_EQ(stream.errors, 0);
        // [DONE] is delivered as the chunk {stop: 1}.
        EXPECT_EQ(stream.data.last(), (QVariantMap { { "stop", 1 } }));
    }
}

TEST_F(AiChatStreamTest, DoneStopsTheStreamAndAnythingAfterItIsIgnored)
{
    // Events after [DONE] are dropped, whether they arrive in the same chunk or in a later one.
    server.on("POST", kPath, FakeReply::stream({ event("a") + kDone + event("late"), event("later") }));
    const Stream stream = run();
    EXPECT_EQ(stream.contents(), (QStringList { "a", "<stop>" }));
    EXPECT_EQ(stream.errors, 0);
}

TEST_F(AiChatStreamTest, ErrorsReachTheCaller)
{
    const QByteArray errorBody = R"({"error":{"code":"1214","message":"messages 参数非法"}})";
    const struct
    {
        const char* name;
        FakeReply reply;
        QStringList contents;
    } cases[] = {
        { "400 error body", FakeReply::bytes(errorBody, "application/json", 400), { "<other>" } },
        { "error body with status 200", FakeReply::bytes(errorBody, "application/json"), { "<other>" } },
        { "closed without [DONE]", FakeReply::stream({ event("a"), event("b") }), { "a", "b" } },
        { "connection broken mid-stream",
            [&] {
                FakeReply reply = FakeReply::stream({ event("a"), event("b") });
                // The cut falls 10 bytes into the second event, so only the first event is
                // delivered.
                reply.breakAfterBytes = event("a").size() + 10;
                return reply;
            }(),
            { "a" } },
        { "malformed events are skipped",
            FakeReply::stream({ "data: {not json\n\n", "data: \xff\xfe{}\n\n", event("ok") }), { "ok" } },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        server.on("POST", kPath, row.reply);
        const Stream stream = run();
        EXPECT_EQ(stream.contents(), row.contents);
        EXPECT_EQ(stream.errors, 1);
    }
    // The error object itself is handed over.
    server.on("POST", kPath, FakeReply::bytes(errorBody, "application/json", 400));
    EXPECT_EQ(run().data.value(0)["error"].toMap()["code"], "1214");

    // Pointing at an unused port gives a refused connection: no data and one error.
    pointAt(QStringLiteral("http://127.0.0.1:%1/").arg(FakeServer::unusedPort()));
    const Stream refused = run();
    EXPECT_TRUE(refused.data.isEmpty());
    EXPECT_EQ(refused.errors, 1);
}

TEST_F(AiChatStreamTest, SilenceLongerThanTheTimeOutEndsInError)
{
    // The silence limit is set below the 3000 gap between the two chunks, so the stream errors
    // after the first event.
    ChatStreamCall::timeouts().silenceMs = 300;
    server.on("POST", kPath, FakeReply::stream({ event("a"), kDone }, 3000));
    const Stream stream = run();
    EXPECT_EQ(stream.contents(), QStringList { "a" });
    EXPECT_EQ(stream.errors, 1);
}

TEST_F(AiChatStreamTest, CallerDestroyedMidStreamHearsNothingMore)
{
    server.on("POST", kPath, FakeReply::stream({ event("a"), event("b"), kDone }, 400));
    auto owner = std::make_unique<QObject>();
    Stream stream;
    subscribe2(
        owner.get(), {}, {}, [&](const QVariantMap& chunk) { stream.data << chunk; },
        [&] { ++stream.errors; });
    ASSERT_TRUE(waitUntil([&] { return !stream.data.isEmpty(); }));
    // Destroying the owner after the first chunk cuts off delivery. Once the server has written
    // everything and queued events are drained, neither the remaining events nor an error reach
    // the callbacks.
    owner.reset();
    ASSERT_TRUE(server.waitForRepliesWritten(1));
    ASSERT_TRUE(waitForQueued());
    EXPECT_EQ(stream.contents(), QStringList { "a" });
    EXPECT_EQ(stream.errors, 0);
    // Without a content type of the caller's the body is labelled as UTF-8 text.
    EXPECT_EQ(server.lastRequest().header("content-type"), "text/plain; charset=utf-8");
}

TEST_F(AiChatStreamTest, AThrowingDataCallbackEndsTheStreamWithOneError)
{
    server.on("POST", kPath, FakeReply::stream({ event("一"), event("二"), kDone }));
    int calls = 0;
    int errors = 0;
    subscribe2(
        &context, { { "Authorization", "t" } }, QVariantMap { { "stream", true } },
        [&calls](const QVariantMap&) {
            ++calls;
            // The first data callback throws and the stream stops. The later events and [DONE]
            // bring no further calls, and the error callback runs exactly once.
            throw std::runtime_error("screen state broken");
        },
        [&errors] { ++errors; });
    EXPECT_TRUE(waitUntil([&] { return errors > 0; }, 8000));
    ASSERT_TRUE(server.waitForRepliesWritten(1));
    ASSERT_TRUE(waitForQueued());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(errors, 1);
}

} // namespace ai_chat_stream_test

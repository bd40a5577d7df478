/*
 * Checks the FakeServer test helper against a real QNetworkAccessManager. A queued reply for a
 * route is answered before the standing one, a "*" method matches any method, and unknown paths
 * get 404. Requests are recorded with both raw and decoded queries and with headers found
 * regardless of case. A handler can take over all routing. Chunks stream intact, a broken reply
 * fails, held replies wait until released, and the server shuts down at once while replies wait.
 * fetch polls until its reply finishes and copies out the status, error and body.
 */
#include "support/FakeServer.h"
#include "support/QtWait.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <gtest/gtest.h>

using testsupport::FakeReply;
using testsupport::FakeServer;
using testsupport::waitUntil;

namespace {

struct Answer
{
    // The status stays 0 when no HTTP status arrives, as with a refused connection.
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
};

Answer fetch(QNetworkAccessManager& network, const QString& url, const QByteArray& postBody = {})
{
    QNetworkRequest request { QUrl(url) };
    request.setRawHeader("X-Probe", "1");
    // The default argument is a null byte array, which means GET. Passing any other array, even an
    // empty one, sends a POST.
    QNetworkReply* reply = postBody.isNull() ? network.get(request) : network.post(request, postBody);
    EXPECT_TRUE(waitUntil([reply] { return reply->isFinished(); }));
    Answer answer { reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->error(),
        reply->readAll() };
    // deleteLater is used because the reply's own signals may still be queued.
    reply->deleteLater();
    return answer;
}

} // namespace

TEST(FakeServer, AnswersQueuedRepliesFirstThenTheStandingOneAndRecordsRequests)
{
    FakeServer server;
    QNetworkAccessManager network;
    EXPECT_TRUE(server.baseUrl().startsWith("http://127.0.0.1:"));

    server.on("GET", "/a", FakeReply::bytes("standing", "text/plain"));
    server.queue("GET", "/a", FakeReply::bytes("first", "text/plain", 201));
    server.queue("*", "/a", FakeReply::bytes("any method", "text/plain"));
    // The encoded "%26" travels as written, and the queued 201 reply is consumed first.
    EXPECT_EQ(fetch(network, server.url("a?x=1%262")).body, "first");
    // The "*" queued reply matches the POST. After that, only the standing reply is left for "/a".
    EXPECT_EQ(fetch(network, server.url("/a"), "posted").body, "any method");
    EXPECT_EQ(fetch(network, server.url("a")).body, "standing");
    // A path with no route gets a 404.
    EXPECT_EQ(fetch(network, server.url("nowhere")).status, 404);

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 4);
    // rawQuery keeps the encoding, while query decodes "%26" to "&".
    EXPECT_EQ(requests[0].rawQuery, "x=1%262");
    EXPECT_EQ(requests[0].query.value("x"), "1&2");
    // The header was sent as "X-Probe" and is found by its lowercase name.
    EXPECT_EQ(requests[0].header("x-probe"), "1");
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].body, "posted");
    // The third request had no "?", so hasQuery is false.
    EXPECT_FALSE(requests[2].hasQuery);

    // A handler replaces route matching; this one echoes the path.
    server.setHandler([](const testsupport::RecordedRequest& request) {
        return FakeReply::bytes(request.path.toUtf8(), "text/plain");
    });
    EXPECT_EQ(fetch(network, server.url("echo/me")).body, "/echo/me");
}

TEST(FakeServer, StreamsChunksAndBreaksConnections)
{
    FakeServer server;
    QNetworkAccessManager network;

    // The three chunks spell "one,two,three", and each read is checked against chunk boundaries.
    server.on("GET", "/stream", FakeReply::stream({ "one,", "two,", "three" }, 100));
    QNetworkReply* reply = network.get(QNetworkRequest(QUrl(server.url("stream"))));
    QList<QByteArray> reads;
    QObject::connect(reply, &QNetworkReply::readyRead, [&] { reads << reply->readAll(); });
    ASSERT_TRUE(waitUntil([reply] { return reply->isFinished(); }));
    // Chunks may run together on a busy machine, but never split or change.
    EXPECT_EQ(reads.join(), "one,two,three");
    for (const QByteArray& read : reads)
        EXPECT_TRUE(read.endsWith(',') || read.endsWith("three")) << read.toStdString();
    EXPECT_EQ(reply->error(), QNetworkReply::NoError);
    delete reply;

    // The connection breaks after 4 of 10 bytes, which the client sees as an error.
    server.on("GET", "/broken", FakeReply::broken("0123456789", 4));
    const Answer broken = fetch(network, server.url("broken"));
    EXPECT_NE(broken.error, QNetworkReply::NoError);

    const quint16 unused = FakeServer::unusedPort();
    // A port with no listener gives ConnectionRefusedError, not a timeout.
    EXPECT_EQ(fetch(network, QStringLiteral("http://127.0.0.1:%1/").arg(unused)).error,
        QNetworkReply::ConnectionRefusedError);
}

TEST(FakeServer, HoldsRepliesUntilReleased)
{
    FakeServer server;
    QNetworkAccessManager network;
    server.on("GET", "/held", FakeReply::bytes("after release", "text/plain").heldUntilReleased());
    QNetworkReply* first = network.get(QNetworkRequest(QUrl(server.url("held"))));
    QNetworkReply* second = network.get(QNetworkRequest(QUrl(server.url("held"))));
    // Both requests arrive and wait; nothing has been written yet.
    ASSERT_TRUE(server.waitForHeld(2));
    EXPECT_EQ(server.requestCount(), 2);
    EXPECT_EQ(server.repliesWritten(), 0);
    // Draining queued events alone does not finish the held replies.
    ASSERT_TRUE(testsupport::waitForQueued());
    EXPECT_FALSE(first->isFinished());
    EXPECT_FALSE(second->isFinished());

    // One release sends every held reply.
    server.releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return first->isFinished() && second->isFinished(); }));
    EXPECT_EQ(first->readAll(), "after release");
    EXPECT_EQ(second->readAll(), "after release");
    EXPECT_TRUE(server.waitForRepliesWritten(2));
    EXPECT_EQ(server.heldReplies(), 0);
    // Released for good: a later held reply goes out at once.
    EXPECT_EQ(fetch(network, server.url("held")).body, "after release");
    delete first;
    delete second;
}

TEST(FakeServer, StopsPromptlyWhileAReplyWaits)
{
    const struct {
        const char* name;
        FakeReply reply;
    } cases[] = {
        { "delayed", FakeReply::bytes("late", "text/plain").withDelay(60000) },
        { "held", FakeReply::bytes("never released", "text/plain").heldUntilReleased() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QNetworkAccessManager network;
        auto server = std::make_unique<FakeServer>();
        server->on("GET", "/slow", c.reply);
        QNetworkReply* reply = network.get(QNetworkRequest(QUrl(server->url("slow"))));
        ASSERT_TRUE(server->waitForRequests(1));
        server.reset(); // would hang if waiting replies were not interrupted
        EXPECT_TRUE(waitUntil([reply] { return reply->isFinished(); }));
        // Neither waiting reply is ever delivered after the server is destroyed.
        EXPECT_NE(reply->readAll(), "never released");
        delete reply;
    }
}

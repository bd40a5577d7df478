#pragma once

#include <QByteArray>
#include <QList>
#include <QMultiMap>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace testsupport {

// One scripted answer of the fake server.
struct FakeReply
{
    int status = 200;
    QByteArray contentType = "application/json";
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // When not empty the body is sent chunked instead, one write per entry, with
    // chunkDelayMs before each entry after the first.
    QList<QByteArray> chunks;
    int chunkDelayMs = 0;
    // Wait before answering at all (the request is recorded at once).
    int delayMs = 0;
    // Close the connection after this many bytes of the body (or of the chunks), without
    // finishing it. 0: the headers go out, then the connection closes. -1: no break.
    qint64 breakAfterBytes = -1;
    // Wait before answering until the test calls FakeServer::releaseHeld() (the request is
    // recorded at once): the test decides what happens before the reply goes out.
    bool held = false;
    // Sends the body over and over, chunked, until the client goes away or the server stops.
    bool endless = false;

    static FakeReply json(const QByteArray& body, int status = 200);
    static FakeReply json(const QVariantMap& object, int status = 200);
    static FakeReply bytes(const QByteArray& body, const QByteArray& contentType, int status = 200);
    // A server-sent-event stream ("text/event-stream"), one network write per chunk.
    static FakeReply stream(const QList<QByteArray>& chunks, int chunkDelayMs = 30);
    // A body that never ends: the piece again and again, as fast as the client takes it.
    static FakeReply endlessBody(const QByteArray& piece, const QByteArray& contentType);
    // Headers for a body of the given text, then the connection closes after breakAfter bytes.
    static FakeReply broken(const QByteArray& body = "{\"never\":\"finished\"}", qint64 breakAfter = 0);

    FakeReply& withDelay(int ms)
    {
        delayMs = ms;
        return *this;
    }
    FakeReply& heldUntilReleased()
    {
        held = true;
        return *this;
    }
    FakeReply& withHeader(const QByteArray& name, const QByteArray& value)
    {
        headers.append({ name, value });
        return *this;
    }
};

// One field of a multipart form the server received.
struct RecordedPart
{
    QString name;
    QString fileName;
    QString contentType;
    QByteArray content;
};

// Everything the server received for one request.
struct RecordedRequest
{
    QString method;
    QString path; // decoded, without the query
    QByteArray rawQuery; // as sent, still percent-encoded; empty when none
    bool hasQuery = false; // a "?" was sent
    QMultiMap<QString, QString> query; // decoded query items
    QMultiMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body; // empty for multipart forms: see parts
    QList<RecordedPart> parts;

    // First value of a header (any case); empty when missing.
    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
    // The body decoded as JSON (invalid QVariant when it is not JSON).
    QVariant json() const;
    // The multipart field of that name, or nullptr.
    const RecordedPart* part(const QString& name) const;
};

// An HTTP server on 127.0.0.1 at a free port, answering from a background thread with scripted
// replies and recording every request. Requests nobody scripted get 404. Each connection
// carries one request. Destroying the server stops it, interrupting delays and streams.
//
//   FakeServer server;
//   server.on("POST", "/api/user/smsLogin", FakeReply::json(R"({"result_code":1})"));
//   ... point the client at server.baseUrl() ...
//   ASSERT_TRUE(server.waitForRequests(1));
//   EXPECT_EQ(server.lastRequest().header("token"), "abc");
class FakeServer
{
public:
    // SelfSignedTls serves https with a throw-away certificate no client trusts: for checking
    // that clients refuse it.
    enum class Transport { Http, SelfSignedTls };

    explicit FakeServer(Transport transport = Transport::Http);
    ~FakeServer();
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;

    quint16 port() const;
    // "http://127.0.0.1:<port>/" (https for SelfSignedTls)
    QString baseUrl() const;
    // baseUrl() followed by the path (a leading "/" is fine).
    QString url(const QString& path) const;

    // Every request to this method ("*" for any) and path gets this reply, replacing the one
    // set before.
    void on(const QString& method, const QString& path, FakeReply reply);
    // Replies used once each, in order, before the standing reply of on().
    void queue(const QString& method, const QString& path, FakeReply reply);
    // Computes replies from the requests instead (runs on the server's thread); takes
    // precedence over on() and queue().
    void setHandler(std::function<FakeReply(const RecordedRequest&)> handler);

    QList<RecordedRequest> requests() const;
    // The requests received for `path` ("/api/..."), oldest first.
    QList<RecordedRequest> requestsTo(const QString& path) const;
    int requestCount() const;
    // The most recent request; an empty one when there is none.
    RecordedRequest lastRequest() const;
    void clearRequests();
    // Runs the Qt event loop until the server has received count requests in all.
    bool waitForRequests(int count, int timeoutMs = 5000) const;
    // Replies the server has finished writing (or stopped writing because the client went
    // away), counted since the server started. A test that asserts that nothing more arrives
    // waits for the reply to be written, then runs what the event loop has queued.
    int repliesWritten() const;
    bool waitForRepliesWritten(int count, int timeoutMs = 30000) const;

    // Bytes of endless bodies the client has taken so far.
    qint64 endlessBytesSent() const;

    // Replies marked heldUntilReleased() that wait now.
    int heldReplies() const;
    // Runs the Qt event loop until count replies wait to be released at the same time.
    bool waitForHeld(int count = 1, int timeoutMs = 30000) const;
    // Lets every reply that waits go, and every held reply of a request yet to come.
    void releaseHeld();

    // A port on 127.0.0.1 on which nothing listens (connections are refused).
    static quint16 unusedPort();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace testsupport

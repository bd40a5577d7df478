/*
 * Scripted HTTP server for tests, built on cpp-httplib and running on its own thread, plus the
 * FakeReply factories and RecordedRequest accessors. Every method and path goes to
 * Private::answer. It records the request, then picks a reply from the handler, then the queued
 * replies, then the standing replies. It waits if the reply is held or delayed, then writes the
 * body in one of four ways. All state is shared between the test thread and the server thread
 * under one mutex. One condition variable wakes pauses and holds on release or stop, which is how
 * the destructor interrupts replies still being written.
 */
#include "support/FakeServer.h"

#include "support/LoopbackHttp.h"
#include "support/QtWait.h"

#include <QJsonDocument>
#include <QTcpServer>
#include <QUrl>
#include <QUrlQuery>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <httplib.h>
#include <map>
#include <mutex>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <thread>

namespace testsupport {

// Keeps the default contentType, so the body is sent as application/json whatever it holds.
FakeReply FakeReply::json(const QByteArray& body, int status)
{
    FakeReply reply;
    reply.status = status;
    reply.body = body;
    return reply;
}

// Serialises the map as compact JSON; for example {"a":1} stays on one line.
FakeReply FakeReply::json(const QVariantMap& object, int status)
{
    return json(QJsonDocument::fromVariant(object).toJson(QJsonDocument::Compact), status);
}

FakeReply FakeReply::bytes(const QByteArray& body, const QByteArray& contentType, int status)
{
    FakeReply reply;
    reply.status = status;
    reply.body = body;
    reply.contentType = contentType;
    return reply;
}

FakeReply FakeReply::stream(const QList<QByteArray>& chunks, int chunkDelayMs)
{
    FakeReply reply;
    reply.contentType = "text/event-stream";
    reply.chunks = chunks;
    reply.chunkDelayMs = chunkDelayMs;
    return reply;
}

FakeReply FakeReply::endlessBody(const QByteArray& piece, const QByteArray& contentType)
{
    FakeReply reply;
    reply.body = piece;
    reply.contentType = contentType;
    reply.endless = true;
    return reply;
}

FakeReply FakeReply::broken(const QByteArray& body, qint64 breakAfter)
{
    FakeReply reply;
    reply.body = body;
    reply.breakAfterBytes = breakAfter;
    return reply;
}

// Lowercases the name because record() stores header names in lower case, so "Token" and "token"
// find the same entry.
QByteArray RecordedRequest::header(const QByteArray& name) const { return headers.value(name.toLower()); }

bool RecordedRequest::hasHeader(const QByteArray& name) const { return headers.contains(name.toLower()); }

// An empty or malformed body counts as a parse error, so it yields an invalid QVariant rather than
// a null document.
QVariant RecordedRequest::json() const
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return {};
    return document.toVariant();
}

// Returns a pointer into parts, which stays valid only while this request is alive and unchanged.
// With duplicate names, the first part wins.
const RecordedPart* RecordedRequest::part(const QString& name) const
{
    for (const RecordedPart& part : parts) {
        if (part.name == name)
            return &part;
    }
    return nullptr;
}

namespace {

// A fresh key and a certificate for 127.0.0.1 signed by itself.
std::unique_ptr<httplib::Server> makeTlsServer()
{
    // Builds a fresh P-256 key and a certificate valid from now for 3600 seconds. The issuer is
    // set to the subject name, which makes the certificate self-signed, and it is signed with
    // SHA-256.
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(
        name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(certificate, name);
    X509_sign(certificate, key, EVP_sha256());
    auto server = std::make_unique<httplib::SSLServer>(certificate, key);
    X509_free(certificate);
    EVP_PKEY_free(key);
    return server;
}

} // namespace

struct FakeServer::Private
{
    std::unique_ptr<httplib::Server> owned;
    // Refers into owned. owned is declared first so that it is initialised before this reference
    // binds to it.
    httplib::Server& server;
    QString scheme;
    std::thread thread;
    int port = 0;

    explicit Private(Transport transport)
        : owned(transport == Transport::SelfSignedTls ? makeTlsServer() : std::make_unique<httplib::Server>())
        , server(*owned)
        , scheme(transport == Transport::SelfSignedTls ? "https" : "http")
    {
    }

    mutable std::mutex mutex;
    // Wakes delays, streams and held replies: on stopping and on release.
    std::condition_variable wakeUp;
    // Once set by the destructor, this ends every pause, hold and endless stream.
    bool stopping = false;
    QList<RecordedRequest> requests;
    // Incremented by the server's logger each time a reply has been written or its write has
    // failed.
    int written = 0;
    int holding = 0;
    // Never reset. After releaseHeld(), held replies of later requests also go out without
    // waiting.
    bool released = false;
    // Atomic because the endless provider adds to it without taking the mutex.
    std::atomic<qint64> endlessSent { 0 };
    std::map<QString, FakeReply> standing;
    std::map<QString, std::deque<FakeReply>> queued;
    std::function<FakeReply(const RecordedRequest&)> handler;

    // For example, ("post", "/a") gives "POST /a". This matches the keys written by on() and
    // queue().
    static QString routeKey(const QString& method, const QString& path)
    {
        return method.toUpper() + ' ' + path;
    }

    // Sleeps unless the server is being stopped; false when it is.
    bool pause(int ms)
    {
        std::unique_lock lock(mutex);
        // wait_for returns the predicate's value. A normal timeout returns false, which the
        // negation turns into true. A wake-up for stopping returns true, which turns into false.
        return !wakeUp.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping; });
    }

    // Waits until the test releases held replies; false when the server is being stopped.
    bool hold()
    {
        std::unique_lock lock(mutex);
        ++holding;
        wakeUp.wait(lock, [this] { return released || stopping; });
        --holding;
        return !stopping;
    }

    static RecordedRequest record(const httplib::Request& request)
    {
        RecordedRequest recorded;
        recorded.method = QString::fromStdString(request.method);
        recorded.path = QString::fromStdString(request.path);
        // For a target of "/a?x=1%20b", rawQuery is "x=1%20b" and query maps x to "1 b". The path
        // never includes the query.
        const auto mark = request.target.find('?');
        if (mark != std::string::npos) {
            recorded.hasQuery = true;
            recorded.rawQuery = QByteArray::fromStdString(request.target.substr(mark + 1));
            const QUrlQuery query(QString::fromUtf8(recorded.rawQuery));
            for (const auto& item : query.queryItems(QUrl::FullyDecoded))
                recorded.query.insert(item.first, item.second);
        }
        for (const auto& [name, value] : request.headers)
            recorded.headers.insert(
                QByteArray::fromStdString(name).toLower(), QByteArray::fromStdString(value));
        recorded.body = QByteArray::fromStdString(request.body);
        for (const auto& [name, file] : request.files) {
            recorded.parts.append({ QString::fromStdString(file.name), QString::fromStdString(file.filename),
                QString::fromStdString(file.content_type), QByteArray::fromStdString(file.content) });
        }
        return recorded;
    }

    FakeReply choose(const RecordedRequest& request)
    {
        // The handler is copied under the lock but called without it. A handler that calls
        // requests() would otherwise deadlock on this non-recursive mutex.
        std::function<FakeReply(const RecordedRequest&)> computed;
        {
            std::lock_guard lock(mutex);
            computed = handler;
        }
        if (computed)
            return computed(request);
        std::lock_guard lock(mutex);
        // The exact method is tried before "*", and all queued replies are tried before any
        // standing reply. So a queued "* /x" beats a standing "POST /x".
        for (const QString& key : { routeKey(request.method, request.path), routeKey("*", request.path) }) {
            auto queue = queued.find(key);
            if (queue != queued.end() && !queue->second.empty()) {
                FakeReply reply = queue->second.front();
                queue->second.pop_front();
                return reply;
            }
        }
        for (const QString& key : { routeKey(request.method, request.path), routeKey("*", request.path) }) {
            auto reply = standing.find(key);
            if (reply != standing.end())
                return reply->second;
        }
        // Requests that nothing scripted get a 404 with a marker body.
        return FakeReply::json(QByteArray("{\"fake\":\"no reply scripted\"}"), 404);
    }

    void answer(const httplib::Request& request, httplib::Response& response)
    {
        // The request is recorded before any hold or delay, so waitForRequests and waitForHeld see
        // it while its reply still waits.
        const RecordedRequest recorded = record(request);
        {
            std::lock_guard lock(mutex);
            requests.append(recorded);
        }
        const FakeReply reply = choose(recorded);
        // If the server stops while the reply is held or delayed, the client gets 503 instead of
        // the scripted reply.
        if (reply.held && !hold()) {
            response.status = 503;
            return;
        }
        if (reply.delayMs > 0 && !pause(reply.delayMs)) {
            response.status = 503;
            return;
        }
        response.status = reply.status;
        for (const auto& [name, value] : reply.headers)
            response.set_header(name.toStdString(), value.toStdString());
        const std::string contentType = reply.contentType.toStdString();

        if (reply.endless) {
            // The reply is captured by value because httplib calls the provider after answer() has
            // returned. Each round checks stopping, and a failed write means the client went away.
            response.set_chunked_content_provider(contentType, [this, reply](size_t, httplib::DataSink& sink) {
                while (true) {
                    {
                        std::lock_guard lock(mutex);
                        if (stopping)
                            return false;
                    }
                    if (!sink.write(reply.body.constData(), size_t(reply.body.size())))
                        return false;
                    endlessSent += reply.body.size();
                    // A fast network's pace (a piece a millisecond), not the loopback's unbounded
                    // one, at which a loaded test machine would only measure its own queues.
                    if (!pause(1))
                        return false;
                }
            });
            return;
        }
        if (!reply.chunks.isEmpty()) {
            response.set_chunked_content_provider(
                contentType, [this, reply](size_t, httplib::DataSink& sink) {
                    qint64 sent = 0;
                    for (qsizetype i = 0; i < reply.chunks.size(); ++i) {
                        if (i > 0 && reply.chunkDelayMs > 0 && !pause(reply.chunkDelayMs))
                            return false;
                        QByteArray chunk = reply.chunks[i];
                        // breakAfterBytes counts across all chunks. For chunks "abc" and "def"
                        // with a break at 4, "abc" goes out in full, then "def" is cut to "d",
                        // written, and the connection drops.
                        if (reply.breakAfterBytes >= 0 && sent + chunk.size() > reply.breakAfterBytes) {
                            chunk.truncate(reply.breakAfterBytes - sent);
                            if (!chunk.isEmpty())
                                sink.write(chunk.constData(), size_t(chunk.size()));
                            return false;
                        }
                        if (!sink.write(chunk.constData(), size_t(chunk.size())))
                            return false;
                        sent += chunk.size();
                    }
                    // Even when the break lies past the total length, the stream ends without
                    // done(), so the client never sees it finish.
                    if (reply.breakAfterBytes >= 0)
                        return false;
                    sink.done();
                    return true;
                });
            return;
        }
        if (reply.breakAfterBytes >= 0) {
            // Announce the whole body, send part of it, then drop the connection.
            const qint64 length = std::max<qint64>(reply.body.size(), 1);
            response.set_content_provider(
                size_t(length), contentType, [reply](size_t offset, size_t, httplib::DataSink& sink) {
                    // For a 20-byte body with a break at 5, the first call writes bytes 0 to 4 and
                    // returns false, which closes the connection short of the announced length.
                    const qint64 part
                        = std::min<qint64>(reply.breakAfterBytes, reply.body.size()) - qint64(offset);
                    if (part > 0)
                        sink.write(reply.body.constData() + offset, size_t(part));
                    return false;
                });
            return;
        }
        // Sends the whole body at once, with the announced length matching what is sent.
        response.set_content(reply.body.toStdString(), contentType);
    }
};

FakeServer::FakeServer(Transport transport)
    : d(std::make_unique<Private>(transport))
{
    // Routes all six methods with the ".*" pattern, so matching by path happens in choose() rather
    // than in httplib.
    const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
        d->answer(request, response);
    };
    d->server.Get(".*", handle);
    d->server.Post(".*", handle);
    d->server.Put(".*", handle);
    d->server.Patch(".*", handle);
    d->server.Delete(".*", handle);
    d->server.Options(".*", handle);
    // The server's log entry comes after the last byte of a reply, or after a failed write.
    d->server.set_logger([this](const httplib::Request&, const httplib::Response&) {
        std::lock_guard lock(d->mutex);
        ++d->written;
    });
    // One request per connection, so stopping never waits for an idle keep-alive connection.
    d->server.set_keep_alive_max_count(1);
    d->port = listenOnLoopback(d->server, d->thread, "fake server");
}

// Sets stopping under the lock before notifying, so a waiter that checks its predicate cannot miss
// it and sleep again. Only then does the listener shut down.
FakeServer::~FakeServer()
{
    {
        std::lock_guard lock(d->mutex);
        d->stopping = true;
    }
    d->wakeUp.notify_all();
    stopListening(d->server, d->thread);
}

quint16 FakeServer::port() const { return quint16(d->port); }

QString FakeServer::baseUrl() const { return QStringLiteral("%1://127.0.0.1:%2/").arg(d->scheme).arg(d->port); }

QString FakeServer::url(const QString& path) const
{
    // For example, url("/api/x") and url("api/x") both give baseUrl() followed by "api/x", without
    // a doubled slash.
    return baseUrl() + (path.startsWith(QLatin1Char('/')) ? path.mid(1) : path);
}

void FakeServer::on(const QString& method, const QString& path, FakeReply reply)
{
    std::lock_guard lock(d->mutex);
    d->standing[Private::routeKey(method, path)] = std::move(reply);
}

void FakeServer::queue(const QString& method, const QString& path, FakeReply reply)
{
    std::lock_guard lock(d->mutex);
    d->queued[Private::routeKey(method, path)].push_back(std::move(reply));
}

void FakeServer::setHandler(std::function<FakeReply(const RecordedRequest&)> handler)
{
    std::lock_guard lock(d->mutex);
    d->handler = std::move(handler);
}

QList<RecordedRequest> FakeServer::requests() const
{
    std::lock_guard lock(d->mutex);
    // Returns a copy taken under the lock, so the caller can iterate it while the server thread
    // keeps appending.
    return d->requests;
}

QList<RecordedRequest> FakeServer::requestsTo(const QString& path) const
{
    QList<RecordedRequest> found;
    // Filters a snapshot from requests(), so the filtering runs without holding the lock.
    for (const RecordedRequest& request : requests())
        if (request.path == path)
            found << request;
    return found;
}

int FakeServer::requestCount() const
{
    std::lock_guard lock(d->mutex);
    return int(d->requests.size());
}

RecordedRequest FakeServer::lastRequest() const
{
    std::lock_guard lock(d->mutex);
    // Returns a default-built request with an empty method and path when nothing has arrived.
    return d->requests.isEmpty() ? RecordedRequest {} : d->requests.last();
}

void FakeServer::clearRequests()
{
    std::lock_guard lock(d->mutex);
    d->requests.clear();
}

bool FakeServer::waitForRequests(int count, int timeoutMs) const
{
    // Polls the count through waitUntil until it reaches the target or the timeout passes.
    // Requests cleared by clearRequests() no longer count.
    return waitUntil([this, count] { return requestCount() >= count; }, timeoutMs);
}

int FakeServer::repliesWritten() const
{
    std::lock_guard lock(d->mutex);
    return d->written;
}

bool FakeServer::waitForRepliesWritten(int count, int timeoutMs) const
{
    return waitUntil([this, count] { return repliesWritten() >= count; }, timeoutMs);
}

qint64 FakeServer::endlessBytesSent() const { return d->endlessSent.load(); }

int FakeServer::heldReplies() const
{
    std::lock_guard lock(d->mutex);
    return d->holding;
}

bool FakeServer::waitForHeld(int count, int timeoutMs) const
{
    return waitUntil([this, count] { return heldReplies() >= count; }, timeoutMs);
}

void FakeServer::releaseHeld()
{
    {
        std::lock_guard lock(d->mutex);
        // Releases every held reply, including those of requests not yet received, because
        // released is never cleared.
        d->released = true;
    }
    d->wakeUp.notify_all();
}

quint16 FakeServer::unusedPort()
{
    // Bind a free port, then let it go: nothing listens there afterwards.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    // Once the probe is closed the port has no listener, so connecting to it is refused.
    probe.close();
    return port;
}

} // namespace testsupport

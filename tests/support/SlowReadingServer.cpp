#include "support/SlowReadingServer.h"

#include "support/LoopbackHttp.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sys/socket.h>
#include <thread>

namespace testsupport {

struct SlowReadingServer::Private
{
    httplib::Server server;
    std::thread thread;
    int port = 0;
    qint64 chunkBytes;
    int pauseMs;
    std::string reply;
    std::atomic<qint64> read { 0 };
    std::atomic<int> whole { 0 };
    std::mutex mutex;
    std::condition_variable wakeUp;
    bool stopping = false;

    // Sleeps unless the server is being stopped; false when it is.
    bool pause()
    {
        std::unique_lock lock(mutex);
        return !wakeUp.wait_for(lock, std::chrono::milliseconds(pauseMs), [this] { return stopping; });
    }

    void answer(const httplib::Request&, httplib::Response& response, const httplib::ContentReader& content)
    {
        // httplib hands the body over in pieces as it reads them off the socket; pausing after
        // each keeps the reading at the set pace.
        qint64 sinceLastPause = 0;
        const bool ok = content([this, &sinceLastPause](const char*, size_t length) {
            read += qint64(length);
            sinceLastPause += qint64(length);
            if (sinceLastPause < chunkBytes)
                return true;
            sinceLastPause = 0;
            return pause();
        });
        if (!ok) {
            response.status = 503;
            return;
        }
        ++whole;
        response.set_content(reply, "application/json");
    }
};

SlowReadingServer::SlowReadingServer(qint64 chunkBytes, int pauseMs, QByteArray reply)
    : d(std::make_unique<Private>())
{
    d->chunkBytes = chunkBytes;
    d->pauseMs = pauseMs;
    d->reply = reply.toStdString();
    // Accepted sockets take the listening socket's buffer size: a small one keeps what the
    // system holds for the reader far below the bodies the tests send.
    d->server.set_socket_options([](socket_t sock) {
        httplib::default_socket_options(sock);
        const int size = 16 * 1024;
        setsockopt(sock, SOL_SOCKET, SO_RCVBUF, &size, sizeof(size));
    });
    const auto handle = [this](const httplib::Request& request, httplib::Response& response,
                            const httplib::ContentReader& content) { d->answer(request, response, content); };
    d->server.Post(".*", handle);
    d->server.Put(".*", handle);
    d->server.set_keep_alive_max_count(1);
    d->server.set_read_timeout(std::chrono::seconds(60));
    d->port = listenOnLoopback(d->server, d->thread, "slow reading server");
}

SlowReadingServer::~SlowReadingServer()
{
    {
        std::lock_guard lock(d->mutex);
        d->stopping = true;
    }
    d->wakeUp.notify_all();
    stopListening(d->server, d->thread);
}

QString SlowReadingServer::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(d->port); }

qint64 SlowReadingServer::bytesRead() const { return d->read.load(); }

int SlowReadingServer::bodiesRead() const { return d->whole.load(); }

} // namespace testsupport

#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

namespace testsupport {

// An HTTP server on 127.0.0.1 that takes a request's body at a set pace, as a server behind a
// slow link does: chunkBytes, then a pause, until the body is in; then it answers with the JSON
// reply. Its sockets have small receive buffers, so the sender sees the pace and cannot hand
// the whole body to the system at once. Every method and path gets the same answer.
class SlowReadingServer
{
public:
    SlowReadingServer(qint64 chunkBytes, int pauseMs, QByteArray reply);
    ~SlowReadingServer();
    SlowReadingServer(const SlowReadingServer&) = delete;
    SlowReadingServer& operator=(const SlowReadingServer&) = delete;

    // "http://127.0.0.1:<port>/"
    QString baseUrl() const;
    // Bytes of bodies read so far, and how many bodies were read whole.
    qint64 bytesRead() const;
    int bodiesRead() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace testsupport

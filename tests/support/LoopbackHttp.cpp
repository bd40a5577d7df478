/*
 * Starts and stops cpp-httplib servers on loopback for the test fakes, binding first so the port
 * is known before the loop thread starts.
 */
#include "support/LoopbackHttp.h"

#include <QtGlobal>
#include <chrono>

namespace testsupport {

int listenOnLoopback(httplib::Server& server, std::thread& thread, const char* who)
{
    const int port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0)
        qFatal("%s: cannot bind 127.0.0.1", who);
    thread = std::thread([&server] { server.listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Spins until the loop reports running; the 30-second deadline turns a loop that never starts
    // into a fatal error rather than a hang.
    while (!server.is_running()) {
        if (std::chrono::steady_clock::now() > deadline)
            qFatal("%s: the server loop did not start", who);
        std::this_thread::yield();
    }
    return port;
}

void stopListening(httplib::Server& server, std::thread& thread)
{
    server.stop();
    if (thread.joinable())
        thread.join();
}

} // namespace testsupport

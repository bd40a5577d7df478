#pragma once

#include "common/net/DioManager.h"
#include "support/FakeServer.h"
#include "support/QtWait.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace testsupport {

// Runs the program until its network layer is idle: what is queued has run, every request it
// made has ended (finished or aborted, its reply dropped) and what those ends queued has run.
// A request that nothing ends (a reply the server still holds) makes it fail.
inline bool waitForNetworkIdle(int timeoutMs = 30000)
{
    QNetworkAccessManager* manager = DioManager::getInstance()->networkAccessManager();
    return waitForQueued(timeoutMs)
        && waitUntil([manager] { return manager->findChildren<QNetworkReply*>().isEmpty(); }, timeoutMs)
        && waitForQueued(timeoutMs);
}

// Lets the replies the server holds go and runs the program until it has all played out: the
// server has written a reply to every request it received and the network layer is idle,
// including requests that the replies caused. After it nothing more comes from the server: the
// way to show that a cancelled request or a caller that is gone hears nothing.
inline bool releaseAndSettle(FakeServer& server, int timeoutMs = 30000)
{
    server.releaseHeld();
    for (;;) {
        const int received = server.requestCount();
        if (!server.waitForRepliesWritten(received, timeoutMs) || !waitForNetworkIdle(timeoutMs))
            return false;
        if (server.requestCount() == received)
            return true;
    }
}

} // namespace testsupport

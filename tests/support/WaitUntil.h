#pragma once

#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace testenv {

// Runs the event loop until the condition holds or the time is up; true when it holds.
// Unlike QTest::qWaitFor it never sleeps between checks: web views make many short trips
// through the UI thread, and each sleep would delay them.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 15000)
{
    if (condition())
        return true;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    poll.start();
    loop.exec();
    return condition();
}

// Runs the event loop for the given time.
inline void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace testenv

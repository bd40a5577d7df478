#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>

namespace testsupport {

// Runs the Qt event loop until the condition holds or the time is up; returns the condition.
// The time only bounds a failing wait: a machine under heavy parallel load may take long.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 30000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
    return true;
}

// Runs the event loop until everything queued so far to run with no delay (zero timers, queued
// calls, posted events) has run.
inline bool waitForQueued(int timeoutMs = 30000)
{
    auto reached = std::make_shared<bool>(false);
    QTimer::singleShot(0, [reached] { *reached = true; });
    return waitUntil([reached] { return *reached; }, timeoutMs);
}

// Runs the event loop until every timer due within intervalMs from now has fired, with what it
// called: a precise sentinel timer due later fires only after them (a coarse timer fires at most
// 5 % of its interval late). For showing that a delayed action started earlier did not happen.
inline bool waitPastTimers(int intervalMs, int timeoutMs = 30000)
{
    auto fired = std::make_shared<bool>(false);
    QTimer::singleShot(intervalMs + intervalMs / 20 + 1, Qt::PreciseTimer, [fired] { *fired = true; });
    return waitUntil([fired] { return *fired; }, timeoutMs) && waitForQueued(timeoutMs);
}

} // namespace testsupport

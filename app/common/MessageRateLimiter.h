#pragma once

#include <QtGlobal>

// A token bucket over a monotonic clock in milliseconds: bursts of up to `burst` messages, then
// `perSecond` a second. The caller learns when a flood starts (the first refusal after
// kQuietMs without any), so that it is logged once and not once per message.
class MessageRateLimiter
{
public:
    enum class Verdict { Accept, RefuseFirst, Refuse };
    static constexpr qint64 kQuietMs = 10000;

    MessageRateLimiter(int burst, int perSecond);

    Verdict take(qint64 nowMs);
    qint64 refusedCount() const { return m_refused; }

private:
    // In thousandths of a message, so that refills add up exactly.
    qint64 m_milliTokens;
    int m_burst;
    int m_perSecond;
    qint64 m_lastMs = -1;
    qint64 m_refused = 0;
    qint64 m_lastRefusalMs = -1;
};

/*
 * Implements the token bucket, which starts full with burst messages.
 */
#include "common/MessageRateLimiter.h"

#include <algorithm>

MessageRateLimiter::MessageRateLimiter(int burst, int perSecond)
    : m_milliTokens(qint64(burst) * 1000)
    , m_burst(burst)
    , m_perSecond(perSecond)
{
}

MessageRateLimiter::Verdict MessageRateLimiter::take(qint64 nowMs)
{
    // Adds perSecond thousandths for each elapsed millisecond, capped at burst. At 5 a second, 200
    // ms adds 1000, which is one message. A clock that has not advanced adds nothing and keeps the
    // last time.
    if (m_lastMs >= 0 && nowMs > m_lastMs)
        m_milliTokens = std::min<qint64>(qint64(m_burst) * 1000, m_milliTokens + (nowMs - m_lastMs) * m_perSecond);
    if (m_lastMs < 0 || nowMs > m_lastMs)
        m_lastMs = nowMs;
    if (m_milliTokens >= 1000) {
        m_milliTokens -= 1000;
        return Verdict::Accept;
    }
    ++m_refused;
    // A refusal starts a new flood when there was none before, or when the last one was at least
    // kQuietMs ago.
    const bool newFlood = m_lastRefusalMs < 0 || m_lastMs - m_lastRefusalMs >= kQuietMs;
    m_lastRefusalMs = m_lastMs;
    return newFlood ? Verdict::RefuseFirst : Verdict::Refuse;
}

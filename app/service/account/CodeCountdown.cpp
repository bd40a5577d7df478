/*
 * Counts the wait before a code can be resent down by one per timer tick, emitting ticked at each
 * step.
 */
#include "service/account/CodeCountdown.h"

#include "common/Log.h"

namespace {
int s_tickMs = 1000;
}

void CodeCountdown::setTickMsForTesting(int ms)
{
    s_tickMs = ms;
}

CodeCountdown::CodeCountdown(QObject* parent)
    : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &CodeCountdown::tick);
}

QString CodeCountdown::buttonText(const QString& idleText) const
{
    return m_left == kSeconds ? idleText : QStringLiteral("%1S").arg(m_left);
}

void CodeCountdown::start()
{
    if (!m_timer.isActive())
        m_timer.start(s_tickMs);
}

void CodeCountdown::tick()
{
    applog::i(QStringLiteral("codeTime:%1").arg(m_left));
    // The 60th tick reaches 0, resets the count to kSeconds and stops the timer; ticked still
    // fires, so views redraw the idle text.
    if (--m_left <= 0) {
        m_left = kSeconds;
        m_timer.stop();
    }
    emit ticked();
}

/*
 * Answers every request for the current time from one replaceable clock: setClock stores a
 * function in a function-local static, and each reader goes through nowMilliseconds, so seconds,
 * local midnight and formatted times all follow the override.
 */
#include "common/TimeUtil.h"

#include <QDateTime>
#include <QLocale>

namespace {
std::function<qint64()>& clockOverride()
{
    static std::function<qint64()> clock;
    return clock;
}
}

qint64 TimeUtil::nowMilliseconds()
{
    // An empty std::function tests false, so clearing the override falls back to the system clock.
    if (auto& clock = clockOverride())
        return clock();
    return QDateTime::currentMSecsSinceEpoch();
}

qint64 TimeUtil::nowSecond() { return nowMilliseconds() / 1000; }

qint64 TimeUtil::todayMilliseconds()
{
    const QDate today = QDateTime::fromMSecsSinceEpoch(nowMilliseconds()).date();
    return QDateTime(today, QTime(0, 0)).toMSecsSinceEpoch();
}

qint64 TimeUtil::todaySecond() { return todayMilliseconds() / 1000; }

QString TimeUtil::format(const QString& pattern, std::optional<qint64> time)
{
    qint64 value = time.value_or(nowMilliseconds());
    if (value < 100000000000LL)
        value *= 1000;
    return QLocale::c().toString(QDateTime::fromMSecsSinceEpoch(value), pattern);
}

void TimeUtil::setClock(std::function<qint64()> clock) { clockOverride() = std::move(clock); }

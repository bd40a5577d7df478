#pragma once

#include <QString>
#include <functional>
#include <optional>

// The program's one clock. Tests replace it with setClock; everything that asks for "now"
// goes through here so that day boundaries can be tested.
class TimeUtil
{
public:
    static qint64 nowMilliseconds();
    static qint64 nowSecond();
    // Epoch milliseconds of today's local midnight.
    static qint64 todayMilliseconds();
    static qint64 todaySecond();
    // Formats a local date-time; values below 100,000,000,000 are read as epoch seconds.
    static QString format(const QString& pattern, std::optional<qint64> time = std::nullopt);

    // Replaces the clock (epoch milliseconds); an empty function restores the system clock.
    static void setClock(std::function<qint64()> clock);
};

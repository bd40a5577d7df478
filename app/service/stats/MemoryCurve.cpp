#include "service/stats/MemoryCurve.h"

#include "common/Preferences.h"
#include "service/study/MasteryLog.h"

#include <cmath>
#include <nlohmann/json.hpp>

std::optional<QList<MemoryCurve::Entry>> MemoryCurve::parse(const QString& logText)
{
    QList<Entry> entries;
    if (logText.isEmpty())
        return entries;
    const auto log = nlohmann::ordered_json::parse(logText.toStdString(), nullptr, false);
    if (!log.is_object())
        return std::nullopt;
    for (const auto& [date, value] : log.items()) {
        Entry entry;
        entry.date = QString::fromStdString(date);
        if (value.is_object()) {
            const auto number = [&value](const char* name) -> qint64 {
                const auto found = value.find(name);
                return found != value.end() && found->is_number() ? found->get<qint64>() : 0;
            };
            entry.totalCount = number("totalCount");
            entry.graspCount = number("graspCount");
        }
        entries.append(entry);
    }
    return entries;
}

std::optional<QString> MemoryCurve::withToday(
    const QString& logText, const QString& dateKey, qint64 totalCount, qint64 graspCount)
{
    if (!parse(logText))
        return std::nullopt;
    return MasteryLog::withEntry(logText, dateKey, totalCount, graspCount);
}

std::optional<QList<MemoryCurve::Entry>> MemoryCurve::updateStoredLog(
    Preferences& preferences, const QString& dateKey, qint64 totalCount, qint64 graspCount)
{
    const QString stored = preferences.getString(MasteryLog::kPreferenceKey).value_or(QString());
    const std::optional<QString> next = withToday(stored, dateKey, totalCount, graspCount);
    if (!next)
        return std::nullopt;
    if (*next != stored)
        preferences.setString(MasteryLog::kPreferenceKey, *next);
    return parse(*next);
}

QList<int> MemoryCurve::sampleIndices(int count)
{
    QList<int> indices;
    if (count < 15) {
        for (int i = 0; i < count; ++i)
            indices.append(i);
        return indices;
    }
    for (int i = 0; i < 15; ++i)
        indices.append(int(std::round(i * (count - 1) / 14.0)));
    return indices;
}

QList<QPointF> MemoryCurve::userPoints(const QList<Entry>& log)
{
    QList<QPointF> points;
    const QList<int> indices = sampleIndices(int(log.size()));
    for (int i = 0; i < indices.size(); ++i) {
        const Entry& entry = log[indices[i]];
        const double share = entry.totalCount == 0 ? 0.0 : double(entry.graspCount) / double(entry.totalCount);
        points.append(QPointF(i, share * 10.0));
    }
    return points;
}

QList<QPointF> MemoryCurve::standardCurve()
{
    return { { 1, 10 }, { 2, 5.8 }, { 3, 4.4 }, { 4, 3.6 }, { 5, 3.2 }, { 6, 2.8 }, { 7, 2.5 }, { 8, 2.2 },
        { 9, 2.0 }, { 10, 1.8 }, { 12, 1.7 }, { 13, 1.7 } };
}

#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <optional>

class Preferences;

// The memory curve: the daily mastery log ("studyGraspLog") drawn as the share of mastered cards
// per day, beside a fixed standard forgetting curve.
class MemoryCurve {
public:
    struct Entry {
        QString date;
        qint64 totalCount = 0;
        qint64 graspCount = 0;
        bool operator==(const Entry&) const = default;
    };

    // The log's days in the order they were first written. No text is an empty log; text that
    // is not a JSON object of entries is nothing, so that it is neither drawn nor written over.
    static std::optional<QList<Entry>> parse(const QString& logText);
    // The log with today's entry set (in its first place when it exists), or nothing when the
    // stored text is not a log.
    static std::optional<QString> withToday(const QString& logText, const QString& dateKey, qint64 totalCount,
        qint64 graspCount);

    // What the memory-curve tab does each time it is shown: today's entry of the stored log
    // gets the current counts and the log is written back. Returns the log to draw, or nothing
    // (and writes nothing) when the stored text is not a log.
    static std::optional<QList<Entry>> updateStoredLog(
        Preferences& preferences, const QString& dateKey, qint64 totalCount, qint64 graspCount);

    // The log positions drawn: all of them up to 14 days, else 15 spread from the first day to
    // the last (halves rounded up).
    static QList<int> sampleIndices(int count);
    // The user's points: x the sample's position, y the mastered share × 10. A day with no cards
    // is drawn at 0.
    static QList<QPointF> userPoints(const QList<Entry>& log);
    static QList<QPointF> standardCurve();
};

#pragma once

#include <QDate>
#include <QHash>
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
    // Whether the log has days enough to draw a line (two).
    static bool isEnoughToDraw(const QList<Entry>& log) { return log.size() >= 2; }

    // The days of the review log as log entries, for the days the stored log never had (a
    // collection studied elsewhere, or before the log was kept). Reviews are added in id order,
    // only those of cards the collection still has; each day with reviews gets an entry: the
    // cards whose latest review by the day's end set an interval of 10 days or more (mastered),
    // out of the cards made by then (card ids are their creation times), never fewer than the
    // cards reviewed by then.
    class ReviewHistory {
    public:
        // `cardIds`: every card of the collection.
        explicit ReviewHistory(QList<qint64> cardIds);
        void add(qint64 reviewId, qint64 cardId, qint64 interval);
        QList<Entry> finish();

    private:
        void closeDay();

        QList<qint64> m_cardIds; // ascending
        QHash<qint64, bool> m_mastered; // reviewed cards: mastered after their latest review
        qint64 m_masteredCount = 0;
        QList<Entry> m_entries;
        QDate m_day;
        qint64 m_dayFrom = 0, m_dayEnd = 0;
    };

    // The stored log with the review-log days it lacks, in date order; a stored day keeps its
    // stored counts.
    static QList<Entry> withReviewDays(const QList<Entry>& stored, const QList<Entry>& reviewDays);
};

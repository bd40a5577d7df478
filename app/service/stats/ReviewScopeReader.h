#pragma once

#include "service/collection/ReaderJob.h"

#include "service/stats/MemoryCurve.h"
#include "service/stats/ReviewDays.h"
#include "service/stats/StatsOverview.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

struct sqlite3;

// The figures of one deck scope, read in one pass over its review-log rows.
struct ReviewScope {
    ReviewLogFigures log;
    qint64 mastered = 0;        // mastered cards of the scope's decks
    qint64 collectionCards = 0; // every card of the collection
};

// What the memory-curve tab reads of the collection: the counts of today's log entry, the cards
// of the review log and the log's days as mastery entries.
struct MemoryCurveFigures {
    qint64 totalCards = 0;
    qint64 masteredCards = 0; // type 2 with an interval of 10 days or more
    qint64 reviewedCards = 0; // distinct cards with review-log rows
    QList<MemoryCurve::Entry> reviewDays;
};

// Reads the review log for the statistics. No deck ids: every row of the log. With the ids of a
// deck and its sub-decks: every row of the cards now in those decks, however many there are.
// Rows are read in id order, which is the order the days and buckets keep.
class ReviewScopeReader {
public:
    static std::optional<ReviewScope> read(sqlite3* handle, const std::optional<QList<qint64>>& deckIds);
    static std::optional<MasterySplit> readMastery(sqlite3* handle);
    // Distinct cards that have review-log rows.
    static std::optional<qint64> reviewedCards(sqlite3* handle);
    static std::optional<MemoryCurveFigures> readMemoryCurve(sqlite3* handle);
    // Logs why the last read on the connection failed.
    static void logFailure(sqlite3* handle);

    // Runs `work` on a worker thread with its own read-only connection to the collection file;
    // `done` runs on the context's thread (nothing when the file or the work failed, the reason
    // logged), and not at all when the context is gone.
    template <typename T>
    static void inBackground(const QString& databasePath, QObject* context,
        std::function<std::optional<T>(sqlite3*)> work, std::function<void(std::optional<T>)> done)
    {
        runReaderJob<std::optional<T>>(
            databasePath, context,
            [work = std::move(work)](DbService& db) {
                std::optional<T> figures = work(db.handle());
                if (!figures)
                    logFailure(db.handle());
                return figures;
            },
            [done = std::move(done)](std::optional<std::optional<T>> result) {
                if (done)
                    done(result ? std::move(*result) : std::nullopt);
            });
    }
};

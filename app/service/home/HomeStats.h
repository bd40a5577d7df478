#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class DbService;
class QObject;
struct sqlite3;

// What the home screen reads from the review log: the cards ever reviewed, the days of study
// and the study streak.
class HomeStats {
public:
    // Distinct cards in the review log.
    static qint64 learnedCardTotal(DbService& db);
    // The local calendar days on which reviews were logged, most recent first. An id below
    // 10^11 is read as epoch seconds, a larger one as milliseconds.
    static QList<QDate> studyDates(DbService& db);
    // Consecutive calendar days with reviews that end today or yesterday; dates are given most
    // recent first and without repeats. Days are counted on the calendar, so a new year or a
    // 23-hour day of a daylight-saving change does not break the run.
    static int streak(const QList<QDate>& dates, const QDate& today);
    // The streak from the review log; the home screen keeps the last one it showed.
    static int conStudyDays(DbService& db);

    struct Figures {
        qint64 learnedCards = 0;
        QList<QDate> studyDates;
    };
    // Throws DbError when the log cannot be read (as do the functions above).
    static Figures read(sqlite3* handle);
    // Reads the figures on a worker thread through its own read-only connection to the file (a
    // large review log takes a while); done runs on the context's thread, with nothing when the
    // file or the log could not be read (the reason logged), and not at all when the context is
    // gone.
    static void readInBackground(
        const QString& databasePath, QObject* context, std::function<void(const std::optional<Figures>&)> done);
};

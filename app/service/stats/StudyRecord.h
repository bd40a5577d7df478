#pragma once

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>
#include <optional>

class DbService;

// The study record over the whole collection, whatever the statistics filters say: the heat
// value of every day with reviews and the cards reviewed on one day. The reads take a while on
// a large log: the page runs them on a worker with a connection of its own.
class StudyRecord {
public:
    struct Figures {
        // Every local day with reviews: 20 for its first review and one more for each further
        // one (the values the year heat map colours).
        QMap<QDate, qint64> heatValues;
        // The card rows of `day`'s reviews, as dayCards gives them; nothing when not one of them
        // could be read (the reason logged): the day is then not shown as a day without cards.
        std::optional<QList<QVariantMap>> dayCards;
    };

    // The heat values and the cards of `day` from one pass over the review log, built from
    // scratch on every call. Throws DbError when the log cannot be read; the heat values of a log
    // read stand when the day's cards cannot be.
    static Figures read(DbService& db, const QDate& day);
    // The card row of every review on the day, in the log's order: a card reviewed three times
    // gives three rows; a review whose card is gone gives none. Reads only the day's rows. Throws
    // DbError as `read` does.
    static QList<QVariantMap> dayCards(DbService& db, const QDate& day);

    // A day as its key "yyyy-MM-dd", and back (an invalid date for any other text).
    static QString dayKey(const QDate& day);
    static QDate dayOfKey(const QString& key);
};

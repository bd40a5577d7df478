#pragma once

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>

class DbService;

// The study record over the whole collection, whatever the statistics filters say: the heat
// value of every day with reviews and the cards reviewed on one day.
class StudyRecord {
public:
    // Every local day with reviews: 20 for its first review and one more for each further one
    // (the values the year heat map colours). Built from scratch on every call.
    static QMap<QDate, qint64> heatValues(DbService& db);
    // The card row of every review on the day, in the log's order: a card reviewed three times
    // gives three rows; a review whose card is gone gives none.
    static QList<QVariantMap> dayCards(DbService& db, const QDate& day);

    // A day as its key "yyyy-MM-dd", and back (an invalid date for any other text).
    static QString dayKey(const QDate& day);
    static QDate dayOfKey(const QString& key);
};

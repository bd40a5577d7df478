#pragma once

#include "service/stats/CardIdSet.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <array>
#include <vector>

// What one local calendar day of the review log holds, as the statistics use it.
struct ReviewDay {
    QDate date;
    int reviews = 0;                 // every row of the day, whatever its ease
    std::array<qint64, 4> byEase {}; // rows answered with ease 1 to 4
    int newCards = 0;                // cards whose first row in the scope is on this day
    qint64 studyMs = 0;              // estimated study time, see ReviewDays::studyMsOf
    // Position of the day's first row, of its first row with ease 1 to 4 and of its first new
    // card among the rows read; -1 when it has none. The tabs order their days by these.
    qint64 firstRow = -1;
    qint64 firstEaseRow = -1;
    qint64 firstNewCardRow = -1;
};

// The review log of a scope, summed per local day in one pass over its rows.
struct ReviewLogFigures {
    QList<ReviewDay> days; // in order of their first row
    qint64 rows = 0;
    qint64 distinctCards = 0;
};

// Sums review-log rows, given in the order of the scope, into days. The calendar day of a row is
// its local date, so a 23- or 25-hour day of a daylight-saving change is still one day.
class ReviewDays {
public:
    // A row id is an epoch time; one below 10^11 is in seconds, a larger one in milliseconds.
    static qint64 millisecondsOf(qint64 id) { return id < 100000000000LL ? id * 1000 : id; }
    static QDate dayOf(qint64 id);
    // The estimated time of one day's reviews: with more than two, the sum of the gaps between
    // neighbouring times, leaving out gaps above 30 minutes (a pause); with one or two, a minute.
    // Sorts the times.
    static qint64 studyMsOf(std::vector<qint64>& times);

    void add(qint64 id, qint64 cardId, int ease);
    ReviewLogFigures finish();

private:
    int dayIndexOf(qint64 milliseconds);

    ReviewLogFigures m_figures;
    std::vector<std::vector<qint64>> m_times;
    QHash<qint64, int> m_dayByJulian;
    CardIdSet m_seenCards;
    // The local day found last and where it begins and ends, so that rows in time order work
    // out a date only when they cross into another day.
    qint64 m_dayFrom = 0, m_dayEnd = 0;
    int m_lastDay = -1;
};

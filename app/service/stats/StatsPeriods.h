#pragma once

#include "service/stats/ReviewDays.h"

#include <QList>
#include <QString>
#include <array>

// The review-log tabs' buckets: days summed into weeks, months or years.
class StatsPeriods {
public:
    enum Period { Day = 0, Week = 1, Month = 2, Year = 3 };
    enum class Tab { Behaviour, Count, Time };

    struct Bucket {
        QString label;
        std::array<qint64, 4> values {}; // behaviour: eases 1 to 4; count and time: [0] only
    };

    // The label of the bucket a day falls in: the date "yyyy-MM-dd" for days; for weeks the ISO
    // week with its own year (the last days of December can be week 1 of the next year); months
    // and years carry the year too, so the same week or month of two years never merges.
    static QString label(const QDate& day, int period);

    // The tab's buckets in the order of their first day. Behaviour holds the days with a row of
    // ease 1 to 4, count the days on which a card was first reviewed, time every day (its counter
    // in whole minutes).
    static QList<Bucket> buckets(const ReviewLogFigures& log, Tab tab, int period);

    // The label shown under a bar: a day key without its year ("03-05"), other labels whole.
    static QString axisLabel(const QString& label);

    // The two summary lines' values of a tab: the total and the average per bucket.
    struct Summary {
        QString total;
        QString average;
    };
    static Summary summary(const ReviewLogFigures& log, Tab tab, int bucketCount);
    // Whole seconds of study of the scope, each day's time cut to seconds first.
    static qint64 studySeconds(const ReviewLogFigures& log);
};

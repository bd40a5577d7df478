#pragma once

#include "service/stats/ReviewDays.h"

#include <QMap>
#include <QString>

// The overview tab's figures of a scope and the mastery tab's split of the collection.
struct StatsOverview {
    qint64 scopeRows = 0;
    qint64 studyDays = 0;
    qint64 distinctCards = 0;
    qint64 estimatedMinutes = 0; // distinct cards × 0.6
    qint64 studySeconds = 0;     // each day's study time in whole seconds, summed
    qint64 studyMinutes = 0;     // that sum in whole minutes, rounded: the time tab's total
    qint64 mastered = 0;         // mastered cards of the scope's decks
    qint64 collectionCards = 0;  // every card of the collection
    QMap<QDate, qint64> reviewsPerDay;

    static StatsOverview from(const ReviewLogFigures& log, qint64 mastered, qint64 collectionCards);

    // The averages as shown; a zero divisor shows "0".
    QString reviewsPerDayText() const;     // one decimal
    QString masteredShareText() const;     // mastered ÷ collection × 100, truncated
    QString cardsPerDayText() const;       // truncated
    QString minutesPerDayText() const;     // two decimals, of the seconds as the time tab divides them
    QString minutesPerCardText() const;    // two decimals, likewise

    // The heat value of a day: 19 + its reviews (none: 0), and the colour ("#RRGGBB") of the
    // highest threshold it reaches; empty below the first (a day without reviews).
    qint64 heatValue(const QDate& day) const;
    static QString heatColour(qint64 heatValue);
};

// The mastery tab: new, learning and mastered cards of the whole collection.
struct MasterySplit {
    qint64 total = 0;
    qint64 fresh = 0;
    qint64 learning = 0;
    qint64 mastered = 0;

    // mastered ÷ total rounded to two decimals, as a percentage with one decimal ("29.0%");
    // "0" for an empty collection.
    QString shareText() const;
};

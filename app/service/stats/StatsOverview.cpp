/*
 * Turns a scope's ReviewLogFigures into the overview's figures and formats their averages, the
 * heat-map values and the mastery share; every text shows "0" for a zero divisor.
 */
#include "service/stats/StatsOverview.h"

#include "service/stats/StatsPeriods.h"

#include <cmath>

StatsOverview StatsOverview::from(const ReviewLogFigures& log, qint64 mastered, qint64 collectionCards)
{
    StatsOverview o;
    o.scopeRows = log.rows;
    o.studyDays = log.days.size();
    o.distinctCards = log.distinctCards;
    // Truncated: 7 cards give 4.2, so 4 minutes.
    o.estimatedMinutes = qint64(double(log.distinctCards) * 0.6);
    // One rule for every study-time figure: the time tab's seconds, so that the overview's
    // minutes and averages are the time tab's, not a sum of rounded days.
    o.studySeconds = StatsPeriods::studySeconds(log);
    // Adding 30 rounds half up: 89 s give 1 minute, 90 s give 2.
    o.studyMinutes = (o.studySeconds + 30) / 60; // rounded, as the time tab's one decimal is
    for (const ReviewDay& day : log.days)
        o.reviewsPerDay.insert(day.date, day.reviews);
    o.mastered = mastered;
    o.collectionCards = collectionCards;
    return o;
}

QString StatsOverview::reviewsPerDayText() const
{
    return studyDays == 0 ? QStringLiteral("0") : QString::number(double(scopeRows) / double(studyDays), 'f', 1);
}

QString StatsOverview::masteredShareText() const
{
    // Integer division truncates: 1 of 3 cards shows 33.
    return collectionCards == 0 ? QStringLiteral("0") : QString::number(mastered * 100 / collectionCards);
}

QString StatsOverview::cardsPerDayText() const
{
    return studyDays == 0 ? QStringLiteral("0") : QString::number(distinctCards / studyDays);
}

QString StatsOverview::minutesPerDayText() const
{
    return studyDays == 0 ? QStringLiteral("0") : QString::number(studySeconds / 60.0 / double(studyDays), 'f', 2);
}

QString StatsOverview::minutesPerCardText() const
{
    return distinctCards == 0 ? QStringLiteral("0")
                              : QString::number(studySeconds / 60.0 / double(distinctCards), 'f', 2);
}

qint64 StatsOverview::heatValue(const QDate& day) const
{
    // A date without reviews reads as 0 from the map.
    const qint64 reviews = reviewsPerDay.value(day);
    // Starting at 19 puts a single review at 20, so every day with reviews reaches the lowest
    // colour.
    return reviews == 0 ? 0 : 19 + reviews;
}

QString StatsOverview::heatColour(qint64 heatValue)
{
    // The thresholds are tested from the highest down, so the first match wins.
    if (heatValue >= 80)
        return QStringLiteral("#16D332");
    if (heatValue >= 60)
        return QStringLiteral("#3CEC57");
    if (heatValue >= 40)
        return QStringLiteral("#6FFF85");
    if (heatValue >= 20)
        return QStringLiteral("#D9D9D9");
    return QString();
}

QString MasterySplit::shareText() const
{
    if (total == 0)
        return QStringLiteral("0");
    // Rounds to a whole percent shown with one decimal: 2 of 7 is 28.57, rounded to 29 and shown
    // as "29.0%".
    const double percent = std::round(double(mastered) * 100.0 / double(total));
    return QString::number(percent, 'f', 1) + QLatin1Char('%');
}

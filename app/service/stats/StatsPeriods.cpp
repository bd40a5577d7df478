/*
 * Groups a review log's per-day figures into labelled buckets for the statistics tabs, and works
 * out each tab's total and its average per bucket. buckets picks each day's ordering row for the
 * tab and drops days without one. It then sorts the days by that row and merges days that share a
 * label from label(), so the bucket order follows each bucket's earliest day. summary takes its
 * bucket count from the caller.
 */
#include "service/stats/StatsPeriods.h"

#include <QHash>
#include <algorithm>

QString StatsPeriods::label(const QDate& day, int period)
{
    switch (period) {
    case Week: {
        // weekNumber writes the ISO week-year here, which can differ from day.year() for days at
        // the edge of a year.
        int weekYear = 0;
        const int week = day.weekNumber(&weekYear);
        return QStringLiteral("%1年第%2周").arg(weekYear).arg(week);
    }
    case Month:
        return QStringLiteral("%1年%2月").arg(day.year()).arg(day.month());
    case Year:
        return QStringLiteral("%1年").arg(day.year());
    // Day, and any period number outside the enum, falls back to the full date key.
    default:
        return day.toString(QStringLiteral("yyyy-MM-dd"));
    }
}

QList<StatsPeriods::Bucket> StatsPeriods::buckets(const ReviewLogFigures& log, Tab tab, int period)
{
    struct Entry {
        qint64 order;
        const ReviewDay* day;
    };
    std::vector<Entry> days;
    days.reserve(size_t(log.days.size()));
    for (const ReviewDay& day : log.days) {
        const qint64 order = tab == Tab::Behaviour ? day.firstEaseRow
            : tab == Tab::Count                    ? day.firstNewCardRow
                                                   : day.firstRow;
        // Days whose row for this tab is negative are left out entirely.
        if (order >= 0)
            days.push_back({ order, &day });
    }
    std::sort(days.begin(), days.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });

    QList<Bucket> result;
    QHash<QString, qsizetype> byLabel;
    for (const Entry& entry : days) {
        std::array<qint64, 4> values {};
        switch (tab) {
        case Tab::Behaviour:
            values = entry.day->byEase;
            break;
        case Tab::Count:
            values[0] = entry.day->newCards;
            break;
        case Tab::Time:
            // Truncated per day before summing: 119999 ms gives 1 minute, so a bucket can show
            // less than the day times added up.
            values[0] = entry.day->studyMs / 1000 / 60;
            break;
        }
        const QString key = label(entry.day->date, period);
        const auto found = byLabel.constFind(key);
        // The first day of a label opens a bucket at the end of the list, and the hash keeps that
        // bucket's index; later days of the label add into it element by element.
        if (found == byLabel.constEnd()) {
            byLabel.insert(key, result.size());
            result.append({ key, values });
        } else {
            Bucket& bucket = result[*found];
            for (size_t i = 0; i < values.size(); ++i)
                bucket.values[i] += values[i];
        }
    }
    return result;
}

QString StatsPeriods::axisLabel(const QString& label)
{
    const qsizetype dash = label.indexOf(QLatin1Char('-'));
    return dash < 0 ? label : label.mid(dash + 1);
}

qint64 StatsPeriods::studySeconds(const ReviewLogFigures& log)
{
    qint64 seconds = 0;
    for (const ReviewDay& day : log.days)
        seconds += day.studyMs / 1000;
    return seconds;
}

StatsPeriods::Summary StatsPeriods::summary(const ReviewLogFigures& log, Tab tab, int bucketCount)
{
    const auto average = [bucketCount](double total, int decimals) {
        return bucketCount == 0 ? QStringLiteral("0") : QString::number(total / bucketCount, 'f', decimals);
    };
    switch (tab) {
    case Tab::Behaviour:
        return { QString::number(log.rows), average(double(log.rows), 1) };
    case Tab::Count:
        return { QString::number(log.distinctCards), average(double(log.distinctCards), 1) };
    case Tab::Time: {
        const qint64 seconds = studySeconds(log);
        return { QString::number(seconds / 60.0, 'f', 1), average(seconds / 60.0, 2) };
    }
    }
    return {};
}

#include "service/home/HomeStats.h"

#include "common/Global.h"
#include "common/TimeUtil.h"
#include "service/DbService.h"

#include <QDateTime>
#include <QSet>
#include <algorithm>

qint64 HomeStats::learnedCardTotal(DbService& db)
{
    return db.rawQuery(QStringLiteral("SELECT count(DISTINCT cid) AS c FROM revlog")).value(0).value("c").toLongLong();
}

QList<QDate> HomeStats::studyDates(DbService& db)
{
    // Every zone's offset from UTC is a whole number of quarter hours, so all moments of one
    // quarter hour fall on the same local day: the log is reduced to those first.
    const QList<QVariantMap> rows = db.rawQuery(QStringLiteral(
        "SELECT DISTINCT (CASE WHEN id < 100000000000 THEN id * 1000 ELSE id END) / 900000 AS q FROM revlog"));
    QSet<QDate> seen;
    for (const QVariantMap& row : rows)
        seen.insert(QDateTime::fromMSecsSinceEpoch(row.value("q").toLongLong() * 900000).date());
    QList<QDate> dates(seen.begin(), seen.end());
    std::sort(dates.begin(), dates.end(), std::greater<QDate>());
    return dates;
}

int HomeStats::streak(const QList<QDate>& dates, const QDate& today)
{
    int days = 0;
    QDate current = today;
    for (const QDate& date : dates) {
        if (date.daysTo(current) > 1)
            break;
        ++days;
        current = date;
    }
    return days;
}

int HomeStats::conStudyDays(DbService& db)
{
    const QDate today = QDateTime::fromMSecsSinceEpoch(TimeUtil::nowMilliseconds()).date();
    globals::studyStreakDays = streak(studyDates(db), today);
    return globals::studyStreakDays;
}

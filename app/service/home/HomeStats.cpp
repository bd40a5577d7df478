#include "service/home/HomeStats.h"

#include "common/Global.h"
#include "common/TimeUtil.h"
#include "service/DbService.h"

#include <QDateTime>
#include <QObject>
#include <QThread>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <QSet>
#include <algorithm>

namespace {

qint64 learnedCards(sqlite3* handle)
{
    sqlite3_stmt* statement = nullptr;
    qint64 count = 0;
    if (sqlite3_prepare_v2(handle, "SELECT count(DISTINCT cid) FROM revlog", -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        count = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return count;
}

QList<QDate> datesOf(sqlite3* handle)
{
    // Every zone's offset from UTC is a whole number of quarter hours, so all moments of one
    // quarter hour fall on the same local day: the log is reduced to those first.
    sqlite3_stmt* statement = nullptr;
    QSet<QDate> seen;
    if (sqlite3_prepare_v2(handle,
            "SELECT DISTINCT (CASE WHEN id < 100000000000 THEN id * 1000 ELSE id END) / 900000 FROM revlog", -1,
            &statement, nullptr)
        == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW)
            seen.insert(QDateTime::fromMSecsSinceEpoch(sqlite3_column_int64(statement, 0) * 900000).date());
    }
    sqlite3_finalize(statement);
    QList<QDate> dates(seen.begin(), seen.end());
    std::sort(dates.begin(), dates.end(), std::greater<QDate>());
    return dates;
}

} // namespace

qint64 HomeStats::learnedCardTotal(DbService& db) { return learnedCards(db.handle()); }

QList<QDate> HomeStats::studyDates(DbService& db) { return datesOf(db.handle()); }

HomeStats::Figures HomeStats::read(sqlite3* handle) { return { learnedCards(handle), datesOf(handle) }; }

void HomeStats::readInBackground(
    const QString& databasePath, QObject* context, std::function<void(const Figures&)> done)
{
    auto result = std::make_shared<std::optional<Figures>>();
    QThread* thread = QThread::create([databasePath, result] {
        sqlite3* handle = nullptr;
        if (sqlite3_open_v2(databasePath.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                nullptr)
            == SQLITE_OK) {
            sqlite3_busy_timeout(handle, 5000);
            *result = read(handle);
        }
        sqlite3_close(handle);
    });
    thread->setObjectName("home figures");
    QObject::connect(thread, &QThread::finished, context, [result, done] {
        if (done)
            done(result->value_or(Figures()));
    });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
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

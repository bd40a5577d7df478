#include "service/home/HomeStats.h"

#include "common/TimeUtil.h"
#include "service/collection/DbService.h"
#include "service/collection/BackgroundWork.h"

#include <QDateTime>
#include <QObject>
#include <QThread>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <QSet>
#include <algorithm>
#include <bit>
#include <utility>
#include <vector>

namespace {

// Every zone's offset from UTC is a whole number of quarter hours, so all moments of one quarter
// hour fall on the same local day. An id below 10^11 is in seconds, a larger one in milliseconds.
qint64 quarterOf(qint64 id)
{
    return (id < 100000000000 ? id * 1000 : id) / 900000;
}

// A read of the log that failed, with SQLite's reason: never taken for an empty log.
DbError homeLogReadFailure(sqlite3* handle)
{
    return DbError(QStringLiteral("reading the review log: %1").arg(QString::fromUtf8(sqlite3_errmsg(handle))));
}

using LogStatement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// A statement over the log, finalised when it goes; throws DbError when it cannot be prepared.
LogStatement prepareLogRead(sqlite3* handle, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr);
    LogStatement owned(statement, &sqlite3_finalize);
    if (rc != SQLITE_OK)
        throw homeLogReadFailure(handle);
    return owned;
}

// The quarter hours the log's ids fall in, lowest and highest; nothing for an empty log. Each
// end is read alone, so SQLite takes it from the end of the id order instead of the rows.
// Throws DbError when the log cannot be read.
std::optional<std::pair<qint64, qint64>> quarterRange(sqlite3* handle)
{
    const auto one = [handle](const char* sql) -> std::optional<qint64> {
        const LogStatement statement = prepareLogRead(handle, sql);
        const int step = sqlite3_step(statement.get());
        if (step != SQLITE_ROW && step != SQLITE_DONE)
            throw homeLogReadFailure(handle);
        if (step == SQLITE_ROW && sqlite3_column_type(statement.get(), 0) != SQLITE_NULL)
            return quarterOf(sqlite3_column_int64(statement.get(), 0));
        return std::nullopt;
    };
    std::optional<std::pair<qint64, qint64>> range;
    const std::pair<const char*, const char*> parts[] = {
        { "SELECT min(id) FROM revlog WHERE id < 100000000000", "SELECT max(id) FROM revlog WHERE id < 100000000000" },
        { "SELECT min(id) FROM revlog WHERE id >= 100000000000", "SELECT max(id) FROM revlog WHERE id >= 100000000000" },
    };
    for (const auto& [lowSql, highSql] : parts) {
        const std::optional<qint64> low = one(lowSql), high = one(highSql);
        if (!low || !high)
            continue;
        range = range ? std::pair(std::min(range->first, *low), std::max(range->second, *high)) : std::pair(*low, *high);
    }
    return range;
}

// Both figures from one pass over the log in card order (the card index holds both columns):
// a card is counted where the card id changes, and each row marks its quarter hour in a bitmap
// over the log's span, which is then turned into local days in time order.
HomeStats::Figures readFigures(sqlite3* handle)
{
    HomeStats::Figures figures;
    const auto range = quarterRange(handle);
    if (!range)
        return figures;
    const qint64 span = range->second - range->first + 1;
    // A bitmap up to 8 MB (ids spread over two thousand years); past that, a set.
    const bool useBitmap = span > 0 && span <= (qint64(1) << 26);
    std::vector<quint64> bitmap(useBitmap ? size_t((span + 63) / 64) : 0);
    QSet<qint64> quarterSet;

    const LogStatement rows = prepareLogRead(handle, "SELECT cid, id FROM revlog ORDER BY cid");
    sqlite3_stmt* const statement = rows.get();
    qint64 lastCard = 0;
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        const qint64 card = sqlite3_column_int64(statement, 0);
        if (figures.learnedCards == 0 || card != lastCard) {
            ++figures.learnedCards;
            lastCard = card;
        }
        const qint64 quarter = quarterOf(sqlite3_column_int64(statement, 1));
        if (useBitmap) {
            const quint64 bit = quint64(quarter - range->first);
            bitmap[bit / 64] |= quint64(1) << (bit % 64);
        } else {
            quarterSet.insert(quarter);
        }
    }
    if (step != SQLITE_DONE)
        throw homeLogReadFailure(handle);

    QList<qint64> quarters;
    if (useBitmap) {
        for (size_t word = 0; word < bitmap.size(); ++word) {
            for (quint64 bits = bitmap[word]; bits; bits &= bits - 1)
                quarters.append(range->first + qint64(word * 64) + std::countr_zero(bits));
        }
    } else {
        quarters = QList<qint64>(quarterSet.begin(), quarterSet.end());
        std::sort(quarters.begin(), quarters.end());
    }
    // In time order, only a quarter past the end of the day found last needs its date worked
    // out: every moment from where a day was found to its end is on that day.
    qint64 dayFrom = 0, dayEnd = 0;
    for (qint64 quarter : std::as_const(quarters)) {
        const qint64 moment = quarter * 900000;
        if (moment >= dayFrom && moment < dayEnd)
            continue;
        const QDate day = QDateTime::fromMSecsSinceEpoch(moment).date();
        if (figures.studyDates.isEmpty() || figures.studyDates.last() != day)
            figures.studyDates.append(day);
        dayFrom = moment;
        dayEnd = day.addDays(1).startOfDay().toMSecsSinceEpoch();
    }
    std::reverse(figures.studyDates.begin(), figures.studyDates.end());
    return figures;
}

} // namespace

qint64 HomeStats::learnedCardTotal(DbService& db) { return readFigures(db.handle()).learnedCards; }

QList<QDate> HomeStats::studyDates(DbService& db) { return readFigures(db.handle()).studyDates; }

HomeStats::Figures HomeStats::read(sqlite3* handle) { return readFigures(handle); }

void HomeStats::readInBackground(
    const QString& databasePath, QObject* context, std::function<void(const std::optional<Figures>&)> done)
{
    background::read<Figures>(
        databasePath, context, { QStringLiteral("home figures") },
        [](DbService& reader, const std::atomic_bool&) { return read(reader.handle()); },
        [done = std::move(done)](const std::optional<Figures>& figures) {
            if (done)
                done(figures);
        });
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
    return streak(studyDates(db), today);
}

#include "service/stats/StudyRecord.h"

#include "common/Log.h"
#include "service/collection/DbService.h"
#include "service/collection/SqlStatement.h"
#include "service/stats/ReviewDays.h"

#include <QHash>
#include <QStringList>
#include <memory>
#include <optional>
#include <sqlite3.h>

namespace {

// The card rows of the reviews' cards, in the reviews' order. A card reviewed several times is
// read once and given once per review.
QList<QVariantMap> cardRows(DbService& db, const QList<qint64>& reviewedCards)
{
    if (reviewedCards.isEmpty())
        return {};
    QHash<qint64, std::optional<QVariantMap>> read;
    for (qint64 cardId : reviewedCards)
        read.insert(cardId, std::nullopt);
    // One query for all of them; should it fail, each card on its own, leaving out those that
    // cannot be read. When not one of them can, the read failed: the day is not shown as empty.
    QStringList ids;
    ids.reserve(read.size());
    for (auto it = read.cbegin(); it != read.cend(); ++it)
        ids.append(QString::number(it.key()));
    try {
        const QList<QVariantMap> rows = db.rawQuery(
            "SELECT * FROM cards WHERE id IN (SELECT value FROM json_each(?))", { QLatin1Char('[') + ids.join(',') + ']' });
        for (const QVariantMap& row : rows)
            read[row.value("id").toLongLong()] = row;
    } catch (const DbError&) {
        bool anyRead = false;
        for (auto it = read.begin(); it != read.end(); ++it) {
            try {
                *it = db.queryOne("cards", "id = ?", { it.key() });
                anyRead = true;
            } catch (const DbError&) {
            }
        }
        if (!anyRead)
            throw;
    }
    QList<QVariantMap> cards;
    for (qint64 cardId : reviewedCards) {
        const std::optional<QVariantMap>& row = read[cardId];
        if (row)
            cards.append(*row);
    }
    return cards;
}

// Rounds towards positive infinity, for negative numbers too.
qint64 ceilDiv(qint64 value, qint64 divisor) { return value / divisor + (value % divisor > 0 ? 1 : 0); }

} // namespace

StudyRecord::Figures StudyRecord::read(DbService& db, const QDate& day)
{
    using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;
    const auto failed = [&db](const char* what) {
        return DbError(QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromUtf8(sqlite3_errmsg(db.handle()))));
    };
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(db.handle(), "SELECT id, cid FROM revlog ORDER BY id", -1, &prepared, nullptr) != SQLITE_OK) {
        sqlite3_finalize(prepared);
        throw failed("reading the review log");
    }
    Statement statement(prepared, &sqlite3_finalize);
    // The chosen day's rows are told by their milliseconds against its bounds, worked out once.
    const auto [dayFrom, dayEnd] = day.isValid() ? ReviewDays::millisecondsOfDay(day) : std::pair<qint64, qint64> { 0, 0 };
    ReviewDays days;
    QList<qint64> reviewedCards;
    int step;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
        const qint64 id = sqlite3_column_int64(statement.get(), 0);
        const qint64 cardId = sqlite3_column_int64(statement.get(), 1);
        // Only the day of each row counts here: no card is given, so ReviewDays' set of seen
        // cards stays at one entry instead of growing to every card of the log.
        days.add(id, 0, 0);
        const qint64 milliseconds = ReviewDays::millisecondsOf(id);
        if (milliseconds >= dayFrom && milliseconds < dayEnd)
            reviewedCards.append(cardId);
    }
    if (step != SQLITE_DONE)
        throw failed("reading the review log");
    statement.reset();

    Figures figures;
    for (const ReviewDay& reviewDay : days.finish().days)
        figures.heatValues.insert(reviewDay.date, 19 + reviewDay.reviews);
    try {
        figures.dayCards = cardRows(db, reviewedCards);
    } catch (const DbError& error) {
        applog::e(QStringLiteral("study record: the day's cards could not be read: %1").arg(QString::fromUtf8(error.what())));
    }
    return figures;
}

QList<QVariantMap> StudyRecord::dayCards(DbService& db, const QDate& day)
{
    if (!day.isValid())
        return {};
    // The day's rows by their ids: those in milliseconds within the day, and those in seconds
    // whose milliseconds are. In id order, as the log's own order is.
    const auto [from, end] = ReviewDays::millisecondsOfDay(day);
    SqlStatement rows("SELECT cid FROM revlog WHERE (id >= ? AND id < ?) OR (id >= ? AND id < ?) ORDER BY id");
    constexpr qint64 firstMs = ReviewDays::kFirstMillisecondId;
    rows.bind(std::max(from, firstMs)).bind(std::max(end, firstMs));
    rows.bind(std::min(ceilDiv(from, 1000), firstMs)).bind(std::min(ceilDiv(end, 1000), firstMs));
    return cardRows(db, db.queryIds(rows));
}

QString StudyRecord::dayKey(const QDate& day) { return day.toString(QStringLiteral("yyyy-MM-dd")); }

QDate StudyRecord::dayOfKey(const QString& key) { return QDate::fromString(key, QStringLiteral("yyyy-MM-dd")); }

#include "service/stats/StudyRecord.h"

#include "service/collection/DbService.h"
#include "service/stats/ReviewDays.h"

#include <QHash>

namespace {

QList<QVariantMap> reviewRows(DbService& db)
{
    DbService::QueryArgs args;
    args.columns = { "id", "cid" };
    // The log's own order (its ids); without the order the cid index may hand the rows over by card.
    args.orderBy = "id";
    return db.query("revlog", args);
}

// The card's row; none when it is gone or cannot be read.
std::optional<QVariantMap> cardRow(DbService& db, qint64 cardId)
{
    try {
        return db.queryOne("cards", "id = ?", { cardId });
    } catch (const DbError&) {
        return std::nullopt;
    }
}

} // namespace

QMap<QDate, qint64> StudyRecord::heatValues(DbService& db)
{
    QMap<QDate, qint64> values;
    for (const QVariantMap& row : reviewRows(db)) {
        qint64& value = values[ReviewDays::dayOf(row.value("id").toLongLong())];
        value = value == 0 ? 20 : value + 1;
    }
    return values;
}

QList<QVariantMap> StudyRecord::dayCards(DbService& db, const QDate& day)
{
    QList<QVariantMap> cards;
    if (!day.isValid())
        return cards;
    // A card reviewed several times that day is read once and shown once per review.
    QHash<qint64, std::optional<QVariantMap>> read;
    for (const QVariantMap& row : reviewRows(db)) {
        if (ReviewDays::dayOf(row.value("id").toLongLong()) != day)
            continue;
        const qint64 cardId = row.value("cid").toLongLong();
        auto found = read.find(cardId);
        if (found == read.end())
            found = read.insert(cardId, cardRow(db, cardId));
        if (found->has_value())
            cards.append(**found);
    }
    return cards;
}

QString StudyRecord::dayKey(const QDate& day) { return day.toString(QStringLiteral("yyyy-MM-dd")); }

QDate StudyRecord::dayOfKey(const QString& key) { return QDate::fromString(key, QStringLiteral("yyyy-MM-dd")); }

/*
 * Builds the SQL for card lists in card id order and runs it through Operation::read. fromWhere()
 * gives one of three fixed filters and binds() the values for its placeholders, so each query is
 * that text plus fixed clauses. page() continues after the previous page's last id, and keyed()
 * gives every row that id as its key. start() runs the count query only when the first page comes
 * back full. rows() and load() hand this object to PagedCardList, which copies it into its
 * readers.
 */
#include "service/cards/IdOrderedCards.h"

#include "service/cards/PagedCardList.h"
#include "service/collection/DbService.h"
#include "service/collection/Operation.h"
#include "service/collection/SqlStatement.h"
#include "service/collection/SqlText.h"
#include "service/study/TodayQueues.h"

#include <algorithm>

namespace {

// Each row's key is a one-element list holding its card id; page() reads that id back from `after`
// to continue the list.
CardPageRows keyed(QList<QVariantMap> rows)
{
    CardPageRows page;
    page.keys.reserve(rows.size());
    for (const QVariantMap& row : std::as_const(rows))
        page.keys.append(QVariantList { row.value("id").toLongLong() });
    page.rows = std::move(rows);
    return page;
}

} // namespace

IdOrderedCards IdOrderedCards::favouritesOf(const QList<qint64>& deckIds)
{
    IdOrderedCards list;
    list.m_kind = Favourites;
    list.m_deckIds = deckIds;
    return list;
}

IdOrderedCards IdOrderedCards::linkSearch(const QString& keyword)
{
    IdOrderedCards list;
    list.m_kind = LinkSearch;
    list.m_keyword = keyword;
    return list;
}

QString IdOrderedCards::fromWhere() const
{
    if (m_kind == Favourites)
        return QStringLiteral(" FROM cards WHERE cards.did IN (SELECT value FROM json_each(?))"
                              " AND cards.nid IN (SELECT id FROM notes WHERE tags LIKE '%marked%')");
    // An empty keyword filters nothing and binds no value, so binds() must also return an empty
    // list in this case.
    if (m_keyword.isEmpty())
        return QStringLiteral(" FROM cards WHERE 1");
    return QStringLiteral(
        " FROM notes INNER JOIN cards ON cards.nid = notes.id WHERE notes.flds LIKE ? ESCAPE '\\'");
}

QVariantList IdOrderedCards::binds() const
{
    if (m_kind == Favourites)
        return { TodayQueues::idsJson(m_deckIds) };
    if (m_keyword.isEmpty())
        return {};
    // escapeLike keeps the keyword's own "%" and "_" literal, and the added "%" on each side lets
    // it match anywhere in the note's fields.
    return { QLatin1Char('%') + CardListQuery::escapeLike(m_keyword) + QLatin1Char('%') };
}

ResultOf<CardPageRows> IdOrderedCards::page(
    DbService& db, qint64 offset, qint64 limit, const QVariantList& after) const
{
    return Operation::read<CardPageRows>({ "id-ordered card list page", "数据出错" }, [&] {
        QVariantList args = binds();
        QString text = QStringLiteral("SELECT cards.*") + fromWhere();
        // Appended after the filter's WHERE, so both apply; with ORDER BY cards.id the rows start
        // just past the id in `after`, and OFFSET then counts on from there.
        if (!after.isEmpty()) {
            text += QStringLiteral(" AND cards.id > ?");
            args.append(after.value(0).toLongLong());
        }
        text += QStringLiteral(" ORDER BY cards.id LIMIT ? OFFSET ?");
        // A negative limit or offset is clamped to 0.
        args.append(std::max<qint64>(0, limit));
        args.append(std::max<qint64>(0, offset));
        // Assembled from this file's fixed fragments only; every value is bound.
        return keyed(db.rawQuery(SqlText::fromTrustedConstant(text), args));
    });
}

ResultOf<qint64> IdOrderedCards::count(DbService& db) const
{
    return Operation::read<qint64>({ "id-ordered card list count", "数据出错" }, [&] {
        const QList<QVariantMap> rows = db.rawQuery(
            SqlText::fromTrustedConstant(QStringLiteral("SELECT count(*) AS n") + fromWhere()), binds());
        return rows.isEmpty() ? qint64(0) : rows.first().value("n").toLongLong();
    });
}

ResultOf<QList<qint64>> IdOrderedCards::ids(DbService& db) const
{
    return Operation::read<QList<qint64>>({ "id-ordered card list ids", "数据出错" }, [&] {
        SqlStatement sql(SqlText::fromTrustedConstant(QStringLiteral("SELECT cards.id") + fromWhere()));
        for (const QVariant& value : binds())
            sql.bind(value);
        return db.queryIds(sql);
    });
}

ResultOf<CardListStart> IdOrderedCards::start(DbService& db, qint64 pageSize) const
{
    const ResultOf<CardPageRows> first = page(db, 0, pageSize, {});
    if (!first.ok())
        return ResultOf<CardListStart>::error(first.message, first.kind);
    CardListStart start;
    start.first = first.data;
    // A short first page ends the list, so no count query runs: with pageSize 50 and 12 rows,
    // count is 12 and the list is complete. A page of exactly 50 rows still runs the count.
    if (first.data.rows.size() < pageSize) {
        start.count = first.data.rows.size();
        start.complete = true;
        return ResultOf<CardListStart>::success(start);
    }
    const ResultOf<qint64> counted = count(db);
    if (!counted.ok())
        return ResultOf<CardListStart>::error(counted.message, counted.kind);
    start.count = counted.data;
    // The list is complete when the counted total is no larger than the rows already read.
    start.complete = start.count <= first.data.rows.size();
    return ResultOf<CardListStart>::success(start);
}

std::shared_ptr<CardRows> IdOrderedCards::rows(
    DbService& db, CardListStart start, QPointer<CardListLoader> loader, const QString& path) const
{
    return PagedCardList::rows(*this, db, std::move(start), std::move(loader), path);
}

void IdOrderedCards::load(CardListLoader* loader, const QString& path, DbService* db, ListDone done) const
{
    PagedCardList::load(*this, loader, path, db, std::move(done));
}

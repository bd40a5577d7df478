#include "service/cards/IdOrderedCards.h"

#include "service/cards/CardListLoader.h"
#include "service/cards/CardRows.h"
#include "service/collection/DbService.h"
#include "service/collection/Operation.h"
#include "service/collection/SqlStatement.h"
#include "service/collection/SqlText.h"
#include "service/study/TodayQueues.h"

#include <algorithm>

namespace {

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
    return { QLatin1Char('%') + CardListQuery::escapeLike(m_keyword) + QLatin1Char('%') };
}

ResultOf<CardPageRows> IdOrderedCards::page(
    DbService& db, qint64 offset, qint64 limit, const QVariantList& after) const
{
    return Operation::read<CardPageRows>({ "id-ordered card list page", "数据出错" }, [&] {
        QVariantList args = binds();
        QString text = QStringLiteral("SELECT cards.*") + fromWhere();
        if (!after.isEmpty()) {
            text += QStringLiteral(" AND cards.id > ?");
            args.append(after.value(0).toLongLong());
        }
        text += QStringLiteral(" ORDER BY cards.id LIMIT ? OFFSET ?");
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
    if (first.data.rows.size() < pageSize) {
        start.count = first.data.rows.size();
        start.complete = true;
        return ResultOf<CardListStart>::success(start);
    }
    const ResultOf<qint64> counted = count(db);
    if (!counted.ok())
        return ResultOf<CardListStart>::error(counted.message, counted.kind);
    start.count = counted.data;
    start.complete = start.count <= first.data.rows.size();
    return ResultOf<CardListStart>::success(start);
}

std::shared_ptr<CardRows> IdOrderedCards::rows(
    DbService& collection, CardListStart start, QPointer<CardListLoader> loader, const QString& path) const
{
    if (start.complete)
        return std::make_shared<CardRows>(std::move(start.first.rows));
    DbService* db = &collection;
    const IdOrderedCards list = *this;
    CardRows::Reader reader = [db, list](qint64 offset, qint64 limit, const QVariantList& after) {
        return list.page(*db, offset, limit, after);
    };
    CardRows::IdReader ids = [db, list] {
        const auto result = list.ids(*db);
        return result.ok() ? result.data : QList<qint64>();
    };
    auto rows
        = std::make_shared<CardRows>(start.count, std::move(start.first), std::move(reader), std::move(ids));
    rows->setFetch([loader, path, db, list](qint64 offset, qint64 limit, const QVariantList& after,
                       const CardRows::PageDone& done) {
        if (!loader)
            return;
        loader->read(
            path, db, [list, offset, limit, after, done](DbService* reader) -> std::function<void()> {
                const ResultOf<CardPageRows> page = reader
                    ? list.page(*reader, offset, limit, after)
                    : ResultOf<CardPageRows>::error(QStringLiteral("数据出错"), ErrorKind::Storage);
                return [done, page] { done(page); };
            });
    });
    return rows;
}

void IdOrderedCards::load(CardListLoader* loader, const QString& path, DbService* db, ListDone done) const
{
    if (!loader)
        return;
    const IdOrderedCards list = *this;
    QPointer<CardListLoader> guard(loader);
    loader->read(path, db, [list, guard, path, db, done](DbService* reader) -> std::function<void()> {
        const ResultOf<CardListStart> start = reader
            ? list.start(*reader, CardRows::kPageSize)
            : ResultOf<CardListStart>::error(QStringLiteral("数据出错"), ErrorKind::Storage);
        return [list, guard, path, db, done, start] {
            if (!guard || !done)
                return;
            if (!start.ok()) {
                done(ResultOf<std::shared_ptr<CardRows>>::error(start.message, start.kind));
                return;
            }
            done(ResultOf<std::shared_ptr<CardRows>>::success(list.rows(*db, start.data, guard, path)));
        };
    });
}

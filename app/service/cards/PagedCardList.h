#pragma once

#include "service/cards/CardListLoader.h"
#include "service/cards/CardRows.h"
#include "service/collection/DbService.h"

#include <QPointer>
#include <QString>
#include <algorithm>
#include <functional>
#include <memory>

// The reading shared by the card lists that are read a page at a time after the key of the row
// before (IdOrderedCards, ReviewLogCards, BackLinkCards). A list type gives
//   ResultOf<CardListStart> start(DbService&, qint64 pageSize)
//   ResultOf<CardPageRows> page(DbService&, qint64 offset, qint64 limit, const QVariantList& after) const
//   ResultOf<QList<qint64>> ids(DbService&) const
// and is copied into the readers, so a copy must read the same rows as the list it came from.
namespace PagedCardList {

using ListDone = std::function<void(const ResultOf<std::shared_ptr<CardRows>>&)>;

// The start of a list whose count was read first: its first page, and the count never less than
// the rows read (what was written between the count and the page does not make it shorter).
template <class List>
ResultOf<CardListStart> startCounted(
    const List& list, DbService& db, qint64 pageSize, const ResultOf<qint64>& counted)
{
    if (!counted.ok())
        return ResultOf<CardListStart>::error(counted.message, counted.kind);
    const ResultOf<CardPageRows> first = list.page(db, 0, pageSize, {});
    if (!first.ok())
        return ResultOf<CardListStart>::error(first.message, first.kind);
    CardListStart start;
    start.first = first.data;
    start.count = std::max<qint64>(counted.data, first.data.rows.size());
    start.complete = start.count <= first.data.rows.size();
    return ResultOf<CardListStart>::success(start);
}

// A started list read a page at a time: at once on `collection` when a row is needed now, on
// `loader`'s workers when rows are requested. A complete start is held whole.
template <class List>
std::shared_ptr<CardRows> rows(const List& list, DbService& collection, CardListStart start,
    QPointer<CardListLoader> loader, const QString& path)
{
    if (start.complete)
        return std::make_shared<CardRows>(std::move(start.first.rows));
    DbService* db = &collection;
    CardRows::Reader reader = [db, list](qint64 offset, qint64 limit, const QVariantList& after) {
        return list.page(*db, offset, limit, after);
    };
    CardRows::IdReader ids = [db, list] { return list.ids(*db); };
    auto read
        = std::make_shared<CardRows>(start.count, std::move(start.first), std::move(reader), std::move(ids));
    read->setFetch([loader, path, db, list](qint64 offset, qint64 limit, const QVariantList& after,
                       const CardRows::PageDone& done) {
        if (!loader)
            return;
        loader->read(
            path, db, [list, offset, limit, after, done](DbService* worker) -> std::function<void()> {
                const ResultOf<CardPageRows> page = worker
                    ? list.page(*worker, offset, limit, after)
                    : ResultOf<CardPageRows>::error(QStringLiteral("数据出错"), ErrorKind::Storage);
                return [done, page] { done(page); };
            });
    });
    read->setIdsFetch([loader, path, db, list](const CardRows::IdsDone& done) {
        if (!loader)
            return;
        loader->read(path, db, [list, done](DbService* worker) -> std::function<void()> {
            const ResultOf<QList<qint64>> ids = worker
                ? list.ids(*worker)
                : ResultOf<QList<qint64>>::error(QStringLiteral("数据出错"), ErrorKind::Storage);
            return [done, ids] { done(ids); };
        });
    });
    return read;
}

// Reads the start of a copy of `asked` on `loader`'s workers (or on `db` without a collection
// file) and hands `done` the list, whose later pages are read on the same workers as they are
// asked for. Dropped when the loader is gone.
template <class List>
void load(const List& asked, CardListLoader* loader, const QString& path, DbService* db, ListDone done)
{
    if (!loader)
        return;
    QPointer<CardListLoader> guard(loader);
    loader->read(path, db, [asked, guard, path, db, done](DbService* worker) -> std::function<void()> {
        List list = asked;
        const ResultOf<CardListStart> start = worker
            ? list.start(*worker, CardRows::kPageSize)
            : ResultOf<CardListStart>::error(QStringLiteral("数据出错"), ErrorKind::Storage);
        return [list, guard, path, db, done, start] {
            if (!guard || !done)
                return;
            if (!start.ok()) {
                done(ResultOf<std::shared_ptr<CardRows>>::error(start.message, start.kind));
                return;
            }
            done(ResultOf<std::shared_ptr<CardRows>>::success(rows(list, *db, start.data, guard, path)));
        };
    });
}

} // namespace PagedCardList

/*
 * Lists the cards of the notes that link to a card, either from rows handed in or from the
 * collection in (note id, card id) order. Database reads are built by listed(), which binds the
 * note ids as one JSON array and adds keyset bounds. start() fixes the list's end key in m_last
 * once there are kLimit rows or more, and page() and ids() then keep within it. A failed list
 * answers every call with its stored message.
 */
#include "service/cards/BackLinkCards.h"

#include "service/cards/CardLinkIndex.h"
#include "service/cards/PagedCardList.h"
#include "service/collection/DbService.h"
#include "service/collection/Operation.h"
#include "service/collection/SqlStatement.h"
#include "service/study/TodayQueues.h"

#include <algorithm>

namespace {

QVariantList keyOf(const QVariantMap& row)
{
    // The (nid, id) pair is the key that a later page can resume after.
    return { row.value("nid").toLongLong(), row.value("id").toLongLong() };
}

// The cards of the notes from after the key `after`, up to the list's last row when that is known.
// The cards' nid index gives them in note then card order without sorting.
SqlStatement listed(const SqlText& columns, const QString& notes, const QVariantList& after,
    const std::optional<QVariantList>& last)
{
    SqlStatement sql(columns);
    // json_each expands the one bound JSON array into rows, so any number of note ids takes a
    // single parameter; "[]" matches no card.
    sql.add(" FROM cards WHERE cards.nid IN (SELECT value FROM json_each(?))").bind(notes);
    // A key with fewer than two values, such as an empty list, sets no lower bound, and the list
    // starts at its first row.
    if (after.size() >= 2)
        sql.add(" AND (cards.nid, cards.id) > (?, ?)")
            .bind(after.value(0).toLongLong())
            .bind(after.value(1).toLongLong());
    // The upper bound is inclusive, so the row found at the limit stays in the list.
    if (last)
        sql.add(" AND (cards.nid, cards.id) <= (?, ?)")
            .bind(last->value(0).toLongLong())
            .bind(last->value(1).toLongLong());
    return sql;
}

} // namespace

BackLinkCards::BackLinkCards(const QVariantList& rows)
    : m_held(rows)
{
}

BackLinkCards BackLinkCards::ofNotes(const QList<qint64>& noteIds)
{
    BackLinkCards list;
    list.m_notes = TodayQueues::idsJson(noteIds);
    return list;
}

BackLinkCards BackLinkCards::of(DbService& db, qint64 cardId)
{
    const ResultOf<QList<qint64>> notes = Operation::read<QList<qint64>>(
        { "back-link notes", "数据出错" }, [&] { return CardLinkIndex::notesLinkingTo(db, cardId); });
    return notes.ok() ? ofNotes(notes.data) : failed(notes.message);
}

BackLinkCards BackLinkCards::failed(const QString& message)
{
    BackLinkCards list;
    list.m_failure = message.isEmpty() ? QStringLiteral("数据出错") : message;
    return list;
}

ResultOf<CardPageRows> BackLinkCards::page(
    DbService& db, qint64 offset, qint64 limit, const QVariantList& after) const
{
    if (!m_failure.isEmpty())
        return ResultOf<CardPageRows>::error(m_failure, ErrorKind::Storage);
    if (m_held) {
        CardPageRows page;
        const qint64 from = std::max<qint64>(0, offset);
        // Held rows are sliced in memory and `after` is not used: 5 rows with offset 3 and limit
        // 10 give rows 3 and 4; a negative offset counts from 0, and a negative limit gives no
        // rows.
        for (qint64 i = from; i < m_held->size() && i < from + std::max<qint64>(0, limit); ++i) {
            page.rows.append(m_held->at(i).toMap());
            page.keys.append(keyOf(page.rows.last()));
        }
        return ResultOf<CardPageRows>::success(page);
    }
    return Operation::read<CardPageRows>({ "back-link card list page", "数据出错" }, [&] {
        SqlStatement sql = listed("SELECT cards.*", m_notes, after, m_last);
        // The ORDER BY matches the key order, so a page with `after` = (7, 70) and offset 0 starts
        // at the first card past that key.
        sql.add(" ORDER BY cards.nid, cards.id LIMIT ? OFFSET ?")
            .bind(std::max<qint64>(0, limit))
            .bind(std::max<qint64>(0, offset));
        CardPageRows page;
        page.rows = db.rawQuery(sql);
        page.keys.reserve(page.rows.size());
        for (const QVariantMap& row : std::as_const(page.rows))
            page.keys.append(keyOf(row));
        return page;
    });
}

ResultOf<QList<qint64>> BackLinkCards::ids(DbService& db) const
{
    if (!m_failure.isEmpty())
        return ResultOf<QList<qint64>>::error(m_failure, ErrorKind::Storage);
    if (m_held) {
        QList<qint64> ids;
        for (const QVariant& row : std::as_const(*m_held))
            ids.append(row.toMap().value("id").toLongLong());
        return ResultOf<QList<qint64>>::success(ids);
    }
    return Operation::read<QList<qint64>>({ "back-link card list ids", "数据出错" }, [&] {
        SqlStatement sql = listed("SELECT cards.id", m_notes, {}, m_last);
        // Once start has set m_last, that bound already ends the list at the kLimit-th row; LIMIT
        // caps the count either way.
        sql.add(" ORDER BY cards.nid, cards.id LIMIT ?").bind(kLimit);
        return db.queryIds(sql);
    });
}

ResultOf<CardListStart> BackLinkCards::start(DbService& db, qint64 pageSize)
{
    if (!m_failure.isEmpty())
        return ResultOf<CardListStart>::error(m_failure, ErrorKind::Storage);
    if (m_held) {
        CardListStart start;
        // A held list is returned whole as its first page, whatever pageSize asks for.
        const ResultOf<CardPageRows> all = page(db, 0, m_held->size(), {});
        start.first = all.data;
        start.count = all.data.rows.size();
        start.complete = true;
        return ResultOf<CardListStart>::success(start);
    }
    const ResultOf<qint64> counted = Operation::read<qint64>(
        { "back-link card list count", "数据出错" }, [&] {
            // Cleared first, so a list that now has fewer rows than at an earlier start is not cut
            // at that start's key.
            m_last.reset();
            // The list's last row, when it has the limit's worth of rows or more.
            SqlStatement last = listed("SELECT cards.nid AS nid, cards.id AS id", m_notes, {}, std::nullopt);
            // Offset kLimit - 1 finds the 10000th row: with 12000 back-link cards its key becomes
            // m_last and the count is 10000; with 300 cards there is no such row, and count(*)
            // gives 300.
            last.add(" ORDER BY cards.nid, cards.id LIMIT 1 OFFSET ?").bind(kLimit - 1);
            const QList<QVariantMap> end = db.rawQuery(last);
            if (!end.isEmpty()) {
                m_last = keyOf(end.first());
                return kLimit;
            }
            return db.rawQuery(listed("SELECT count(*) AS n", m_notes, {}, std::nullopt))
                .value(0)
                .value("n")
                .toLongLong();
        });
    return PagedCardList::startCounted(*this, db, pageSize, counted);
}

std::shared_ptr<CardRows> BackLinkCards::rows(
    DbService& db, CardListStart start, QPointer<CardListLoader> loader, const QString& path) const
{
    return PagedCardList::rows(*this, db, std::move(start), std::move(loader), path);
}

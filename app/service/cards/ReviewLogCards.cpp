/*
 * Lists reviews newer than a time, joined to their cards, as one part (StudyRecord) or two
 * consecutive parts (HardCards). part builds each part's shared query body. start counts every
 * part, caps each at kPartLimit and stores the last listed review id of a capped part in
 * m_lastReview. part then applies that id as an upper bound, so page and ids keep to the rows
 * start counted. A row's key is [part index, review id], and page can resume strictly after it.
 */
#include "service/cards/ReviewLogCards.h"

#include "service/cards/PagedCardList.h"
#include "service/collection/DbService.h"
#include "service/collection/Operation.h"
#include "service/collection/SqlStatement.h"
#include "service/study/TodayQueues.h"

#include <algorithm>

namespace {

// The column that carries the review's id beside the card's own columns; taken off each row.
const QString kReviewColumn = QStringLiteral("brilo_review_id");

} // namespace

// The deck ids are stored once as JSON text, which every query expands with json_each.
ReviewLogCards::ReviewLogCards(Kind kind, const QList<qint64>& deckIds, qint64 sinceMs)
    : m_kind(kind)
    , m_deckIds(TodayQueues::idsJson(deckIds))
    , m_since(sinceMs)
{
}

SqlStatement ReviewLogCards::part(int index, const SqlText& columns, std::optional<qint64> afterId) const
{
    SqlStatement sql(columns);
    // The review id is compared directly with the epoch milliseconds.
    sql.add(" FROM revlog INNER JOIN cards ON revlog.cid = cards.id"
            " WHERE cards.did IN (SELECT value FROM json_each(?)) AND revlog.id > ?")
        .bind(m_deckIds)
        .bind(m_since);
    // Part 0 of HardCards takes ease 1 reviews. Part 1 takes ease 2 reviews of type 1.
    // StudyRecord's single part has no ease filter.
    if (m_kind == HardCards && index == 0)
        sql.add(" AND revlog.ease = 1");
    else if (m_kind == HardCards)
        sql.add(" AND revlog.ease = 2 AND revlog.type = 1");
    if (afterId)
        sql.add(" AND revlog.id > ?").bind(*afterId);
    // Set only by start, so the bound applies only after start has run.
    if (m_lastReview[size_t(index)])
        sql.add(" AND revlog.id <= ?").bind(*m_lastReview[size_t(index)]);
    return sql;
}

ResultOf<CardPageRows> ReviewLogCards::page(
    DbService& db, qint64 offset, qint64 limit, const QVariantList& after) const
{
    return Operation::read<CardPageRows>({ "review-log card list page", "数据出错" }, [&] {
        CardPageRows page;
        int first = 0;
        std::optional<qint64> afterId;
        // A key with fewer than two entries starts at part 0's first row. A part index equal to
        // partCount() yields an empty page.
        if (after.size() >= 2) {
            first = int(std::clamp<qint64>(after.value(0).toLongLong(), 0, partCount()));
            afterId = after.value(1).toLongLong();
        }
        // A negative offset or limit counts as 0.
        qint64 skip = std::max<qint64>(0, offset);
        qint64 wanted = std::max<qint64>(0, limit);
        for (int index = first; index < partCount() && wanted > 0; ++index) {
            // Only the part the key points into resumes after its review; later parts start from
            // their beginning.
            const std::optional<qint64> from = index == first ? afterId : std::nullopt;
            // For example, skip 12 with 10 rows in part 0 leaves skip 2, and part 1 is read with
            // OFFSET 2.
            if (skip > 0) {
                // The rows skipped may run past this part's end.
                const qint64 inPart
                    = db.rawQuery(part(index, "SELECT count(*) AS n", from)).value(0).value("n").toLongLong();
                if (inPart <= skip) {
                    skip -= inPart;
                    continue;
                }
            }
            SqlStatement sql = part(index, "SELECT revlog.id AS brilo_review_id, cards.*", from);
            sql.add(" ORDER BY revlog.id LIMIT ? OFFSET ?").bind(wanted).bind(skip);
            // The first part actually read consumes the whole offset.
            skip = 0;
            for (QVariantMap row : db.rawQuery(sql)) {
                // The review id moves from the row into the key, leaving only card columns in the
                // row.
                page.keys.append(QVariantList { index, row.take(kReviewColumn).toLongLong() });
                page.rows.append(std::move(row));
            }
            // For example, limit 50 with 30 rows already taken asks the next part for 20.
            wanted = std::max<qint64>(0, limit) - page.rows.size();
        }
        return page;
    });
}

// No resume point; each part's cap applies, and a card appears once per review.
ResultOf<QList<qint64>> ReviewLogCards::ids(DbService& db) const
{
    return Operation::read<QList<qint64>>({ "review-log card list ids", "数据出错" }, [&] {
        QList<qint64> ids;
        for (int index = 0; index < partCount(); ++index)
            ids += db.queryIds(part(index, "SELECT cards.id", std::nullopt).add(" ORDER BY revlog.id"));
        return ids;
    });
}

// Not const: it rewrites m_lastReview, which the const page and ids calls then read.
ResultOf<CardListStart> ReviewLogCards::start(DbService& db, qint64 pageSize)
{
    const ResultOf<qint64> counted
        = Operation::read<qint64>({ "review-log card list count", "数据出错" }, [&] {
              qint64 count = 0;
              for (int index = 0; index < partCount(); ++index) {
                  // Cleared before part() runs, so an earlier cap never limits the count.
                  m_lastReview[size_t(index)].reset();
                  // The part's last listed review, when it has more than its limit.
                  SqlStatement last = part(index, "SELECT revlog.id AS id", std::nullopt);
                  // OFFSET kPartLimit - 1 fetches the 10,000th review. If that row exists, the
                  // part counts as exactly kPartLimit and its id becomes the bound.
                  last.add(" ORDER BY revlog.id LIMIT 1 OFFSET ?").bind(kPartLimit - 1);
                  const QList<QVariantMap> end = db.rawQuery(last);
                  if (!end.isEmpty()) {
                      m_lastReview[size_t(index)] = end.first().value("id").toLongLong();
                      count += kPartLimit;
                      continue;
                  }
                  count += db.rawQuery(part(index, "SELECT count(*) AS n", std::nullopt))
                               .value(0)
                               .value("n")
                               .toLongLong();
              }
              return count;
          });
    return PagedCardList::startCounted(*this, db, pageSize, counted);
}

std::shared_ptr<CardRows> ReviewLogCards::rows(
    DbService& db, CardListStart start, QPointer<CardListLoader> loader, const QString& path) const
{
    return PagedCardList::rows(*this, db, std::move(start), std::move(loader), path);
}

void ReviewLogCards::load(CardListLoader* loader, const QString& path, DbService* db, ListDone done) const
{
    PagedCardList::load(*this, loader, path, db, std::move(done));
}

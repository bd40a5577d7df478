/*
 * Writes notes, cards and review-log rows straight into a collection's SQLite tables, through
 * three statements prepared once in the constructor and finalized in the destructor. Each add
 * method binds its row's values and calls step, which runs the statement, aborts through check on
 * failure and resets it for the next row. addRandomReviews builds review rows from the caller's
 * generator and feeds each one to addReview.
 */
#include "BulkInserter.h"

#include "BenchSupport.h"

#include <QRandomGenerator>
#include <sqlite3.h>

namespace bench {

BulkInserter::BulkInserter(sqlite3* db)
    : m_db(db)
{
    // Values are positional, so the placeholders follow each table's column order. A prepare error
    // aborts here, before any row is written.
    check(sqlite3_prepare_v2(
              m_db, "INSERT INTO notes VALUES (?,?,1000000000000,?,0,'',?,?,0,0,'')", -1, &m_note, nullptr),
        m_db);
    check(sqlite3_prepare_v2(
              m_db, "INSERT INTO cards VALUES (?,?,?,0,?,0,?,?,?,?,?,?,?,?,0,0,0,?)", -1, &m_card, nullptr),
        m_db);
    check(
        sqlite3_prepare_v2(m_db, "INSERT INTO revlog VALUES (?,?,0,?,?,?,2500,0,?)", -1, &m_review, nullptr),
        m_db);
}

BulkInserter::~BulkInserter()
{
    sqlite3_finalize(m_note);
    sqlite3_finalize(m_card);
    sqlite3_finalize(m_review);
}

void BulkInserter::addNote(qint64 id, qint64 mod, const QByteArray& fields, const QByteArray& sortField)
{
    sqlite3_bind_int64(m_note, 1, id);
    // This is the guid; for example, id 1295 gives "zz". SQLITE_TRANSIENT makes SQLite copy the
    // text, because the temporary QByteArray dies at the end of this statement.
    sqlite3_bind_text(m_note, 2, QByteArray::number(id, 36).constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(m_note, 3, mod);
    sqlite3_bind_text(m_note, 4, fields.constData(), int(fields.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(m_note, 5, sortField.constData(), int(sortField.size()), SQLITE_TRANSIENT);
    step(m_note);
}

void BulkInserter::addCard(const Card& card)
{
    sqlite3_bind_int64(m_card, 1, card.id);
    sqlite3_bind_int64(m_card, 2, card.nid);
    sqlite3_bind_int64(m_card, 3, card.did);
    sqlite3_bind_int64(m_card, 4, card.mod);
    sqlite3_bind_int(m_card, 5, card.type);
    sqlite3_bind_int(m_card, 6, card.queue);
    sqlite3_bind_int64(m_card, 7, card.due);
    sqlite3_bind_int(m_card, 8, card.ivl);
    sqlite3_bind_int(m_card, 9, card.factor);
    sqlite3_bind_int(m_card, 10, card.reps);
    sqlite3_bind_int(m_card, 11, card.lapses);
    sqlite3_bind_int(m_card, 12, card.left);
    sqlite3_bind_text(m_card, 13, card.data.constData(), int(card.data.size()), SQLITE_TRANSIENT);
    step(m_card);
}

void BulkInserter::addReview(const Review& review)
{
    sqlite3_bind_int64(m_review, 1, review.id);
    sqlite3_bind_int64(m_review, 2, review.cid);
    sqlite3_bind_int(m_review, 3, review.ease);
    sqlite3_bind_int(m_review, 4, review.ivl);
    sqlite3_bind_int(m_review, 5, review.lastIvl);
    sqlite3_bind_int(m_review, 6, review.type);
    step(m_review);
}

void BulkInserter::addRandomReviews(
    QRandomGenerator& random, int count, qint64 firstId, qint64 spacingMs, qint64 firstCardId, int cards)
{
    for (int i = 0; i < count; ++i) {
        // One draw per statement: the order of draws fixes the generated history.
        Review review;
        // Ids are evenly spaced, not drawn, so they stay unique and ordered; with a spacing of
        // 34,560 ms the third row gets firstId + 69,120.
        review.id = firstId + spacingMs * i;
        // bounded(n) gives 0 to n-1, so every card id lies in the range. Ease is 1 to 4, both
        // intervals 0 to 99 and type 0 to 2.
        review.cid = firstCardId + random.bounded(cards);
        review.ease = 1 + random.bounded(4);
        review.ivl = random.bounded(100);
        review.lastIvl = random.bounded(100);
        review.type = random.bounded(3);
        addReview(review);
    }
}

void BulkInserter::step(sqlite3_stmt* statement)
{
    check(sqlite3_step(statement), m_db);
    // Bindings are not cleared on reset, but each add method binds every parameter again, so no
    // value from the previous row survives.
    sqlite3_reset(statement);
}

} // namespace bench

#pragma once

#include <QByteArray>
#include <QtGlobal>

class QRandomGenerator;
struct sqlite3;
struct sqlite3_stmt;

namespace bench {

// Prepared-statement inserts for filling a generated collection with hundreds of thousands of
// rows, far faster than the service layer; used inside one transaction. Columns not named
// here are 0 (or empty).
class BulkInserter {
public:
    struct Card {
        qint64 id = 0;
        qint64 nid = 0;
        qint64 did = 0;
        qint64 mod = 0;
        int type = 0;
        int queue = 0;
        qint64 due = 0;
        int ivl = 0;
        int factor = 0;
        int reps = 0;
        int lapses = 0;
        int left = 0;
        QByteArray data;
    };

    struct Review {
        qint64 id = 0;
        qint64 cid = 0;
        int ease = 0;
        int ivl = 0;
        int lastIvl = 0;
        int type = 0;
    };

    explicit BulkInserter(sqlite3* db);
    ~BulkInserter();
    BulkInserter(const BulkInserter&) = delete;
    BulkInserter& operator=(const BulkInserter&) = delete;

    // A note of the basic note type; its guid is its id in base 36.
    void addNote(qint64 id, qint64 mod, const QByteArray& fields, const QByteArray& sortField);
    void addCard(const Card& card);
    // Review-log rows are written with factor 2500 and no answer time.
    void addReview(const Review& review);

    // `count` random review-log rows, `spacingMs` apart from `firstId`, over the cards
    // `firstCardId` .. `firstCardId + cards - 1`.
    void addRandomReviews(
        QRandomGenerator& random, int count, qint64 firstId, qint64 spacingMs, qint64 firstCardId, int cards);

private:
    void step(sqlite3_stmt* statement);

    sqlite3* m_db;
    sqlite3_stmt* m_note = nullptr;
    sqlite3_stmt* m_card = nullptr;
    sqlite3_stmt* m_review = nullptr;
};

} // namespace bench

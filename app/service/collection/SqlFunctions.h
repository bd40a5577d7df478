#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <array>

struct sqlite3;

namespace sqlfunctions {

// The program's own SQL functions, registered on every collection connection as it opens:
//   brilo_least_ids(id, k)  aggregate: the k smallest ids as a JSON array, ascending ("[]"
//                           without rows). A keyword list counts its cards and keeps the ids
//                           of its first ones in one pass.
//   brilo_card_counts(queue, type, ivl, due, cutoff, today)
//                           aggregate: the cards' counts of a deck's figures as one blob (read
//                           it with cardCounts()), in this order: all, new (queue 0), ever
//                           learned (queue > 0), learning (queue not 0 and ivl < 10), mastered
//                           (type 2 and ivl >= 10), learning due before the cut-off (queue 1 and
//                           due < cutoff), review due (queue 2 and due <= today), learning due by
//                           the cut-off (queue 1 and due <= cutoff). Each is what count(*) with
//                           that condition as its FILTER gives, for values of any type; one
//                           call per row costs a fraction of eight filtered counts.
// Returns the SQLite result code of the first registration that failed (SQLITE_OK otherwise).
int registerOn(sqlite3* handle);

constexpr int kCardCounts = 8;
// The counts of a brilo_card_counts() result; zeros for anything else.
std::array<qint64, kCardCounts> cardCounts(const QByteArray& blob);

} // namespace sqlfunctions

#pragma once

#include "common/Result.h"

#include <QList>
#include <optional>

class DbService;

// The changes the card lists make to several selected cards at once (also used for a single
// card from its long-press menu). Each runs in one transaction: it is stored whole or not at
// all. An empty selection is refused before anything is written; a storage failure comes back
// as a Storage result with the text to show. Values are bound, ids as one JSON array.
class CardBatchOps
{
public:
    using Ids = QList<qint64>;

    explicit CardBatchOps(DbService& db);

    // New cards without history: type, queue, factor, ivl, due, odue, lapses and reps 0, mod
    // now; the review log stays. Data: the number of cards changed.
    ResultOf<int> setCardsNew(const Ids& ids);
    // Suspended cards (queue -1) back into the queue of their type (a relearning card into the
    // learning queue), mod now; their schedule is kept and cards not suspended are untouched.
    ResultOf<int> unsuspendCards(const Ids& ids);
    // queue -1, mod now.
    ResultOf<int> suspendCards(const Ids& ids);
    // The cards and their review log; a note, with its remarks, only once no card of it remains.
    ResultOf<int> deleteCards(const Ids& ids);
    // A new note (fresh id and guid, no tags, usn 0) and a new card of the same deck and ord for
    // each selected card, in selection order; ids whose card or note is gone are skipped. Data:
    // the ids of the new cards.
    ResultOf<Ids> copyCards(const Ids& ids);
    // Gives the selected cards' notes the note type `mid` (mod now); their fields and the cards
    // stay as they are. Refuses a note type the collection does not have. Data: notes changed.
    ResultOf<int> changeCardsModel(const Ids& ids, qint64 mid);
    // Into the deck `did`, mod now; the schedule is kept. Refuses a deck the collection lacks.
    ResultOf<int> moveCards(const Ids& ids, qint64 did);
    // flags = flag (0 none, 1 red, 2 orange, 3 green, 4 blue), mod now.
    ResultOf<int> flagCards(const Ids& ids, int flag);

    // The note type of the card's note; nothing when the card or its note is gone or cannot be read.
    std::optional<qint64> noteTypeOf(qint64 cardId);

    // The text shown for an empty selection.
    static QString emptySelectionText();

private:
    DbService& db() const;
    DbService* m_db;
};

#pragma once

#include "common/Result.h"

#include <QString>
#include <QVariantMap>
#include <optional>

class DbService;

// Resetting a deck's study progress and moving a deck under another one. Both find the decks
// by id in the deck records as they are when the change runs (not as a screen last saw
// them), and change the records and the cards in one transaction.
class DeckMaintenance
{
public:
    // The deck and its sub-decks: every card back to new; the deck's own counters of today
    // to [0, 0]. The sub-decks' counters, the review log and the notes stay.
    static ResultOf<bool> resetProgress(DbService& db, qint64 deckId);
    // Moves the deck and its sub-decks under the target: A::B under X becomes X::B and A::B::C
    // becomes X::B::C. Refused when the target is the deck itself or one of its sub-decks, or
    // when a moved name is already taken. Data: the deck's new full name.
    static ResultOf<QString> moveDeck(DbService& db, qint64 deckId, qint64 targetId);
    // The deck record with this id as stored now.
    static std::optional<QVariantMap> deckRecord(DbService& db, qint64 deckId);
    // The same, a database failure logged and returned.
    static ResultOf<std::optional<QVariantMap>> readDeckRecord(DbService& db, qint64 deckId);

    static const char* const kMoveIntoItself;
    static const char* const kNameTaken;
    static const char* const kDeckMissing;
};

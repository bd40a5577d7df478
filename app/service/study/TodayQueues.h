#pragma once

#include "service/decks/DecksModel.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

class DbService;
struct ColSnapshot;

// Today's counts and lists of a deck and its sub-decks, from the decoded collection row and
// the `cards` table. Resets the deck record's counters of an earlier day in `deckMap` (in
// memory only).
class TodayQueues
{
public:
    // The counts of one deck, or summed over a tree.
    struct Counts
    {
        qint64 total = 0;
        qint64 newCount = 0;
        qint64 learned = 0;
        qint64 learning = 0;
        qint64 grasp = 0;
        qint64 learningDue = 0; // in learning, due before the cut-off
        qint64 reviewDue = 0;
        qint64 learningListed = 0; // in learning, due at the cut-off or before
        void add(const Counts& other);
    };

    // The learning cut-off of now: the collection's "collapseTime" seconds ahead.
    static qint64 learningCutoff(const ColSnapshot& col);
    // Every deck's counts by one pass over `cards`.
    static QHash<qint64, Counts> countsByDeck(DbService& db, qint64 cutoff);

    // The deck and its sub-decks in deck-name order. Throws std::invalid_argument for a deck
    // that is not among the readable records.
    static QList<qint64> treeIds(const ColSnapshot& col, qint64 deckId);

    // `counts` summed over the tree when the caller has them (the deck-list load); else they
    // are counted here. Without lists only the counts are filled (listsLoaded is false).
    enum class Lists { Read, Skip };
    static DecksModel forDeck(DbService& db, const ColSnapshot& col, QVariantMap& deckMap,
        const QHash<qint64, Counts>* countsByDeck = nullptr, Lists lists = Lists::Read);

    // A list of ids as one bound value: "did IN (SELECT value FROM json_each(?))".
    static QString idsJson(const QList<qint64>& ids);
};

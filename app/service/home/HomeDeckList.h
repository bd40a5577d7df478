#pragma once

#include "common/Result.h"
#include "service/decks/DecksModel.h"

#include <QList>
#include <QString>
#include <functional>

class DbService;

// The home tab's reads of the collection.
namespace HomeDeckList {

struct Listed {
    QList<DecksModel> decks; // the top-level decks the colour filter leaves, in the deck service's order
    QString notice; // the lasting notice above the list; empty when there is nothing to tell
    qint64 todayNewTotal = 0;
    qint64 todayReviewTotal = 0;
};

// The top-level decks with today's counters, filtered by the colour label `colorIndex` (0: all)
// as the cover map kept beside the collection assigns them. `notice` gets the deck service's
// passing notices. A database failure comes back logged, with the text to show.
ResultOf<Listed> load(DbService& db, int colorIndex, std::function<void(const QString&)> notice);

// How many top-level decks the collection holds, whatever a colour filter leaves.
ResultOf<int> topDeckCount(DbService& db, std::function<void(const QString&)> notice);

} // namespace HomeDeckList

#pragma once

#include "service/sync/SyncCache.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <vector>

class DbService;

// What changed in the collection since the last committed sync, found by comparing the
// current id-to-stamp maps with the cached ones.
struct SyncChangeSet {
    // The JSON text posted as "data": members "col", "decks", "dconf", "models", "cards",
    // "notes", "remarks", "revlog" in that order; "notes" holds only the first page.
    QString json;
    // Every changed note, in the order found; the ones after the first page follow in pages.
    QList<qint64> changedNoteIds;
    // The collection's maps as this change set describes it: what the server holds once it
    // has taken the change set (and the pages that follow).
    SyncMaps sentMaps;
    // The cards it sends, changed or new, in order of id.
    std::vector<qint64> sentCards;

    // Review-log rows of cards that no longer exist are deleted from the collection first. The
    // cached maps are made into the sent ones, so that a large collection's maps are held once.
    static SyncChangeSet build(DbService& db, const QVariantMap& colRow, SyncMaps cached, int pageSize);

    // The JSON text of a list of notes rows, for the ids given; ids without a row are skipped.
    static QString notesPage(DbService& db, const QList<qint64>& ids);
};

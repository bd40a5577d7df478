#pragma once

#include "common/ChangeSet.h"

#include <QObject>
#include <QVariantMap>
#include <optional>

class DbService;

// The one path by which the program's copy of the collection row follows the database. The
// collection's connection announces each commit with what it changed; this re-reads the row
// once, works out which of its members changed and sends `changed` once. Operations never
// refresh the copy themselves.
class CollectionChanges : public QObject {
    Q_OBJECT
public:
    static CollectionChanges& instance();

    // Makes the connection's commits refresh the copy: the application's collection only.
    static void follow(DbService& db);
    // A row a load has just read in full (the deck list, a deck page) becomes the copy.
    // Nothing is announced.
    static void keep(const QVariantMap& row);
    // The copy as last read or kept: what the next commit's row is compared with. Nothing
    // before the first read. Readers of the row use ColSnapshot::current instead.
    static const std::optional<QVariantMap>& cachedRow();
    // Drops the copy (a closed collection, tests).
    static void forget();
    // A writer on another connection (an import or the sync's pull on a worker, a restore) has
    // committed: re-reads the row on the collection's connection and announces that anything
    // may have changed. Called on the window's thread, after the writer's commit; a failure to
    // re-read is logged.
    static void announceAll(DbService& db);
    // Whatever a writer on another connection may have touched.
    static ChangeSet everything() { return { true, true, true, true, true }; }
    // The members (decks, note types, options groups) in which the two rows differ.
    static ChangeSet compare(const QVariantMap& before, const QVariantMap& after);

    // The commit listener: re-reads the row when the commit changed it, then announces.
    void committed(DbService& db, ChangeSet changes);

signals:
    void changed(const ChangeSet& changes);

private:
    std::optional<QVariantMap> m_row;
};

Q_DECLARE_METATYPE(ChangeSet)

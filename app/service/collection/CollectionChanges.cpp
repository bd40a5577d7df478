/*
 * Keeps one process-wide copy of the collection row in step with the database and broadcasts what
 * each commit changed. follow routes a connection's commits to committed, which re-reads row id 1
 * when the row was touched and compares decks, models and dconf with the kept copy. It then merges
 * those flags into the change set and emits changed once. announceAll sends the everything set
 * through the same path.
 */
#include "service/collection/CollectionChanges.h"

#include "common/Log.h"
#include "service/collection/DbService.h"

CollectionChanges& CollectionChanges::instance()
{
    // Created on the first call and never freed.
    static CollectionChanges* changes = new CollectionChanges;
    return *changes;
}

void CollectionChanges::follow(DbService& db)
{
    db.setCommitListener([](DbService& committed, const ChangeSet& changes) {
        instance().committed(committed, changes);
    });
}

void CollectionChanges::keep(const QVariantMap& row)
{
    instance().m_row = row;
}

const std::optional<QVariantMap>& CollectionChanges::cachedRow()
{
    return instance().m_row;
}

void CollectionChanges::forget()
{
    instance().m_row.reset();
}

void CollectionChanges::announceAll(DbService& db)
{
    try {
        instance().committed(db, everything());
    } catch (const std::exception& e) {
        // The writer's change is committed; only the cached row could not follow.
        applog::e(QStringLiteral("after a commit elsewhere: %1").arg(QString::fromUtf8(e.what())));
    }
}

ChangeSet CollectionChanges::compare(const QVariantMap& before, const QVariantMap& after)
{
    ChangeSet changes;
    changes.collectionRow = before != after;
    changes.decks = before.value("decks") != after.value("decks");
    changes.noteTypes = before.value("models") != after.value("models");
    changes.options = before.value("dconf") != after.value("dconf");
    return changes;
}

void CollectionChanges::committed(DbService& db, ChangeSet changes)
{
    if (changes.collectionRow) {
        if (std::optional<QVariantMap> row = db.queryOne("col", "id = 1")) {
            // Before any copy is kept, the comparison is against an empty map, so every member
            // present in the row counts as changed.
            const ChangeSet members = compare(m_row.value_or(QVariantMap()), *row);
            changes.decks = changes.decks || members.decks;
            changes.noteTypes = changes.noteTypes || members.noteTypes;
            changes.options = changes.options || members.options;
            keep(*row);
        }
    }
    emit changed(changes);
}

/*
 * Builds the JSON change set a sync posts by comparing the collection with the cached stamp maps.
 * The collection row's decks, dconf and models members are compared record by record in
 * recordChanges. For the four row tables, the cached maps are moved into sentMaps and
 * becomeCollection updates them; its differences choose the rows rowsOf reads. The result carries
 * the JSON, the changed note ids for later pages, the sent cards in id order and the maps the
 * server will hold afterwards.
 */
#include "service/sync/SyncChangeSet.h"

#include "common/OrderedJson.h"
#include "service/collection/DbService.h"
#include "service/sync/SyncTables.h"

#include <QSet>
#include <algorithm>

namespace {

bool sameStamp(const std::optional<qint64>& a, const std::optional<qint64>& b)
{
    // A record without a stamp can never be shown to be unchanged.
    return a && b && *a == *b;
}

// {"replace": {id: record}, "delete": [id]} of one JSON member of the collection row.
OJson recordChanges(const QString& memberText, const StampMap& cached)
{
    const OJson records = OrderedJson::parseObject(memberText).value_or(OJson::object());
    // Current records by their "id" written as text.
    QMap<QString, const OJson*> current;
    QList<QString> currentOrder;
    for (const auto& [key, record] : records.items()) {
        if (!record.is_object())
            continue;
        const auto id = record.find("id");
        const QString idText = id != record.end() ? OrderedJson::keyText(*id) : QString::fromStdString(key);
        current.insert(idText, &record);
        currentOrder.append(idText);
    }
    const auto stampOf = [](const OJson& record) -> std::optional<qint64> {
        const auto mod = record.find("mod");
        return mod != record.end() ? OrderedJson::toInt(*mod) : std::nullopt;
    };

    OJson replace = OJson::object();
    OJson deleted = OJson::array();
    // A cached id that is now missing is deleted, and one that is not numeric is dropped; a
    // present one is replaced when its stamp differs. Cached {1:5, 2:7} against current {1:6, 3:9}
    // gives replace 1 and delete 2, and 3 is then added as new below.
    for (auto it = cached.cbegin(); it != cached.cend(); ++it) {
        const OJson* record = current.value(it.key());
        if (!record) {
            bool ok = false;
            const qint64 id = it.key().toLongLong(&ok);
            if (ok)
                deleted.push_back(id);
            continue;
        }
        if (!sameStamp(stampOf(*record), it.value()))
            replace[it.key().toStdString()] = *record;
    }
    // New records follow in the member's own order.
    for (const QString& id : std::as_const(currentOrder)) {
        if (!cached.contains(id))
            replace[id.toStdString()] = *current.value(id);
    }
    return OJson { { "replace", replace }, { "delete", deleted } };
}

OJson rowsOf(DbService& db, const SqlText& table, const QList<qint64>& ids)
{
    OJson rows = OJson::array();
    for (qint64 id : ids) {
        // One query per id; an id whose row is gone is left out.
        if (const auto row = db.queryOne(table, "id = ?", { id }))
            rows.push_back(SyncTables::encodeRow(table.toString(), *row));
    }
    return rows;
}

OJson idList(const QList<qint64>& ids)
{
    OJson list = OJson::array();
    for (qint64 id : ids)
        list.push_back(id);
    return list;
}

} // namespace

SyncChangeSet SyncChangeSet::build(DbService& db, const QVariantMap& colRow, SyncMaps cached, int pageSize)
{
    SyncChangeSet set;
    // Review-log rows of deleted cards go first, so they are neither sent nor cached.
    db.transaction([&](DbService& tx) {
        const auto orphans = tx.rawQuery("SELECT revlog.id AS revlogId FROM revlog WHERE NOT EXISTS (SELECT "
                                         "1 FROM cards WHERE cards.id = revlog.cid)");
        for (const QVariantMap& row : orphans)
            tx.deleteRows("revlog", "id = ?", { row.value("revlogId") });
    });

    OJson col = OJson::object();
    // Every other column is sent as is under col.replace; the three JSON members are sent as
    // record changes instead.
    for (auto it = colRow.cbegin(); it != colRow.cend(); ++it) {
        if (it.key() == QLatin1String("decks") || it.key() == QLatin1String("dconf")
            || it.key() == QLatin1String("models"))
            continue;
        col[it.key().toStdString()] = OrderedJson::fromVariant(it.value());
    }

    OJson data = OJson::object();
    data["col"] = OJson { { "replace", col } };
    data["decks"] = recordChanges(colRow.value("decks").toString(), cached.decks);
    data["dconf"] = recordChanges(colRow.value("dconf").toString(), cached.dconf);
    data["models"] = recordChanges(colRow.value("models").toString(), cached.models);

    // From here cached is moved, and sentMaps is changed in place into the collection's current
    // maps.
    set.sentMaps = std::move(cached);
    const SyncMaps::RowDifferences rows = set.sentMaps.becomeCollection(db, colRow);
    set.changedNoteIds = rows.notes.changed;
    set.sentCards.assign(rows.cards.changed.cbegin(), rows.cards.changed.cend());
    std::sort(set.sentCards.begin(), set.sentCards.end());

    data["cards"] = OJson { { "replace", rowsOf(db, "cards", rows.cards.changed) },
        { "delete", idList(rows.cards.deleted) } };
    // Only the first pageSize changed notes are sent now, and at least one: a pageSize of 0 still
    // sends one note.
    data["notes"] = OJson { { "replace", rowsOf(db, "notes", rows.notes.changed.mid(0, qMax(pageSize, 1))) },
        { "delete", idList(rows.notes.deleted) } };
    data["remarks"] = OJson { { "replace", rowsOf(db, "remarks", rows.remarks.changed) },
        { "delete", idList(rows.remarks.deleted) } };
    data["revlog"] = OJson { { "replace", rowsOf(db, "revlog", rows.revlog.changed) },
        { "delete", idList(rows.revlog.deleted) } };
    set.json = OrderedJson::dump(data);
    return set;
}

QString SyncChangeSet::notesPage(DbService& db, const QList<qint64>& ids)
{
    return OrderedJson::dump(rowsOf(db, "notes", ids));
}

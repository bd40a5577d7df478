#include "service/sync/SyncChangeSet.h"

#include "common/OrderedJson.h"
#include "service/collection/DbService.h"
#include "service/sync/SyncTables.h"

#include <QSet>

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
    for (const QString& id : std::as_const(currentOrder)) {
        if (!cached.contains(id))
            replace[id.toStdString()] = *current.value(id);
    }
    return OJson { { "replace", replace }, { "delete", deleted } };
}

struct RowDiff {
    QList<qint64> changed;
    QList<qint64> deleted;
};

RowDiff diffRows(const StampMap& current, const StampMap& cached)
{
    RowDiff diff;
    for (auto it = cached.cbegin(); it != cached.cend(); ++it) {
        bool ok = false;
        const qint64 id = it.key().toLongLong(&ok);
        if (!ok)
            continue;
        const auto now = current.constFind(it.key());
        if (now == current.cend())
            diff.deleted.append(id);
        else if (!sameStamp(now.value(), it.value()))
            diff.changed.append(id);
    }
    for (auto it = current.cbegin(); it != current.cend(); ++it) {
        if (!cached.contains(it.key()))
            diff.changed.append(it.key().toLongLong());
    }
    return diff;
}

OJson rowsOf(DbService& db, const SqlText& table, const QList<qint64>& ids)
{
    OJson rows = OJson::array();
    for (qint64 id : ids) {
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

SyncChangeSet SyncChangeSet::build(
    DbService& db, const QVariantMap& colRow, const SyncMaps& cached, int pageSize)
{
    SyncChangeSet set;
    // Review-log rows of deleted cards go first, so they are neither sent nor cached.
    db.transaction([&](DbService& tx) {
        const auto orphans = tx.rawQuery("SELECT revlog.id AS revlogId FROM revlog WHERE NOT EXISTS (SELECT "
                                         "1 FROM cards WHERE cards.id = revlog.cid)");
        for (const QVariantMap& row : orphans)
            tx.deleteRows("revlog", "id = ?", { row.value("revlogId") });
    });
    set.sentMaps = SyncMaps::fromCollection(db, colRow);

    OJson col = OJson::object();
    for (auto it = colRow.cbegin(); it != colRow.cend(); ++it) {
        if (it.key() == QLatin1String("decks") || it.key() == QLatin1String("dconf")
            || it.key() == QLatin1String("models"))
            continue;
        col[it.key().toStdString()] = OrderedJson::fromVariant(it.value());
    }

    const RowDiff cards = diffRows(set.sentMaps.cards, cached.cards);
    const RowDiff notes = diffRows(set.sentMaps.notes, cached.notes);
    const RowDiff remarks = diffRows(set.sentMaps.remarks, cached.remarks);
    const RowDiff revlog = diffRows(set.sentMaps.revlog, cached.revlog);
    set.changedNoteIds = notes.changed;

    OJson data = OJson::object();
    data["col"] = OJson { { "replace", col } };
    data["decks"] = recordChanges(colRow.value("decks").toString(), cached.decks);
    data["dconf"] = recordChanges(colRow.value("dconf").toString(), cached.dconf);
    data["models"] = recordChanges(colRow.value("models").toString(), cached.models);
    data["cards"]
        = OJson { { "replace", rowsOf(db, "cards", cards.changed) }, { "delete", idList(cards.deleted) } };
    data["notes"] = OJson { { "replace", rowsOf(db, "notes", notes.changed.mid(0, qMax(pageSize, 1))) },
        { "delete", idList(notes.deleted) } };
    data["remarks"] = OJson { { "replace", rowsOf(db, "remarks", remarks.changed) },
        { "delete", idList(remarks.deleted) } };
    data["revlog"]
        = OJson { { "replace", rowsOf(db, "revlog", revlog.changed) }, { "delete", idList(revlog.deleted) } };
    set.json = OrderedJson::dump(data);
    return set;
}

QString SyncChangeSet::notesPage(DbService& db, const QList<qint64>& ids)
{
    return OrderedJson::dump(rowsOf(db, "notes", ids));
}

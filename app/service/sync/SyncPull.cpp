#include "service/sync/SyncPull.h"

#include "common/TimeUtil.h"
#include "service/collection/DbService.h"
#include "service/sync/SyncTables.h"

namespace {

// A part that passed its check, or the reason it did not.
using Checked = ResultOf<bool>;

Checked passed() { return Checked::success(true); }
Checked fail(const QString& reason) { return Checked::error(reason); }

// The member's {"replace", "delete"} object; a missing or null member changes nothing.
Checked memberOf(const OJson& data, const char* name, const OJson** member)
{
    *member = nullptr;
    const auto found = data.find(name);
    if (found == data.end() || found->is_null())
        return passed();
    if (!found->is_object())
        return fail(QStringLiteral("%1 is not an object").arg(name));
    *member = &*found;
    return passed();
}

const OJson* listOf(const OJson& member, const char* name, bool* ok)
{
    *ok = true;
    const auto found = member.find(name);
    if (found == member.end() || found->is_null())
        return nullptr;
    if (!found->is_array()) {
        *ok = false;
        return nullptr;
    }
    return &*found;
}

Checked parseIds(const OJson& member, const QString& table, QList<qint64>* ids)
{
    bool ok = true;
    const OJson* list = listOf(member, "delete", &ok);
    if (!ok)
        return fail(QStringLiteral("%1 delete is not a list").arg(table));
    if (!list)
        return passed();
    for (const OJson& id : *list) {
        if (!id.is_number_integer())
            return fail(QStringLiteral("%1 delete holds a value that is not an id").arg(table));
        ids->append(id.get<qint64>());
    }
    return passed();
}

Checked parseRows(const OJson& data, const QString& table, SyncPull::Rows* rows)
{
    const OJson* member = nullptr;
    if (Checked found = memberOf(data, table.toUtf8().constData(), &member); !found.ok() || !member)
        return found;
    bool ok = true;
    const OJson* list = listOf(*member, "replace", &ok);
    if (!ok)
        return fail(QStringLiteral("%1 replace is not a list").arg(table));
    if (list) {
        for (const OJson& array : *list) {
            auto row = SyncTables::decodeRow(table, array);
            if (!row.ok())
                return row.with(false);
            rows->replace.append(std::move(row.data));
        }
    }
    return parseIds(*member, table, &rows->deleted);
}

Checked parseRecords(const OJson& data, const char* name, SyncPull::Records* records)
{
    const OJson* member = nullptr;
    if (Checked found = memberOf(data, name, &member); !found.ok() || !member)
        return found;
    const auto replace = member->find("replace");
    if (replace != member->end() && !replace->is_null()) {
        if (!replace->is_object())
            return fail(QStringLiteral("%1 replace is not an object").arg(name));
        for (const auto& [key, record] : replace->items()) {
            bool numeric = false;
            QString(QString::fromStdString(key)).toLongLong(&numeric);
            if (!numeric || !record.is_object())
                return fail(QStringLiteral("%1 replace holds a bad record").arg(name));
            records->replace.emplace_back(QString::fromStdString(key), record);
        }
    }
    QList<qint64> ids;
    if (Checked parsed = parseIds(*member, name, &ids); !parsed.ok())
        return parsed;
    for (qint64 id : ids)
        records->deleted.append(QString::number(id));
    return passed();
}

Checked parseLastId(const OJson& member, std::optional<qint64>* lastId)
{
    const auto found = member.find("last_id");
    *lastId = std::nullopt;
    if (found == member.end() || found->is_null())
        return passed();
    if (!found->is_number_integer())
        return fail(QStringLiteral("last_id is not an integer"));
    *lastId = found->get<qint64>();
    return passed();
}

void checkCancel(const std::atomic_bool* cancel)
{
    if (cancel && cancel->load())
        throw DbError(QStringLiteral("sync cancelled"));
}

void writeRows(DbService& db, const SqlText& table, const SyncPull::Rows& rows, StampMap* stamps,
    const std::atomic_bool* cancel)
{
    int written = 0;
    const int stampColumn = SyncTables::stampColumnOf(table.toString());
    const QString stampName = SyncTables::columnsOf(table.toString()).value(stampColumn);
    for (qint64 id : rows.deleted) {
        if (++written % 256 == 0)
            checkCancel(cancel);
        db.deleteRows(table, "id = ?", { id });
        stamps->remove(QString::number(id));
    }
    for (const QVariantMap& row : rows.replace) {
        if (++written % 256 == 0)
            checkCancel(cancel);
        db.insert(table, row, DbService::ConflictAlgorithm::Replace);
        stamps->insert(QString::number(row.value("id").toLongLong()), row.value(stampName).toLongLong());
    }
}

// The record object of a collection-row member with the pulled changes laid over it.
OJson mergedRecords(const QString& baseText, const SyncPull::Records& records, StampMap* stamps)
{
    OJson merged = OrderedJson::parseObject(baseText).value_or(OJson::object());
    for (const QString& id : records.deleted) {
        merged.erase(id.toStdString());
        stamps->remove(id);
    }
    for (const auto& [id, record] : records.replace) {
        merged[id.toStdString()] = record;
        const auto mod = record.find("mod");
        stamps->insert(id, mod != record.end() ? OrderedJson::toInt(*mod) : std::nullopt);
    }
    return merged;
}

} // namespace

ResultOf<SyncPull> SyncPull::parseFirst(const OJson& data)
{
    using Parsed = ResultOf<SyncPull>;
    if (!data.is_object())
        return Parsed::error(QStringLiteral("pull data is not an object"));
    SyncPull pull;
    const OJson* col = nullptr;
    if (Checked found = memberOf(data, "col", &col); !found.ok())
        return found.with(SyncPull());
    if (col) {
        const auto replace = col->find("replace");
        if (replace != col->end() && !replace->is_null()) {
            auto decoded = SyncTables::decodeCol(*replace);
            if (!decoded.ok())
                return decoded.with(SyncPull());
            pull.col = std::move(decoded.data);
        }
    }
    for (const auto& [name, records] : { std::pair { "decks", &pull.decks }, std::pair { "models", &pull.models },
             std::pair { "dconf", &pull.dconf } }) {
        if (Checked parsed = parseRecords(data, name, records); !parsed.ok())
            return parsed.with(SyncPull());
    }
    for (const auto& [table, rows] : { std::pair { "cards", &pull.cards }, std::pair { "notes", &pull.notes },
             std::pair { "remarks", &pull.remarks }, std::pair { "revlog", &pull.revlog } }) {
        if (Checked parsed = parseRows(data, table, rows); !parsed.ok())
            return parsed.with(SyncPull());
    }
    const OJson* notes = nullptr;
    memberOf(data, "notes", &notes);
    if (notes) {
        if (Checked parsed = parseLastId(*notes, &pull.lastId); !parsed.ok())
            return parsed.with(SyncPull());
    }
    if (pull.lastId && *pull.lastId <= 0)
        return Parsed::error(QStringLiteral("last_id %1 does not move forward").arg(*pull.lastId));
    return Parsed::success(std::move(pull));
}

ResultOf<SyncPull::NotesPage> SyncPull::parseNotesPage(const OJson& data)
{
    using Parsed = ResultOf<NotesPage>;
    if (!data.is_object())
        return Parsed::error(QStringLiteral("notes page is not an object"));
    bool ok = true;
    const OJson* list = listOf(data, "replace", &ok);
    if (!ok)
        return Parsed::error(QStringLiteral("notes page replace is not a list"));
    NotesPage page;
    if (list) {
        for (const OJson& array : *list) {
            auto row = SyncTables::decodeRow("notes", array);
            if (!row.ok())
                return row.with(NotesPage());
            page.rows.append(std::move(row.data));
        }
    }
    if (Checked parsed = parseLastId(data, &page.lastId); !parsed.ok())
        return parsed.with(NotesPage());
    return Parsed::success(std::move(page));
}

ResultOf<bool> SyncPull::addNotesPage(NotesPage page)
{
    // A server that hands back the same position would keep the run asking for ever.
    if (page.lastId && lastId && *page.lastId <= *lastId)
        return fail(QStringLiteral("last_id %1 does not move past %2").arg(*page.lastId).arg(*lastId));
    notes.replace += page.rows;
    lastId = page.lastId;
    return passed();
}

ResultOf<bool> SyncPull::addNotesPage(const OJson& data)
{
    auto page = parseNotesPage(data);
    return page.ok() ? addNotesPage(std::move(page.data)) : page.with(false);
}

SyncMaps SyncPull::apply(DbService& db, bool download, const SyncMaps& sent, QVariantMap* colRow,
    const std::atomic_bool* cancel) const
{
    SyncMaps maps = download ? SyncMaps() : sent;
    db.transaction([&](DbService& tx) {
        if (col) {
            QVariantMap values = *col;
            values["mod"] = TimeUtil::nowMilliseconds();
            tx.update("col", values, "id = ?", { 1 });
        }
        const auto row = tx.queryOne("col", "id = 1");
        if (!row)
            throw DbError(QStringLiteral("the collection row is missing"));
        // Records that came inside the collection row replace what this run sent of them.
        for (const auto& [member, stamps] : { std::pair { "decks", &maps.decks },
                 std::pair { "models", &maps.models }, std::pair { "dconf", &maps.dconf } }) {
            if (col && col->contains(member))
                *stamps = SyncMaps::recordStamps(col->value(member).toString());
        }
        const auto base = [&](const char* member) {
            return download && !(col && col->contains(member)) ? QStringLiteral("{}")
                                                               : row->value(member).toString();
        };
        const OJson decksNow = mergedRecords(base("decks"), decks, &maps.decks);
        const OJson modelsNow = mergedRecords(base("models"), models, &maps.models);
        const OJson dconfNow = mergedRecords(base("dconf"), dconf, &maps.dconf);
        if (decksNow.empty() || modelsNow.empty())
            throw DbError(QStringLiteral("the synced collection would have no decks or no note types"));
        tx.update("col",
            { { "mod", TimeUtil::nowMilliseconds() }, { "decks", OrderedJson::dump(decksNow) },
                { "models", OrderedJson::dump(modelsNow) }, { "dconf", OrderedJson::dump(dconfNow) } },
            "id = ?", { 1 });

        if (download) {
            for (const SqlText& table :
                { SqlText("cards"), SqlText("notes"), SqlText("revlog"), SqlText("remarks") })
                tx.deleteRows(table);
        }
        writeRows(tx, "cards", cards, &maps.cards, cancel);
        writeRows(tx, "notes", notes, &maps.notes, cancel);
        writeRows(tx, "remarks", remarks, &maps.remarks, cancel);
        writeRows(tx, "revlog", revlog, &maps.revlog, cancel);
        checkCancel(cancel);
        if (colRow)
            *colRow = tx.queryOne("col", "id = 1").value_or(QVariantMap());
    });
    return maps;
}

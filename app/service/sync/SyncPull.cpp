#include "service/sync/SyncPull.h"

#include "common/TimeUtil.h"
#include "service/collection/DbService.h"
#include "service/sync/SyncTables.h"

namespace {

bool fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

// The member's {"replace", "delete"} object; a missing or null member changes nothing.
bool memberOf(const OJson& data, const char* name, const OJson** member, QString* error)
{
    *member = nullptr;
    const auto found = data.find(name);
    if (found == data.end() || found->is_null())
        return true;
    if (!found->is_object())
        return fail(error, QStringLiteral("%1 is not an object").arg(name));
    *member = &*found;
    return true;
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

bool parseIds(const OJson& member, const QString& table, QList<qint64>* ids, QString* error)
{
    bool ok = true;
    const OJson* list = listOf(member, "delete", &ok);
    if (!ok)
        return fail(error, QStringLiteral("%1 delete is not a list").arg(table));
    if (!list)
        return true;
    for (const OJson& id : *list) {
        if (!id.is_number_integer())
            return fail(error, QStringLiteral("%1 delete holds a value that is not an id").arg(table));
        ids->append(id.get<qint64>());
    }
    return true;
}

bool parseRows(const OJson& data, const QString& table, SyncPull::Rows* rows, QString* error)
{
    const OJson* member = nullptr;
    if (!memberOf(data, table.toUtf8().constData(), &member, error))
        return false;
    if (!member)
        return true;
    bool ok = true;
    const OJson* list = listOf(*member, "replace", &ok);
    if (!ok)
        return fail(error, QStringLiteral("%1 replace is not a list").arg(table));
    if (list) {
        for (const OJson& array : *list) {
            auto row = SyncTables::decodeRow(table, array, error);
            if (!row)
                return false;
            rows->replace.append(std::move(*row));
        }
    }
    return parseIds(*member, table, &rows->deleted, error);
}

bool parseRecords(const OJson& data, const char* name, SyncPull::Records* records, QString* error)
{
    const OJson* member = nullptr;
    if (!memberOf(data, name, &member, error))
        return false;
    if (!member)
        return true;
    const auto replace = member->find("replace");
    if (replace != member->end() && !replace->is_null()) {
        if (!replace->is_object())
            return fail(error, QStringLiteral("%1 replace is not an object").arg(name));
        for (const auto& [key, record] : replace->items()) {
            bool numeric = false;
            QString(QString::fromStdString(key)).toLongLong(&numeric);
            if (!numeric || !record.is_object())
                return fail(error, QStringLiteral("%1 replace holds a bad record").arg(name));
            records->replace.emplace_back(QString::fromStdString(key), record);
        }
    }
    QList<qint64> ids;
    if (!parseIds(*member, name, &ids, error))
        return false;
    for (qint64 id : ids)
        records->deleted.append(QString::number(id));
    return true;
}

bool parseLastId(const OJson& member, std::optional<qint64>* lastId, QString* error)
{
    const auto found = member.find("last_id");
    *lastId = std::nullopt;
    if (found == member.end() || found->is_null())
        return true;
    if (!found->is_number_integer())
        return fail(error, QStringLiteral("last_id is not an integer"));
    *lastId = found->get<qint64>();
    return true;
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

std::optional<SyncPull> SyncPull::parseFirst(const OJson& data, QString* error)
{
    if (!data.is_object()) {
        fail(error, QStringLiteral("pull data is not an object"));
        return std::nullopt;
    }
    SyncPull pull;
    const OJson* col = nullptr;
    if (!memberOf(data, "col", &col, error))
        return std::nullopt;
    if (col) {
        const auto replace = col->find("replace");
        if (replace != col->end() && !replace->is_null()) {
            pull.col = SyncTables::decodeCol(*replace, error);
            if (!pull.col)
                return std::nullopt;
        }
    }
    if (!parseRecords(data, "decks", &pull.decks, error) || !parseRecords(data, "models", &pull.models, error)
        || !parseRecords(data, "dconf", &pull.dconf, error))
        return std::nullopt;
    for (const auto& [table, rows] : { std::pair { "cards", &pull.cards }, std::pair { "notes", &pull.notes },
             std::pair { "remarks", &pull.remarks }, std::pair { "revlog", &pull.revlog } }) {
        if (!parseRows(data, table, rows, error))
            return std::nullopt;
    }
    const OJson* notes = nullptr;
    memberOf(data, "notes", &notes, error);
    if (notes && !parseLastId(*notes, &pull.lastId, error))
        return std::nullopt;
    if (pull.lastId && *pull.lastId <= 0) {
        fail(error, QStringLiteral("last_id %1 does not move forward").arg(*pull.lastId));
        return std::nullopt;
    }
    return pull;
}

std::optional<SyncPull::NotesPage> SyncPull::parseNotesPage(const OJson& data, QString* error)
{
    if (!data.is_object()) {
        fail(error, QStringLiteral("notes page is not an object"));
        return std::nullopt;
    }
    bool ok = true;
    const OJson* list = listOf(data, "replace", &ok);
    if (!ok) {
        fail(error, QStringLiteral("notes page replace is not a list"));
        return std::nullopt;
    }
    NotesPage page;
    if (list) {
        for (const OJson& array : *list) {
            auto row = SyncTables::decodeRow("notes", array, error);
            if (!row)
                return std::nullopt;
            page.rows.append(std::move(*row));
        }
    }
    if (!parseLastId(data, &page.lastId, error))
        return std::nullopt;
    return page;
}

bool SyncPull::addNotesPage(NotesPage page, QString* error)
{
    // A server that hands back the same position would keep the run asking for ever.
    if (page.lastId && lastId && *page.lastId <= *lastId)
        return fail(error, QStringLiteral("last_id %1 does not move past %2").arg(*page.lastId).arg(*lastId));
    notes.replace += page.rows;
    lastId = page.lastId;
    return true;
}

bool SyncPull::addNotesPage(const OJson& data, QString* error)
{
    auto page = parseNotesPage(data, error);
    return page && addNotesPage(std::move(*page), error);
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

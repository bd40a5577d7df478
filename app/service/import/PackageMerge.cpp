/*
 * Merges the package's deck, note type and options group JSON into a copy of the collection's, and
 * returns the merged members with maps from package ids to the ids its cards and notes should use.
 * Decks match local decks by name, note types by id plus fields and template count, and options
 * groups by id plus name. A package record that clashes with a different local record moves to a
 * fresh id, and written decks that point at a moved group follow it. Fresh deck and group ids come
 * from an IdPool seeded with every id on both sides. Missing parent decks of "::" names are
 * created, and a cover deck is chosen last.
 */
#include "service/import/PackageMerge.h"

#include <QSet>
#include <QStringList>
#include <stdexcept>

namespace {

// The record's own "id" wins over its map key; the key is used only when the record has no
// convertible id, and nothing comes back when neither converts.
std::optional<qint64> recordId(const std::string& key, const OJson& record)
{
    if (record.is_object() && record.contains("id"))
        if (auto id = OrderedJson::toInt(record["id"]))
            return id;
    return OrderedJson::toInt(OJson(key));
}

// Empty when the record lacks a string "name"; callers treat an empty name as no name.
QString recordName(const OJson& record)
{
    if (!record.is_object() || !record.contains("name") || !record["name"].is_string())
        return {};
    return QString::fromStdString(record["name"].get<std::string>());
}

std::string idKey(qint64 id)
{
    return std::to_string(id);
}

// Hands out ids at or above a preferred value that no deck or options group uses yet.
class IdPool {
public:
    void take(qint64 id) { m_used.insert(id); }
    // Probes upward from the preferred value: with 5 and 6 taken, allocate(5) returns 7 and marks
    // it taken, so a second allocate(5) returns 8.
    qint64 allocate(qint64 preferred)
    {
        qint64 id = preferred;
        while (m_used.contains(id))
            ++id;
        m_used.insert(id);
        return id;
    }

private:
    QSet<qint64> m_used;
};

// A missing or unreadable "mod" counts as 0, and isNewer needs a strictly greater mod, so equal
// mods keep the local record.
qint64 modOf(const OJson& record)
{
    if (!record.is_object() || !record.contains("mod"))
        return 0;
    return OrderedJson::toInt(record["mod"]).value_or(0);
}

bool isNewer(const OJson& incoming, const OJson& local)
{
    return modOf(incoming) > modOf(local);
}

// A field without a name still adds an empty entry, so positions stay aligned when two lists are
// compared.
QStringList fieldNames(const OJson& model)
{
    QStringList names;
    if (!model.is_object() || !model.contains("flds") || !model["flds"].is_array())
        return names;
    for (const OJson& field : model["flds"])
        names.append(recordName(field));
    return names;
}

int templateCount(const OJson& model)
{
    if (!model.is_object() || !model.contains("tmpls") || !model["tmpls"].is_array())
        return 0;
    return int(model["tmpls"].size());
}

void requireObject(const OJson& value, const char* what)
{
    if (!value.is_object())
        throw std::invalid_argument(std::string(what) + " is not a JSON object");
}

} // namespace

bool PackageMerge::isSameNoteType(const OJson& a, const OJson& b)
{
    return fieldNames(a) == fieldNames(b) && templateCount(a) == templateCount(b);
}

bool PackageMerge::isBuiltInModelId(qint64 id)
{
    return id >= 1000000000000 && id <= 1000000000004;
}

// Only groups whose "new" is an object holding a "delays" array are converted; integer delays pass
// unchanged, while 2.9 becomes 2 and -0.5 becomes 0.
void PackageMerge::truncateNewDelays(OJson& dconf)
{
    if (!dconf.is_object())
        return;
    for (auto& [key, group] : dconf.items()) {
        if (!group.is_object() || !group.contains("new") || !group["new"].is_object())
            continue;
        OJson& delays = group["new"]["delays"];
        if (!delays.is_array())
            continue;
        for (OJson& delay : delays) {
            if (delay.is_number_float())
                delay = qint64(delay.get<double>()); // toward zero
        }
    }
}

PackageMerge::Outcome PackageMerge::merge(const Members& local, const Members& package, qint64 now)
{
    // All six members are checked before any merging, so a bad member throws without a partial
    // outcome.
    requireObject(local.decks, "local decks");
    requireObject(local.models, "local models");
    requireObject(local.dconf, "local dconf");
    requireObject(package.decks, "package decks");
    requireObject(package.models, "package models");
    requireObject(package.dconf, "package dconf");

    Outcome outcome;
    IdPool ids;
    QHash<QString, qint64> localByName;
    // Each local deck id is reserved; the first local deck seen with a given name is the one that
    // package decks of that name join.
    for (const auto& [key, record] : local.decks.items()) {
        const auto id = recordId(key, record);
        if (!id)
            continue;
        ids.take(*id);
        const QString name = recordName(record);
        if (!name.isEmpty() && !localByName.contains(name))
            localByName.insert(name, *id);
    }
    for (const auto& [key, group] : local.dconf.items())
        if (auto id = OrderedJson::toInt(OJson(key)))
            ids.take(*id);

    // The package's decks with a usable id and name, in member order.
    struct PackageDeck {
        qint64 id;
        QString name;
        const OJson* record;
    };
    QList<PackageDeck> packageDecks;
    QSet<QString> packageNames;
    // Package decks with no usable id or an empty name are dropped here, so they get neither a
    // deckIdMap entry nor a record.
    for (const auto& [key, record] : package.decks.items()) {
        const auto id = recordId(key, record);
        const QString name = recordName(record);
        if (!id || name.isEmpty())
            continue;
        ids.take(*id);
        packageDecks.append({ *id, name, &record });
        packageNames.insert(name);
    }
    // Package group ids are reserved too, so a fresh group id never equals a package group key
    // that the loop further down has yet to visit.
    for (const auto& [key, group] : package.dconf.items())
        if (auto id = OrderedJson::toInt(OJson(key)))
            ids.take(*id);

    // Tested by map key "1", not by record id.
    const bool keepLocalDeckOne = local.decks.contains("1");
    QList<OJson> written; // package records, then created parents
    QList<QPair<qint64, QString>> coverCandidates;
    QList<OJson> created;
    QList<QPair<qint64, QString>> createdCandidates;
    QSet<QString> createdNames;
    QHash<qint64, const OJson*> localDeckById;
    for (const auto& [key, record] : local.decks.items())
        if (const auto id = recordId(key, record))
            localDeckById.insert(*id, &record);
    for (int i = 0; i < packageDecks.size(); ++i) {
        const PackageDeck& deck = packageDecks[i];
        // The package's deck 1 lands in the collection's deck 1, writes no record and is never a
        // cover candidate.
        if (deck.id == 1 && keepLocalDeckOne) {
            outcome.deckIdMap.insert(1, 1);
            continue;
        }
        const qint64 sameName = localByName.value(deck.name, 0);
        if (sameName != 0) {
            // One deck per name: the package's cards join the local deck, whose record changes
            // only for a later edit of the same deck.
            outcome.deckIdMap.insert(deck.id, sameName);
            // Only a same-name local deck that also has the same id can take the package record,
            // and only for a later mod; a same name under another id just redirects cards.
            if (sameName == deck.id && isNewer(*deck.record, *localDeckById.value(deck.id))) {
                OJson record = *deck.record;
                record["id"] = deck.id;
                written.append(std::move(record));
            }
        } else {
            // A local deck of another name holding the id keeps it; the package's deck moves.
            const qint64 id = localDeckById.contains(deck.id) ? ids.allocate(now + i) : deck.id;
            outcome.deckIdMap.insert(deck.id, id);
            OJson record = *deck.record;
            record["id"] = id;
            written.append(std::move(record));
        }
        coverCandidates.append({ outcome.deckIdMap.value(deck.id), deck.name });

        // Every missing ancestor, from the top down.
        const QStringList levels = deck.name.split(QStringLiteral("::"));
        // For "A::B::C" the ancestors checked are "A" and then "A::B"; names present in the
        // package, the collection or already created are skipped.
        for (int depth = 1; depth < levels.size(); ++depth) {
            const QString ancestor = levels.mid(0, depth).join(QStringLiteral("::"));
            if (packageNames.contains(ancestor) || localByName.contains(ancestor)
                || createdNames.contains(ancestor))
                continue;
            const qint64 id = ids.allocate(now + i + (depth == 1 ? 0 : 102));
            // A created parent copies the first package deck's record with only its id and name
            // replaced, so it inherits that deck's other fields; created parents get no deckIdMap
            // entry.
            OJson record = *packageDecks.first().record;
            record["id"] = id;
            record["name"] = ancestor.toStdString();
            created.append(std::move(record));
            createdNames.insert(ancestor);
            createdCandidates.append({ id, ancestor });
        }
    }
    // Parents go after all package records in both lists, so the reverse scan for a cover reaches
    // created parents first.
    written.append(created);
    coverCandidates.append(createdCandidates);

    OJson packageDconf = package.dconf;
    // Decks of the package that use its group "1" get their own copy of it: the collection's
    // group "1" belongs to the collection's deck "1".
    bool usesGroupOne = false;
    for (const OJson& record : std::as_const(written))
        if (OrderedJson::toInt(record.value("id", OJson())) != 1 && record.contains("conf")
            && OrderedJson::toInt(record["conf"]) == 1)
            usesGroupOne = true;
    // The package's own group "1" stays in packageDconf; the loop below drops it when the
    // collection has a "1" and otherwise adds it unchanged.
    if (usesGroupOne && packageDconf.contains("1")) {
        const qint64 groupId = ids.allocate(now);
        OJson copy = packageDconf["1"];
        if (copy.is_object())
            copy["id"] = groupId;
        packageDconf[idKey(groupId)] = std::move(copy);
        for (OJson& record : written)
            if (OrderedJson::toInt(record["id"]) != 1 && record.contains("conf")
                && OrderedJson::toInt(record["conf"]) == 1)
                record["conf"] = groupId;
    }

    // An options group whose id the collection uses for a group of another name moves to a
    // new id, and the package's decks follow it.
    OJson incomingGroups = OJson::object();
    for (const auto& [key, group] : packageDconf.items()) {
        if (key == "1" && local.dconf.contains("1"))
            continue;
        // A group id the collection lacks comes in as it is; the copy made above always takes this
        // path, because its id is fresh.
        if (!local.dconf.contains(key)) {
            incomingGroups[key] = group;
            continue;
        }
        const OJson& mine = local.dconf[key];
        if (recordName(mine) == recordName(group)) {
            if (isNewer(group, mine))
                incomingGroups[key] = group;
            continue;
        }
        // Same id, different name: the package group gets a fresh id and every written deck
        // pointing at the old id is repointed; local decks not written in this run keep the
        // collection's group.
        const qint64 groupId = ids.allocate(now);
        OJson copy = group;
        if (copy.is_object())
            copy["id"] = groupId;
        incomingGroups[idKey(groupId)] = std::move(copy);
        const auto oldId = OrderedJson::toInt(OJson(key));
        for (OJson& record : written)
            if (record.contains("conf") && OrderedJson::toInt(record["conf"]) == oldId)
                record["conf"] = groupId;
    }

    // The merged members start as the collection's; each written deck record is then stored under
    // its possibly new id key, replacing any local record with that key.
    outcome.merged = local;
    for (const OJson& record : std::as_const(written)) {
        const qint64 id = *OrderedJson::toInt(record["id"]);
        outcome.merged.decks[idKey(id)] = record;
        outcome.writtenDeckIds.append(id);
    }
    // Fresh model ids are searched only among the model keys of both sides, not through the
    // IdPool.
    QSet<qint64> modelIds;
    for (const auto& [key, model] : local.models.items())
        if (const auto id = OrderedJson::toInt(OJson(key)))
            modelIds.insert(*id);
    for (const auto& [key, model] : package.models.items())
        if (const auto id = OrderedJson::toInt(OJson(key)))
            modelIds.insert(*id);
    for (const auto& [key, model] : package.models.items()) {
        const auto id = OrderedJson::toInt(OJson(key));
        if (!id)
            continue;
        if (!local.models.contains(key)) {
            outcome.modelIdMap.insert(*id, *id);
            outcome.merged.models[key] = model;
            outcome.writtenModelIds.append(*id);
            continue;
        }
        const OJson& mine = local.models[key];
        // Same type: the notes keep the id, and the record is replaced only for a type outside the
        // built-in range that has a later mod.
        if (isSameNoteType(mine, model)) {
            outcome.modelIdMap.insert(*id, *id);
            if (!isBuiltInModelId(*id) && isNewer(model, mine)) {
                outcome.merged.models[key] = model;
                outcome.writtenModelIds.append(*id);
            }
            continue;
        }
        // Another note type under the same id: the package's comes in beside it.
        qint64 fresh = now;
        // With now 1000 and model keys 1000 and 1001 taken, the copy gets 1002.
        while (modelIds.contains(fresh))
            ++fresh;
        modelIds.insert(fresh);
        OJson copy = model;
        if (copy.is_object())
            copy["id"] = fresh;
        outcome.merged.models[idKey(fresh)] = std::move(copy);
        outcome.modelIdMap.insert(*id, fresh);
        outcome.writtenModelIds.append(fresh);
    }
    for (const auto& [key, group] : incomingGroups.items())
        outcome.merged.dconf[key] = group;
    // Runs over the whole merged map, so the collection's own groups are converted too.
    truncateNewDelays(outcome.merged.dconf);

    // Scans from the end: the last top-level candidate other than deck 1 wins, and with no such
    // candidate coverDeckId stays empty.
    for (auto it = coverCandidates.crbegin(); it != coverCandidates.crend(); ++it) {
        if (it->first != 1 && !it->second.contains(QStringLiteral("::"))) {
            outcome.coverDeckId = it->first;
            break;
        }
    }
    return outcome;
}

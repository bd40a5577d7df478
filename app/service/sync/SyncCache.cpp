#include "service/sync/SyncCache.h"

#include "common/Log.h"
#include "common/OrderedJson.h"
#include "common/Preferences.h"
#include "service/collection/DbService.h"
#include "service/files/FileService.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace {

StampMap stampsOf(DbService& db, const SqlText& sql, const QString& idColumn, const QString& stampColumn)
{
    StampMap map;
    for (const QVariantMap& row : db.rawQuery(sql)) {
        const QVariant stamp = row.value(stampColumn);
        map.insert(QString::number(row.value(idColumn).toLongLong()),
            stamp.isNull() || !stamp.isValid() ? std::nullopt : std::optional<qint64>(stamp.toLongLong()));
    }
    return map;
}

// The maps hold one member per row: plain (sorted) JSON objects, since an ordered one looks
// every key up linearly.
std::optional<StampMap> readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = file.readAll();
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(text.constData(), text.constData() + text.size());
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!parsed.is_object())
        return std::nullopt;
    StampMap map;
    for (const auto& [key, value] : parsed.items()) {
        if (value.is_null()) {
            map.insert(QString::fromStdString(key), std::nullopt);
            continue;
        }
        if (value.is_number_integer())
            map.insert(QString::fromStdString(key), value.get<qint64>());
        else if (value.is_number()) {
            const double stamp = value.get<double>();
            map.insert(QString::fromStdString(key),
                stamp == std::trunc(stamp) && std::fabs(stamp) < 9.0e18 ? std::optional<qint64>(qint64(stamp)) : std::nullopt);
        }
        else
            return std::nullopt;
    }
    return map;
}

bool writeFile(const QString& path, const StampMap& map)
{
    nlohmann::json object = nlohmann::json::object();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        object[it.key().toStdString()] = it.value() ? nlohmann::json(*it.value()) : nlohmann::json(nullptr);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QByteArray::fromStdString(object.dump()));
    return file.commit();
}

} // namespace

StampMap SyncMaps::recordStamps(const QString& memberText)
{
    StampMap map;
    const auto records = OrderedJson::parseObject(memberText);
    if (!records)
        return map;
    for (const auto& [key, record] : records->items()) {
        if (!record.is_object())
            continue;
        const auto id = record.find("id");
        const QString idText = id != record.end() ? OrderedJson::keyText(*id) : QString::fromStdString(key);
        const auto mod = record.find("mod");
        map.insert(idText, mod != record.end() ? OrderedJson::toInt(*mod) : std::nullopt);
    }
    return map;
}

SyncMaps SyncMaps::fromCollection(DbService& db, const QVariantMap& colRow)
{
    SyncMaps maps;
    maps.decks = recordStamps(colRow.value("decks").toString());
    maps.dconf = recordStamps(colRow.value("dconf").toString());
    maps.models = recordStamps(colRow.value("models").toString());
    maps.cards = stampsOf(
        db, "SELECT cards.id AS cardsId, cards.mod AS cardsMod FROM cards;", "cardsId", "cardsMod");
    maps.notes = stampsOf(
        db, "SELECT notes.id AS notesId, notes.mod AS notesMod FROM notes;", "notesId", "notesMod");
    maps.revlog = stampsOf(
        db, "SELECT revlog.id AS revlogId, revlog.id AS revlogMod FROM revlog;", "revlogId", "revlogMod");
    maps.remarks = stampsOf(db, "SELECT remarks.id AS remarksId, remarks.mod AS remarksMod FROM remarks;",
        "remarksId", "remarksMod");
    return maps;
}

QString SyncCache::filePath(const QString& key)
{
    return FileService::getDocumentsPath() + "/" + key + ".txt";
}

namespace {

QList<std::pair<QString, StampMap*>> filesInReadOrder(SyncMaps& maps)
{
    return { { SyncCache::kDecksKey, &maps.decks }, { SyncCache::kDconfKey, &maps.dconf },
        { SyncCache::kModelsKey, &maps.models }, { SyncCache::kCardsKey, &maps.cards },
        { SyncCache::kNotesKey, &maps.notes }, { SyncCache::kRevlogKey, &maps.revlog },
        { SyncCache::kRemarksKey, &maps.remarks } };
}

} // namespace

SyncMaps SyncCache::readForChanges()
{
    SyncMaps maps;
    for (const auto& [key, target] : filesInReadOrder(maps)) {
        QFile file(filePath(key));
        if (file.exists() && file.size() == 0)
            continue;
        if (auto map = readFile(filePath(key)))
            *target = std::move(*map);
        else
            applog::i(QStringLiteral("sync cache %1 missing or unreadable: its records are sent as new").arg(key));
    }
    return maps;
}

std::optional<SyncMaps> SyncCache::read()
{
    SyncMaps maps;
    for (const auto& [key, target] : filesInReadOrder(maps)) {
        auto map = readFile(filePath(key));
        if (!map) {
            applog::i(QStringLiteral("sync cache %1 missing or unreadable").arg(key));
            return std::nullopt;
        }
        *target = std::move(*map);
    }
    return maps;
}

namespace {

QList<std::pair<QString, const StampMap*>> filesInWriteOrder(const SyncMaps& maps)
{
    return { { SyncCache::kDecksKey, &maps.decks }, { SyncCache::kDconfKey, &maps.dconf },
        { SyncCache::kModelsKey, &maps.models }, { SyncCache::kRevlogKey, &maps.revlog },
        { SyncCache::kRemarksKey, &maps.remarks }, { SyncCache::kCardsKey, &maps.cards },
        { SyncCache::kNotesKey, &maps.notes } };
}

QString stagedPath(const QString& key)
{
    return SyncCache::filePath(key) + ".new";
}

// rename(2) replaces the target in one step; QFile::rename refuses an existing target.
bool moveIntoPlace(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace

bool SyncCache::write(const SyncMaps& maps)
{
    for (const auto& [key, map] : filesInWriteOrder(maps)) {
        if (!writeFile(filePath(key), *map)) {
            applog::e(QStringLiteral("sync cache %1 not written").arg(key));
            return false;
        }
    }
    return true;
}

namespace {

void wrote(int step)
{
    if (SyncCache::afterCommitWrite)
        SyncCache::afterCommitWrite(step);
}

} // namespace

bool SyncCache::stage(const SyncMaps& maps)
{
    int step = 0;
    for (const auto& [key, map] : filesInWriteOrder(maps)) {
        if (!writeFile(stagedPath(key), *map)) {
            applog::e(QStringLiteral("sync cache %1 not written").arg(key));
            return false;
        }
        wrote(++step);
    }
    return true;
}

bool SyncCache::publish(Preferences& sp, const QString& userId, const QString& sessionKey)
{
    int step = int(SyncCache::kFileKeys.size());
    for (const QString& key : SyncCache::kFileKeys) {
        if (!QFile::exists(stagedPath(key))) {
            applog::e(QStringLiteral("sync cache %1 not staged").arg(key));
            recover(sp);
            return false;
        }
    }
    const QString pending
        = QString::fromUtf8(QJsonDocument(QJsonArray { userId, sessionKey }).toJson(QJsonDocument::Compact));
    if (!sp.setString(kPendingKey, pending)) {
        sp.remove(kPendingKey);
        recover(sp);
        return false;
    }
    wrote(++step);
    for (const auto& [key, map] : filesInWriteOrder(SyncMaps())) {
        Q_UNUSED(map);
        if (!moveIntoPlace(stagedPath(key), filePath(key))) {
            // Left pending: the next recover() tries again, the key stays the old one until then.
            applog::e(QStringLiteral("sync cache %1 not moved into place").arg(key));
            return false;
        }
        wrote(++step);
    }
    sp.setString(kLastSyncKey, sessionKey);
    wrote(++step);
    sp.setString(kOwnerKey, userId);
    wrote(++step);
    sp.remove(kPendingKey);
    wrote(++step);
    return true;
}

bool SyncCache::commit(
    Preferences& preferences, const SyncMaps& maps, const QString& userId, const QString& sessionKey)
{
    recover(preferences);
    if (!stage(maps)) {
        recover(preferences);
        return false;
    }
    return publish(preferences, userId, sessionKey);
}

void SyncCache::recover(Preferences& sp)
{
    const auto pending = sp.getString(kPendingKey);
    const QJsonArray mark = pending ? QJsonDocument::fromJson(pending->toUtf8()).array() : QJsonArray();
    if (pending && (mark.size() != 2 || !mark[0].isString() || !mark[1].isString())) {
        applog::e(QStringLiteral("sync cache pending mark unreadable"));
        sp.remove(kPendingKey);
    }
    const bool complete = pending && mark.size() == 2 && mark[0].isString() && mark[1].isString();
    for (const QString& key : SyncCache::kFileKeys) {
        const QString staged = stagedPath(key);
        if (!QFile::exists(staged))
            continue;
        if (!complete)
            QFile::remove(staged);
        else if (!moveIntoPlace(staged, filePath(key))) {
            applog::e(QStringLiteral("sync cache %1 not moved into place").arg(key));
            return;
        }
    }
    if (!complete)
        return;
    applog::i(QStringLiteral("sync caches of an interrupted run completed"));
    sp.setString(kLastSyncKey, mark[1].toString());
    sp.setString(kOwnerKey, mark[0].toString());
    sp.remove(kPendingKey);
}

std::optional<QString> SyncCache::lastSyncKey(const Preferences& sp, const QString& userId)
{
    const auto key = sp.getString(kLastSyncKey);
    if (!key || key->isEmpty() || userId.isEmpty() || sp.getString(kOwnerKey) != userId)
        return std::nullopt;
    return key;
}

void SyncCache::disown(Preferences& preferences)
{
    preferences.remove(kOwnerKey);
}

void SyncCache::own(Preferences& sp, const QString& userId, const QString& sessionKey)
{
    sp.setString(kLastSyncKey, sessionKey);
    sp.setString(kOwnerKey, userId);
}

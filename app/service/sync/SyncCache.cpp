/*
 * Keeps the seven id-to-stamp maps that the last committed sync left on the server, and builds the
 * same maps from the live collection. On disk each map is one flat JSON object per file.
 * forEachStamp streams the rows of a stamp query; stampsOf collects them into a map, and
 * sameStamps checks them against a map without building one. readFile parses a file through
 * StampReader straight into a map, and writeFile streams a map back out through QSaveFile. commit
 * stages all seven files as .new and sets a pending mark in the preferences, then moves the files
 * into place and records the key and owner; recover finishes or discards a commit left halfway.
 */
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
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <string>
#include <utility>

namespace {

// The id and stamp of each row of a query, one row at a time: a million reviews would take far
// more as rows of maps than as the map they make.
void forEachStamp(
    DbService& db, const char* sql, const std::function<void(qint64, std::optional<qint64>)>& each)
{
    // Column 0 is the id and column 1 the stamp; a prepare failure throws before each is ever
    // called.
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db.handle(), sql, -1, &statement, nullptr) != SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(db.handle())));
    // Finalizes the statement on every exit, including a DbError thrown below or an exception
    // thrown from each.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owned(statement, sqlite3_finalize);
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        // Each value read as a row of a query holds it, so a stamp stored as text or a real
        // number turns into the same integer it always did.
        QVariant stamp;
        // An SQL NULL, or any other type, leaves the variant null, so that row is passed with no
        // stamp.
        switch (sqlite3_column_type(statement, 1)) {
        case SQLITE_INTEGER:
            stamp = QVariant::fromValue<qint64>(sqlite3_column_int64(statement, 1));
            break;
        case SQLITE_FLOAT:
            stamp = sqlite3_column_double(statement, 1);
            break;
        case SQLITE_TEXT:
            stamp = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)),
                sqlite3_column_bytes(statement, 1));
            break;
        case SQLITE_BLOB:
            stamp = QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, 1)),
                sqlite3_column_bytes(statement, 1));
            break;
        default:
            break;
        }
        // Text or a blob that does not read as a number converts to 0, not to a missing stamp.
        each(sqlite3_column_int64(statement, 0),
            stamp.isNull() || !stamp.isValid() ? std::nullopt : std::optional<qint64>(stamp.toLongLong()));
    }
    // A step error throws after the earlier rows have already been passed to each.
    if (rc != SQLITE_DONE)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(db.handle())));
}

StampMap stampsOf(DbService& db, const char* sql)
{
    StampMap map;
    forEachStamp(
        db, sql, [&](qint64 id, std::optional<qint64> stamp) { map.insert(QString::number(id), stamp); });
    return map;
}

// Whether a table's rows are exactly the map's entries, without building a second map.
bool sameStamps(DbService& db, const char* sql, const StampMap& map)
{
    qsizetype rows = 0;
    bool same = true;
    forEachStamp(db, sql, [&](qint64 id, std::optional<qint64> stamp) {
        // Rows are still counted after a mismatch, so the statement is just drained; the result is
        // false either way.
        ++rows;
        if (!same)
            return;
        const auto found = map.constFind(QString::number(id));
        same = found != map.cend() && found.value() == stamp;
    });
    // Besides every row matching, equal counts mean no entry lacks a row: map {"1":5,"2":7}
    // against the single row (1, 5) gives 1 row against 2 entries, so false.
    return same && rows == map.size();
}

const char* const kCardStamps = "SELECT id, mod FROM cards";
const char* const kNoteStamps = "SELECT id, mod FROM notes";
// A review row's stamp is its own id, so a cached review can only differ by being added or
// removed.
const char* const kReviewStamps = "SELECT id, id FROM revlog";
const char* const kRemarkStamps = "SELECT id, mod FROM remarks";

// Reads a cache file's object straight into the map as the parser meets its members: a file of
// a million reviews would take far more as a parsed JSON object than as the map it makes. Any
// value but a number or null, or anything but one flat object, makes the file unreadable.
class StampReader : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit StampReader(StampMap* map)
        : m_map(map)
    {
    }

    bool null() override { return take(std::nullopt); }
    bool boolean(bool) override { return false; }
    bool number_integer(number_integer_t value) override { return take(qint64(value)); }
    bool number_unsigned(number_unsigned_t value) override { return take(qint64(value)); }
    // Whole numbers within ±9e18 become integers and any other number becomes a missing stamp:
    // 42.0 gives 42, 1.5 gives none.
    bool number_float(number_float_t value, const string_t&) override
    {
        return take(value == std::trunc(value) && std::fabs(value) < 9.0e18
                ? std::optional<qint64>(qint64(value))
                : std::nullopt);
    }
    bool string(string_t&) override { return false; }
    bool binary(binary_t&) override { return false; }
    // Only the first object may open; a second, nested object returns false and fails the parse.
    bool start_object(std::size_t) override { return std::exchange(m_opened, true) == false; }
    bool key(string_t& value) override
    {
        m_key = QString::fromStdString(value);
        return true;
    }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return false; }
    bool end_array() override { return false; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override
    {
        return false;
    }

private:
    bool take(std::optional<qint64> stamp)
    {
        // A value met before any object opened, such as a file holding just 5, fails the parse.
        if (!m_opened)
            return false;
        // Each value goes into the map under the key the parser met just before it.
        m_map->insert(m_key, stamp);
        return true;
    }

    StampMap* m_map;
    QString m_key;
    bool m_opened = false;
};

std::optional<StampMap> readFile(const QString& path)
{
    // Read through the C library's buffer rather than whole: the text of a large map is several
    // times the size of the map.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
        std::fopen(QFile::encodeName(path).constData(), "rb"), std::fclose);
    // A file that cannot be opened, a missing one included, reads as nothing.
    if (!file)
        return std::nullopt;
    StampMap map;
    // One entry a comma and one more: the map's room is taken once rather than copied as it grows.
    qsizetype commas = 0;
    char chunk[1 << 16];
    // This first pass only counts commas, and the file is rewound before parsing. {"1":5,"2":7}
    // has one comma, so room for 2 entries is reserved.
    for (std::size_t read; (read = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;)
        commas += std::count(chunk, chunk + read, ',');
    if (std::ferror(file.get()))
        return std::nullopt;
    std::rewind(file.get());
    map.reserve(commas + 1);
    StampReader reader(&map);
    bool parsed = false;
    try {
        // False when a callback refuses a value or parse_error is reached, as for an empty or
        // cut-off file.
        parsed = nlohmann::json::sax_parse(file.get(), &reader);
    } catch (const std::exception&) {
        // An exception from the parser or from an insert also makes the file unreadable.
        parsed = false;
    }
    // A read error during parsing rejects the map even when the parser accepted everything it saw.
    if (!parsed || std::ferror(file.get()))
        return std::nullopt;
    return map;
}

// The text nlohmann's dump gives the map as an object, written as it is made: each member as
// the library writes it, in its order (by the key's UTF-8 bytes, which is the map's own order
// for every key that is not beyond the Basic Multilingual Plane).
bool writeFile(const QString& path, const StampMap& map)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Text is flushed every 64 KiB below, so the whole file's text is never held at once.
    std::string text = "{";
    std::string previous;
    bool first = true;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        std::string key = it.key().toStdString();
        // Equal keys also land here, for two map keys that turn into the same UTF-8 bytes.
        if (!first && key <= previous) {
            // Another order (or keys that meet in UTF-8): the library's object sorts and merges them.
            nlohmann::json object = nlohmann::json::object();
            // The fallback builds the whole file in memory as one nlohmann object, which keeps the
            // last value for keys that coincide.
            for (auto each = map.cbegin(); each != map.cend(); ++each)
                object[each.key().toStdString()]
                    = each.value() ? nlohmann::json(*each.value()) : nlohmann::json(nullptr);
            // The streamed part is discarded before the second QSaveFile writes the same path, so
            // the old file stays in place until commit.
            file.cancelWriting();
            QSaveFile whole(path);
            if (!whole.open(QIODevice::WriteOnly))
                return false;
            whole.write(QByteArray::fromStdString(object.dump()));
            return whole.commit();
        }
        if (!first)
            text += ',';
        text += nlohmann::json(key).dump();
        text += ':';
        // std::to_string prints the same digits dump writes for an integer; a missing stamp is
        // written as null.
        text += it.value() ? std::to_string(*it.value()) : std::string("null");
        previous = std::move(key);
        first = false;
        if (text.size() >= (1 << 16)) {
            // On a short write the QSaveFile is destroyed without commit, so the existing file is
            // left as it was.
            if (file.write(text.data(), qint64(text.size())) != qint64(text.size()))
                return false;
            text.clear();
        }
    }
    text += '}';
    if (file.write(text.data(), qint64(text.size())) != qint64(text.size()))
        return false;
    // commit renames the finished temporary file over the path, so a reader sees either the old
    // file or the new one.
    return file.commit();
}

} // namespace

// An unparsable member gives an empty map, and members that are not objects are skipped. Each
// record is keyed by its "id" as text (or else its member name), with its "mod" as the stamp:
// {"7":{"id":7,"mod":100}} gives "7" → 100, and a record without mod gets no stamp.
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
    // The three JSON maps come from colRow's text members; the four row maps come from full scans
    // of their tables.
    SyncMaps maps;
    maps.decks = recordStamps(colRow.value("decks").toString());
    maps.dconf = recordStamps(colRow.value("dconf").toString());
    maps.models = recordStamps(colRow.value("models").toString());
    maps.cards = stampsOf(db, kCardStamps);
    maps.notes = stampsOf(db, kNoteStamps);
    maps.revlog = stampsOf(db, kReviewStamps);
    maps.remarks = stampsOf(db, kRemarkStamps);
    return maps;
}

SyncMaps::RowDifferences SyncMaps::becomeCollection(DbService& db, const QVariantMap& colRow)
{
    // The JSON maps are simply replaced; only the four row maps are updated in place, so only
    // their differences are reported.
    decks = recordStamps(colRow.value("decks").toString());
    dconf = recordStamps(colRow.value("dconf").toString());
    models = recordStamps(colRow.value("models").toString());
    // Each walk reruns its query when called and holds db by reference, so it must run while db
    // lives, as it does here.
    const auto rowsOf = [&db](const char* sql) -> StampMap::RowWalk {
        return [&db, sql](const std::function<void(qint64, StampMap::Stamp)>& row) { forEachStamp(db, sql, row); };
    };
    RowDifferences differences;
    differences.cards = cards.becomeRows(rowsOf(kCardStamps));
    differences.notes = notes.becomeRows(rowsOf(kNoteStamps));
    differences.revlog = revlog.becomeRows(rowsOf(kReviewStamps));
    differences.remarks = remarks.becomeRows(rowsOf(kRemarkStamps));
    return differences;
}

bool SyncMaps::matchCollection(DbService& db, const QVariantMap& colRow) const
{
    // The cheap JSON comparisons run first, and && stops at the first table that differs, so the
    // later tables are not scanned.
    return decks == recordStamps(colRow.value("decks").toString())
        && dconf == recordStamps(colRow.value("dconf").toString())
        && models == recordStamps(colRow.value("models").toString()) && sameStamps(db, kCardStamps, cards)
        && sameStamps(db, kNoteStamps, notes) && sameStamps(db, kReviewStamps, revlog)
        && sameStamps(db, kRemarkStamps, remarks);
}

QString SyncCache::filePath(const QString& key)
{
    return FileService::getDocumentsPath() + "/" + key + ".txt";
}

namespace {

QList<std::pair<QString, StampMap*>> filesInReadOrder(SyncMaps& maps)
{
    // The pointers point into the given maps, which must outlive the list; the order is that of
    // kFileKeys.
    return { { SyncCache::kDecksKey, &maps.decks }, { SyncCache::kDconfKey, &maps.dconf },
        { SyncCache::kModelsKey, &maps.models }, { SyncCache::kCardsKey, &maps.cards },
        { SyncCache::kNotesKey, &maps.notes }, { SyncCache::kRevlogKey, &maps.revlog },
        { SyncCache::kRemarksKey, &maps.remarks } };
}

} // namespace

SyncMaps SyncCache::readForChanges(bool notesAndCards)
{
    SyncMaps maps;
    for (const auto& [key, target] : filesInReadOrder(maps)) {
        // A skipped file leaves its map empty.
        if (!notesAndCards && (key == kNotesKey || key == kCardsKey))
            continue;
        QFile file(filePath(key));
        // An empty file is taken as an empty map without a log line; a missing or unparsable file
        // is logged.
        if (file.exists() && file.size() == 0)
            continue;
        if (auto map = readFile(filePath(key)))
            *target = std::move(*map);
        else
            applog::i(
                QStringLiteral("sync cache %1 missing or unreadable: its records are sent as new").arg(key));
    }
    return maps;
}

std::optional<SyncMaps> SyncCache::read()
{
    SyncMaps maps;
    for (const auto& [key, target] : filesInReadOrder(maps)) {
        // The first file that fails ends the read, and the later files are never opened.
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
    // This order puts the review log and remarks before cards and notes; stage numbers its writes
    // 1 to 7 in this order.
    return { { SyncCache::kDecksKey, &maps.decks }, { SyncCache::kDconfKey, &maps.dconf },
        { SyncCache::kModelsKey, &maps.models }, { SyncCache::kRevlogKey, &maps.revlog },
        { SyncCache::kRemarksKey, &maps.remarks }, { SyncCache::kCardsKey, &maps.cards },
        { SyncCache::kNotesKey, &maps.notes } };
}

QString stagedPath(const QString& key)
{
    // Staged files sit beside their targets, e.g. kMRSyncDecksDicKey.txt.new, so that the rename
    // stays within one folder.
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
    // Each file is replaced as it is written, so a failure on the fourth leaves the first three
    // new and the rest old.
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
    // With no hook set, wrote does nothing.
    if (SyncCache::afterCommitWrite)
        SyncCache::afterCommitWrite(step);
}

} // namespace

bool SyncCache::stage(const SyncMaps& maps)
{
    int step = 0;
    for (const auto& [key, map] : filesInWriteOrder(maps)) {
        // A failed write leaves the earlier .new files behind; with no pending mark set, the next
        // recover deletes them.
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
    // Steps continue after the seven staged writes: the mark is step 8, the moves are 9 to 15, the
    // key 16, the owner 17 and the mark's removal 18.
    int step = int(SyncCache::kFileKeys.size());
    for (const QString& key : SyncCache::kFileKeys) {
        // Every staged file must exist before the mark is set, because after that recover moves
        // whatever is staged into place; if one is missing, recover discards the rest.
        if (!QFile::exists(stagedPath(key))) {
            applog::e(QStringLiteral("sync cache %1 not staged").arg(key));
            recover(sp);
            return false;
        }
    }
    const QString pending
        = QString::fromUtf8(QJsonDocument(QJsonArray { userId, sessionKey }).toJson(QJsonDocument::Compact));
    if (!sp.setString(kPendingKey, pending)) {
        // A mark that could not be saved is removed, so recover treats the staged files as
        // unfinished and deletes them.
        sp.remove(kPendingKey);
        recover(sp);
        return false;
    }
    wrote(++step);
    // Only the keys are used here, in write order.
    for (const auto& [key, map] : filesInWriteOrder(SyncMaps())) {
        Q_UNUSED(map);
        if (!moveIntoPlace(stagedPath(key), filePath(key))) {
            // Left pending: the next recover() tries again, the key stays the old one until then.
            applog::e(QStringLiteral("sync cache %1 not moved into place").arg(key));
            return false;
        }
        wrote(++step);
    }
    // Key, then owner, then the mark's removal: until the mark is gone, a stop leaves recover to
    // set both again from it.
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
    // Finishes or clears any earlier interrupted commit first, so its .new files are not mixed
    // with these.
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
    // A missing mark and unparsable text both give an empty array.
    const QJsonArray mark = pending ? QJsonDocument::fromJson(pending->toUtf8()).array() : QJsonArray();
    if (pending && (mark.size() != 2 || !mark[0].isString() || !mark[1].isString())) {
        applog::e(QStringLiteral("sync cache pending mark unreadable"));
        // An unreadable mark is removed and treated as absent, so the staged files are deleted
        // below.
        sp.remove(kPendingKey);
    }
    const bool complete = pending && mark.size() == 2 && mark[0].isString() && mark[1].isString();
    for (const QString& key : SyncCache::kFileKeys) {
        const QString staged = stagedPath(key);
        // Files moved by an earlier, interrupted recover are no longer staged and are skipped, so
        // running recover again is harmless.
        if (!QFile::exists(staged))
            continue;
        if (!complete)
            QFile::remove(staged);
        else if (!moveIntoPlace(staged, filePath(key))) {
            applog::e(QStringLiteral("sync cache %1 not moved into place").arg(key));
            // A failed move returns with the mark kept, so the next recover tries the remaining
            // files again.
            return;
        }
    }
    if (!complete)
        return;
    applog::i(QStringLiteral("sync caches of an interrupted run completed"));
    // Mark ["u1","s9"] sets lastSyncKey to s9 and the owner to u1.
    sp.setString(kLastSyncKey, mark[1].toString());
    sp.setString(kOwnerKey, mark[0].toString());
    sp.remove(kPendingKey);
}

std::optional<QString> SyncCache::lastSyncKey(const Preferences& sp, const QString& userId)
{
    const auto key = sp.getString(kLastSyncKey);
    // An empty user id never matches, and an empty stored key counts as none.
    if (!key || key->isEmpty() || userId.isEmpty() || sp.getString(kOwnerKey) != userId)
        return std::nullopt;
    return key;
}

void SyncCache::disown(Preferences& preferences)
{
    // Only the owner is removed; lastSyncKey stays stored, but lastSyncKey() returns nothing until
    // an owner is set again.
    preferences.remove(kOwnerKey);
}

void SyncCache::own(Preferences& sp, const QString& userId, const QString& sessionKey)
{
    // Sets the key and owner directly, with no pending mark and no change to the files.
    sp.setString(kLastSyncKey, sessionKey);
    sp.setString(kOwnerKey, userId);
}

/*
 * Fake of the sync service for tests, answering FakeServer requests from an in-memory copy of the
 * collection that several clients can sync through. handle() checks each request (scripted reply,
 * hold, token, user id, session key) and passes it to State, whose tables record, for every row or
 * record, the session number that last wrote or deleted it. getKey opens a session whose base is
 * the last committed session the device names; pullData then lists what other writers changed
 * after that base, and postData or a zipped upload writes into the tables under the session's
 * number. The public setters and accessors take the same mutex as handle(), so tests may call them
 * from another thread while a request is answered.
 */
#include "FakeSyncServer.h"

#include "common/ZipArchive.h"
#include "support/TestZip.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <condition_variable>
#include <deque>
#include <sqlite3.h>

using testsupport::FakeReply;
using testsupport::RecordedRequest;

namespace {

// Number of columns a row of each table must have; putRows notes and skips any row of another
// length.
const std::map<std::string, int> kRowLength { { "cards", 18 }, { "notes", 11 }, { "remarks", 7 },
    { "revlog", 9 } };
// Column of each row holding the modification stamp that decides which of two rows wins; for
// revlog it is column 0, the id.
const std::map<std::string, int> kStampColumn { { "cards", 4 }, { "notes", 3 }, { "remarks", 6 },
    { "revlog", 0 } };

// Wraps a reply in the service's envelope of result_code and result_info; "data" is added only
// when something other than null is given.
FakeReply envelope(int code, const OJson& data = nullptr, const std::string& info = "")
{
    OJson body { { "result_code", code }, { "result_info", info } };
    if (!data.is_null())
        body["data"] = data;
    return FakeReply::json(QByteArray::fromStdString(body.dump()));
}

// Turns one SQLite column into JSON by its stored type; the default case takes text and blobs
// alike as a string of their bytes, reading the length after the text so it counts the bytes
// returned.
OJson columnValue(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return sqlite3_column_int64(statement, column);
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_NULL:
        return nullptr;
    default:
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
            size_t(sqlite3_column_bytes(statement, column)));
    }
}

} // namespace

// Everything the fake holds, guarded by `mutex`; every member function of State expects the caller
// to hold that lock.
struct FakeSyncServer::State {
    // One getKey answer: `number` is the writer stamp its writes carry, `base` the committed
    // session it syncs from (0 pulls everything), `action` the mode the device asked for.
    struct Session {
        int number = 0;
        int base = 0;
        std::string action;
        bool committed = false;
    };
    // A table keyed by id whose `live` entries and `graves` (deleted ids) both carry the writer
    // that last touched them, so a pull can tell which changes are new to it.
    template <typename Key> struct Table {
        std::map<Key, std::pair<OJson, int>> live; // value and the session that last wrote it
        std::map<Key, int> graves;

        // Writing an id revives it: its grave is removed, so a later pull lists it as replaced
        // rather than deleted.
        void put(const Key& key, const OJson& value, int session)
        {
            live[key] = { value, session };
            graves.erase(key);
        }
        // A grave is recorded only for an id that was live; deleting an unknown id leaves no trace
        // to pull.
        void drop(const Key& key, int session)
        {
            if (live.erase(key))
                graves[key] = session;
        }
    };

    // Also the lock `released` waits on, and the one each public function takes.
    mutable std::mutex mutex;
    std::condition_variable released;
    // Path of the request to keep waiting while `holding` is set; holdNext sets both, release
    // clears both.
    QString heldPath;
    bool holding = false;
    QString userId;
    QString token;
    int pageSize = 100;
    bool offerUpload = true, offerDownload = true, offerMerge = true;
    bool deletesCardsOfDeletedNotes = true;
    bool keepsDeletedIds = false;
    bool answersWithOwnRows = false;
    std::function<void(const QString&)> beforeRequest;
    // Canned replies per path, answered first in, first out, ahead of every other check in
    // handle().
    std::map<QString, std::deque<FakeReply>> scripted;
    QStringList violations;
    OJson col = OJson::object();
    std::map<std::string, Table<std::string>> records { { "decks", {} }, { "models", {} }, { "dconf", {} } };
    std::map<std::string, Table<qint64>> tables { { "cards", {} }, { "notes", {} }, { "remarks", {} },
        { "revlog", {} } };
    std::map<std::string, Session> sessions;
    // Shared counter for session numbers and for the writer stamps of putRow, putRecord and
    // deleteRecord, so such writes always look newer than the base of any session opened before
    // them.
    int nextSession = 1;
    int committedCount = 0;
    OJson verification;
    QStringList refusedVerifications;
    QString baseUrl;
    std::map<QString, QByteArray> media;
    QList<QStringList> uploadedBatches;
    QStringList listedFiles;
    int filesPerArchive = 2;
    // Media archives built by postFileInfo, served back under their "media/<n>.zip" paths.
    std::map<QString, QByteArray> archives; // path -> zip

    // Only notes and cards count, so a server holding only decks or models still lets a first sync
    // go ahead without the mode question.
    bool hasData() const { return !tables.at("notes").live.empty() || !tables.at("cards").live.empty(); }

    // Notes the reason for the test to read from violations() and answers with result code 0.
    FakeReply refuse(const QString& why)
    {
        violations << why;
        return envelope(0, nullptr, "bad request");
    }

    // The question which way to sync (1501), with the modes on offer.
    FakeReply modeQuestion(const std::string& info) const
    {
        // Each mode's flag comes from setOfferedModes, so a test can leave modes out of the
        // question.
        return envelope(
            1501, OJson { { "upload", offerUpload }, { "download", offerDownload }, { "merge", offerMerge } }, info);
    }

    // Rows and records that come in change sets: the server keeps the one with the newer stamp,
    // so a device that sends a row it has not changed never undoes another device's edit.
    // Stamps in milliseconds (some deck records hold them) are compared as seconds.
    static bool olderThan(const OJson& incoming, const OJson& held)
    {
        // A stamp above 10^12 is taken as milliseconds and divided by 1000: 2000000000000 compares
        // as 2000000000.
        const auto seconds = [](const OJson& stamp) {
            const qint64 value = stamp.get<qint64>();
            return value > 1000000000000LL ? value / 1000 : value;
        };
        // If either stamp is missing or not an integer the incoming value counts as not older and
        // wins; equal stamps also let it replace the held one.
        return incoming.is_number_integer() && held.is_number_integer() && seconds(incoming) < seconds(held);
    }

    // Writes rows of a change set or notes page; rows are arrays in the table's column order with
    // the id in column 0.
    void putRows(const std::string& table, const OJson& rows, int session)
    {
        if (!rows.is_array())
            return;
        // Every accepted row has kRowLength entries, so indexing it at this column cannot run off
        // its end.
        const size_t stamp = size_t(kStampColumn.at(table));
        for (const OJson& row : rows) {
            if (!row.is_array() || int(row.size()) != kRowLength.at(table) || !row[0].is_number_integer()) {
                violations << QStringLiteral("bad %1 row").arg(QString::fromStdString(table));
                continue;
            }
            // With keepsDeletedIds on, an id that has a grave is never revived by a device's row.
            if (keepsDeletedIds && tables[table].graves.count(row[0].get<qint64>()))
                continue;
            const auto held = tables[table].live.find(row[0].get<qint64>());
            if (held != tables[table].live.end() && olderThan(row[stamp], held->second.first[stamp]))
                continue;
            tables[table].put(row[0].get<qint64>(), row, session);
        }
    }

    // A change set is an object with optional "col", record members and tables, each holding
    // "replace" and/or "delete".
    void applyChangeSet(const OJson& set, int session)
    {
        // The collection row is replaced whole, without a stamp comparison.
        if (set.contains("col") && set["col"].contains("replace") && set["col"]["replace"].is_object())
            col = set["col"]["replace"];
        for (auto& [member, table] : records) {
            if (!set.contains(member))
                continue;
            const OJson& part = set[member];
            // Deletions are applied before replacements, so an id in both parts ends up live.
            if (part.contains("delete"))
                for (const OJson& id : part["delete"])
                    table.drop(std::to_string(id.get<qint64>()), session);
            if (part.contains("replace"))
                for (const auto& [id, record] : part["replace"].items()) {
                    const auto held = table.live.find(id);
                    // A record is kept only when both are objects and the incoming "mod" is older;
                    // a record that is not an object is always taken.
                    if (held != table.live.end() && record.is_object() && held->second.first.is_object()
                        && olderThan(record.value("mod", OJson()), held->second.first.value("mod", OJson())))
                        continue;
                    table.put(id, record, session);
                }
        }
        for (auto& [name, table] : tables) {
            if (!set.contains(name))
                continue;
            const OJson& part = set[name];
            if (part.contains("delete"))
                for (const OJson& id : part["delete"])
                    table.drop(id.get<qint64>(), session);
            if (part.contains("replace"))
                putRows(name, part["replace"], session);
        }
        // Runs after all tables are written, so cards sent in the same change set as their note's
        // deletion are dropped too.
        if (deletesCardsOfDeletedNotes)
            dropCardsOfDeletedNotes(session);
    }

    // A note's deletion applies to its cards, also to one another device sent after it.
    void dropCardsOfDeletedNotes(int session)
    {
        // Card column 1 holds the note id.
        const auto& noteGraves = tables.at("notes").graves;
        // The ids are gathered first because drop erases from the map being walked.
        std::vector<qint64> orphaned;
        for (const auto& [id, entry] : tables.at("cards").live) {
            const OJson& nid = entry.first[1];
            if (nid.is_number_integer() && noteGraves.count(nid.get<qint64>()))
                orphaned.push_back(id);
        }
        for (qint64 id : orphaned)
            tables["cards"].drop(id, session);
    }

    // The zipped collection: replaces everything ("upload", first sync), older rows and
    // records included, or is laid over the server's copy, newer stamps winning ("merge").
    bool importCollection(const QByteArray& zip, bool merge, int session)
    {
        // The zip must hold exactly one entry named "collection.anki2"; anything else fails the
        // upload.
        const auto entries = ZipArchive::read(zip);
        if (!entries.ok() || entries.data.size() != 1 || entries.data.first().name != "collection.anki2")
            return false;
        // The database goes through a temporary file because SQLite opens files by path; the
        // directory and file are removed when `dir` goes out of scope.
        QTemporaryDir dir;
        const QString path = dir.path() + "/collection.anki2";
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(entries.data.first().data);
        file.close();
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return false;
        }
        bool ok = true;
        // Runs a query and calls `each` per row; a statement that fails to prepare clears `ok`,
        // which makes the whole import fail after its other steps.
        const auto select = [&](const std::string& sql, const std::function<void(sqlite3_stmt*)>& each) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
                ok = false;
                return;
            }
            while (sqlite3_step(statement) == SQLITE_ROW)
                each(statement);
            sqlite3_finalize(statement);
        };
        std::map<std::string, OJson> colRow;
        select("SELECT id, crt, mod, scm, ver, dty, usn, ls, conf, models, decks, dconf, tags FROM col",
            [&](sqlite3_stmt* s) {
                for (int c = 0; c < sqlite3_column_count(s); ++c)
                    colRow[sqlite3_column_name(s, c)] = columnValue(s, c);
            });
        // No col row means the file is not a usable collection.
        if (!ok || colRow.empty()) {
            sqlite3_close(db);
            return false;
        }
        // The collection row keeps every column except the three JSON members, which become
        // records below; it is replaced in both modes.
        OJson newCol = OJson::object();
        for (const auto& [name, value] : colRow)
            if (name != "decks" && name != "models" && name != "dconf")
                newCol[name] = value;
        col = newCol;
        // Each record member is a JSON object keyed by id; in merge mode uploaded records replace
        // held ones without a stamp comparison.
        for (auto& [member, table] : records) {
            const OJson parsed = OJson::parse(colRow[member].get<std::string>());
            // For an upload, ids absent from the file become graves under this session, so other
            // devices pull them as deleted.
            if (!merge) {
                std::vector<std::string> gone;
                for (const auto& [id, entry] : table.live)
                    if (!parsed.contains(id))
                        gone.push_back(id);
                for (const std::string& id : gone)
                    table.drop(id, session);
            }
            for (const auto& [id, record] : parsed.items())
                table.put(id, record, session);
        }
        for (auto& [name, table] : tables) {
            std::map<qint64, OJson> uploaded;
            // Ordered by id so the rows land in `uploaded` by their column-0 id.
            select("SELECT * FROM " + name + " ORDER BY id", [&](sqlite3_stmt* s) {
                OJson row = OJson::array();
                for (int c = 0; c < sqlite3_column_count(s); ++c)
                    row.push_back(columnValue(s, c));
                uploaded[row[0].get<qint64>()] = row;
            });
            if (!merge) {
                std::vector<qint64> gone;
                for (const auto& [id, entry] : table.live)
                    if (!uploaded.count(id))
                        gone.push_back(id);
                for (qint64 id : gone)
                    table.drop(id, session);
            }
            const int stamp = kStampColumn.at(name);
            for (const auto& [id, row] : uploaded) {
                const auto existing = table.live.find(id);
                // In merge the server's row survives only when its stamp is strictly newer; on
                // equal stamps the uploaded row is taken.
                if (merge && existing != table.live.end()
                    && existing->second.first[size_t(stamp)].get<qint64>() > row[size_t(stamp)].get<qint64>())
                    continue;
                table.put(id, row, session);
            }
        }
        sqlite3_close(db);
        return ok;
    }

    // The device's summary against the server's own copy: the collection's creation time, the
    // same decks with the same number of cards in each (and no card of the server's outside
    // them), as many notes and remarks. What differs, or nothing when all agree.
    QString verificationMismatch(const OJson& body, const OJson& decks) const
    {
        // Reads a count from the summary; a missing or non-integer one yields nullopt, which never
        // equals a size and so is always reported.
        const auto count = [&](const char* name) -> std::optional<qint64> {
            const auto found = body.find(name);
            return found != body.end() && found->is_number_integer() ? std::optional(found->get<qint64>())
                                                                      : std::nullopt;
        };
        QStringList differences;
        // The creation time is compared only once the server has one.
        if (col.contains("crt") && (!body.contains("terminal_crt") || body["terminal_crt"] != col["crt"]))
            differences << "crt";
        if (count("terminal_note_count") != qint64(tables.at("notes").live.size()))
            differences << QStringLiteral("notes %1 here").arg(tables.at("notes").live.size());
        if (count("terminal_remarks_count") != qint64(tables.at("remarks").live.size()))
            differences << QStringLiteral("remarks %1 here").arg(tables.at("remarks").live.size());
        std::map<std::string, qint64> cardsPerDeck;
        for (const auto& [id, entry] : tables.at("cards").live)
            ++cardsPerDeck[entry.first[2].dump()];
        const auto& held = records.at("decks").live;
        qint64 counted = 0;
        for (const auto& [id, deck] : decks.items()) {
            const OJson stated = deck.is_object() ? deck.value("card_count", OJson()) : OJson();
            // A deck without an integer card_count gets -1, which never matches a count, so it is
            // reported.
            const qint64 cards = stated.is_number_integer() ? stated.get<qint64>() : -1;
            const QString name = QString::fromStdString(id);
            if (!held.count(id))
                differences << QStringLiteral("deck %1 unknown").arg(name);
            else if (cards != cardsPerDeck[id])
                differences << QStringLiteral("deck %1 holds %2 cards here").arg(name).arg(cardsPerDeck[id]);
            // Negative counts add nothing to the total.
            counted += std::max<qint64>(cards, 0);
        }
        for (const auto& [id, deck] : held)
            if (!decks.contains(id))
                differences << QStringLiteral("deck %1 missing").arg(QString::fromStdString(id));
        // The total the summary states must equal the server's card count, which catches server
        // cards in decks the summary leaves out.
        if (counted != qint64(tables.at("cards").live.size()))
            differences << QStringLiteral("cards %1 here").arg(tables.at("cards").live.size());
        return differences.join(", ");
    }

    // A session pulls everything when the device starts from nothing: its first one, and a
    // download, which empties the device's tables before the rows are written.
    static bool pullsEverything(const Session& session)
    {
        return session.base == 0 || session.action == "download";
    }

    // Whether a pull of a session that does not pull everything lists a change written by
    // `writer`: one since the session's base, and not the session's own change set unless the
    // server answers with those too.
    bool pulls(const Session& session, int writer) const
    {
        // Example: a device's first session sk-1 commits, then putRow writes with stamp 2; the
        // next getKey naming sk-1 gets base 1 and number 3, and 2 > 1 and 2 != 3, so that row is
        // pulled.
        return writer > session.base && (answersWithOwnRows || writer != session.number);
    }

    // The notes the session pulls, in id order: all of them or those written since its base;
    // a page is the next pageSize of them after the id given.
    OJson notesPage(const Session& session, qint64 after, OJson* lastId) const
    {
        OJson page = OJson::array();
        const auto& live = tables.at("notes").live;
        // Pages start after the given id; 0 starts from the first note.
        auto it = live.upper_bound(after);
        for (; it != live.end(); ++it) {
            if (!pullsEverything(session) && !pulls(session, it->second.second))
                continue;
            // The break happens only on reaching a note that qualifies once the page is full, so
            // `it` stays short of the end exactly when more notes remain.
            if (int(page.size()) == pageSize)
                break;
            page.push_back(it->second.first);
        }
        *lastId = it != live.end() ? OJson(page.back()[0]) : OJson(nullptr);
        return page;
    }

    // The answer to pullData with last_id "0": the collection row, every record member and table
    // except notes whole, and the first notes page with its last_id.
    OJson pullSet(const Session& session) const
    {
        const bool everything = pullsEverything(session);
        OJson data = OJson::object();
        // An empty collection row goes down as null.
        data["col"] = OJson { { "replace", col.empty() ? OJson(nullptr) : col } };
        for (const char* member : { "decks", "models", "dconf" }) {
            const auto& table = records.at(member);
            OJson replace = OJson::object();
            OJson deleted = OJson::array();
            for (const auto& [id, entry] : table.live)
                if (everything || pulls(session, entry.second))
                    replace[id] = entry.first;
            // A session pulling everything gets no deletions; the device starts empty anyway.
            if (!everything)
                for (const auto& [id, stamp] : table.graves)
                    if (pulls(session, stamp))
                        deleted.push_back(std::stoll(id));
            data[member] = OJson { { "replace", replace }, { "delete", deleted } };
        }
        for (const char* name : { "cards", "remarks", "revlog" }) {
            const auto& table = tables.at(name);
            OJson replace = OJson::array();
            OJson deleted = OJson::array();
            for (const auto& [id, entry] : table.live)
                if (everything || pulls(session, entry.second))
                    replace.push_back(entry.first);
            if (!everything)
                for (const auto& [id, stamp] : table.graves)
                    if (pulls(session, stamp))
                        deleted.push_back(id);
            data[name] = OJson { { "replace", replace }, { "delete", deleted } };
        }
        OJson lastId;
        OJson notes = notesPage(session, 0, &lastId);
        OJson deleted = OJson::array();
        if (!everything)
            for (const auto& [id, stamp] : tables.at("notes").graves)
                if (stamp > session.base)
                    deleted.push_back(id);
        data["notes"] = OJson { { "replace", notes }, { "delete", deleted }, { "last_id", lastId } };
        return data;
    }
};

// The handler captures `this`, so the destructor must remove it before the object goes.
FakeSyncServer::FakeSyncServer(testsupport::FakeServer& server, QString userId, QString token)
    : m_server(server)
    , d(std::make_shared<State>())
{
    d->userId = std::move(userId);
    d->token = std::move(token);
    d->baseUrl = server.baseUrl();
    server.setHandler([this](const RecordedRequest& request) { return handle(request); });
}

FakeSyncServer::~FakeSyncServer()
{
    // Wakes any request still held, so it is answered before the handler is removed.
    release();
    m_server.setHandler({});
}

void FakeSyncServer::script(const QString& path, FakeReply reply)
{
    std::lock_guard lock(d->mutex);
    d->scripted[path].push_back(std::move(reply));
}

void FakeSyncServer::setPageSize(int size)
{
    std::lock_guard lock(d->mutex);
    d->pageSize = size;
}

void FakeSyncServer::setDeletesCardsOfDeletedNotes(bool deletes)
{
    std::lock_guard lock(d->mutex);
    d->deletesCardsOfDeletedNotes = deletes;
}

void FakeSyncServer::setKeepsDeletedIds(bool keeps)
{
    std::lock_guard lock(d->mutex);
    d->keepsDeletedIds = keeps;
}

void FakeSyncServer::setAnswersWithOwnRows(bool answers)
{
    std::lock_guard lock(d->mutex);
    d->answersWithOwnRows = answers;
}

void FakeSyncServer::setBeforeRequest(std::function<void(const QString& path)> hook)
{
    std::lock_guard lock(d->mutex);
    d->beforeRequest = std::move(hook);
}

void FakeSyncServer::setOfferedModes(bool upload, bool download, bool merge)
{
    std::lock_guard lock(d->mutex);
    d->offerUpload = upload;
    d->offerDownload = download;
    d->offerMerge = merge;
}

QStringList FakeSyncServer::violations() const
{
    std::lock_guard lock(d->mutex);
    return d->violations;
}

std::map<qint64, OJson> FakeSyncServer::rows(const QString& table) const
{
    std::lock_guard lock(d->mutex);
    std::map<qint64, OJson> result;
    for (const auto& [id, entry] : d->tables.at(table.toStdString()).live)
        result[id] = entry.first;
    return result;
}

std::map<std::string, OJson> FakeSyncServer::records(const QString& member) const
{
    std::lock_guard lock(d->mutex);
    std::map<std::string, OJson> result;
    for (const auto& [id, entry] : d->records.at(member.toStdString()).live)
        result[id] = entry.first;
    return result;
}

int FakeSyncServer::committedSessions() const
{
    std::lock_guard lock(d->mutex);
    return d->committedCount;
}

OJson FakeSyncServer::lastVerification() const
{
    std::lock_guard lock(d->mutex);
    return d->verification;
}

QStringList FakeSyncServer::refusedVerifications() const
{
    std::lock_guard lock(d->mutex);
    return d->refusedVerifications;
}

void FakeSyncServer::putRow(const QString& table, const OJson& row)
{
    std::lock_guard lock(d->mutex);
    // Each call takes a new writer stamp, so the row is pulled by every session whose base is
    // older.
    d->tables[table.toStdString()].put(row[0].get<qint64>(), row, d->nextSession++);
}

void FakeSyncServer::putRecord(const QString& member, const std::string& id, const OJson& record)
{
    std::lock_guard lock(d->mutex);
    d->records[member.toStdString()].put(id, record, d->nextSession++);
}

void FakeSyncServer::deleteRecord(const QString& member, const std::string& id)
{
    std::lock_guard lock(d->mutex);
    // The fresh stamp makes the grave newer than the base of sessions already held, so their next
    // pull lists the deletion.
    d->records[member.toStdString()].drop(id, d->nextSession++);
}

void FakeSyncServer::removeRecords(const QString& member)
{
    std::lock_guard lock(d->mutex);
    // Removes graves too, so the removal is never pulled as deletions.
    d->records[member.toStdString()] = {};
}

std::map<QString, QByteArray> FakeSyncServer::media() const
{
    std::lock_guard lock(d->mutex);
    return d->media;
}

QList<QStringList> FakeSyncServer::uploadedBatches() const
{
    std::lock_guard lock(d->mutex);
    return d->uploadedBatches;
}

QStringList FakeSyncServer::listedFiles() const
{
    std::lock_guard lock(d->mutex);
    return d->listedFiles;
}

void FakeSyncServer::putMedia(const QString& name, const QByteArray& bytes)
{
    std::lock_guard lock(d->mutex);
    d->media[name] = bytes;
}

void FakeSyncServer::setFilesPerArchive(int count)
{
    std::lock_guard lock(d->mutex);
    d->filesPerArchive = count;
}

void FakeSyncServer::holdNext(const QString& path)
{
    std::lock_guard lock(d->mutex);
    d->heldPath = path;
    d->holding = true;
}

void FakeSyncServer::release()
{
    {
        std::lock_guard lock(d->mutex);
        d->holding = false;
        d->heldPath.clear();
    }
    // Notified after unlocking, so the woken request does not block at once on the mutex.
    d->released.notify_all();
}

FakeReply FakeSyncServer::handle(const RecordedRequest& request)
{
    // Request paths begin with "/", dropped here so paths match those given to script() and
    // holdNext().
    const QString path = request.path.mid(1);
    std::function<void(const QString&)> before;
    {
        std::lock_guard lock(d->mutex);
        before = d->beforeRequest;
    }
    // Outside the lock: the hook changes the data through the public functions.
    if (before)
        before(path);
    // Held from here to the end of the request, so no setter runs while data is read or written.
    std::unique_lock lock(d->mutex);
    if (d->holding && d->heldPath == path)
        d->released.wait_for(lock, std::chrono::seconds(30), [this] { return !d->holding; });
    // Scripted replies come before the token and user checks, so they answer any request to the
    // path.
    if (auto scripted = d->scripted.find(path); scripted != d->scripted.end() && !scripted->second.empty()) {
        FakeReply reply = scripted->second.front();
        scripted->second.pop_front();
        return reply;
    }
    if (request.method == "GET" && path.startsWith("media/")) {
        const auto archive = d->archives.find(path);
        if (archive == d->archives.end())
            return FakeReply::bytes("not found", "text/plain", 404);
        return FakeReply::bytes(archive->second, "application/zip");
    }
    if (request.method != "POST" || !path.startsWith("api/sync/"))
        return d->refuse("unexpected request " + request.method + " " + path);
    if (request.header("token") != d->token.toUtf8())
        return d->refuse("wrong token on " + path);

    // A zip of media files.
    if (!request.parts.isEmpty() && path == "api/sync/uploadFile") {
        const auto* file = request.part("file");
        const auto* user = request.part("user_id");
        if (!file || !user || file->fileName != "tempMedia.zip" || QString::fromUtf8(user->content) != d->userId)
            return d->refuse("bad media upload form");
        const auto entries = ZipArchive::read(file->content);
        if (!entries.ok())
            return d->refuse("media zip unreadable");
        QStringList names;
        for (const ZipArchive::Entry& entry : entries.data) {
            names << entry.name;
            d->media[entry.name] = entry.data;
        }
        d->uploadedBatches << names;
        return envelope(1);
    }

    // The multipart upload of the whole collection.
    if (!request.parts.isEmpty()) {
        const auto* file = request.part("file");
        const auto* user = request.part("user_id");
        const auto* key = request.part("session_key");
        if (path != "api/sync/postData" || !file || !user || !key || file->fileName != "tempMedia.zip")
            return d->refuse("bad upload form");
        if (QString::fromUtf8(user->content) != d->userId)
            return d->refuse("upload for another user");
        const auto session = d->sessions.find(key->content.toStdString());
        if (session == d->sessions.end())
            return d->refuse("upload with an unknown session");
        if (!d->importCollection(file->content, session->second.action == "merge", session->second.number))
            return d->refuse("uploaded zip unreadable");
        return envelope(1);
    }

    OJson body;
    try {
        body = OJson::parse(request.body.toStdString());
    } catch (const std::exception&) {
        return d->refuse("body is not JSON on " + path);
    }
    if (!body.is_object() || body.value("user_id", std::string()) != d->userId.toStdString())
        return d->refuse("wrong user_id on " + path);

    if (path == "api/sync/getKey") {
        const std::string last = body.value("last_session_key", std::string("?"));
        const std::string action = body.value("action", std::string());
        // The terminal summary must be present, though only its presence is checked here.
        if (!body.contains("terminal_decks") || !body["terminal_decks"].is_string()
            || !body.contains("terminal_crt") || !body.contains("terminal_time"))
            return d->refuse("getKey without the terminal summary");
        int base = 0;
        // A session key counts as a base only if that session committed; an unknown or uncommitted
        // key leaves base 0.
        if (auto known = d->sessions.find(last); known != d->sessions.end() && known->second.committed)
            base = known->second.number;
        // A first sync with no chosen mode against a server that already has notes or cards is
        // answered with the mode question instead of a session.
        if (action.empty() && base == 0 && d->hasData())
            return d->modeQuestion("请选择同步方式");
        State::Session session;
        session.number = d->nextSession++;
        // Upload and merge start from base 0; a download keeps its base, but pullsEverything still
        // gives it everything.
        session.base = action == "upload" || action == "merge" ? 0 : base;
        session.action = action;
        const std::string key = "sk-" + std::to_string(session.number);
        d->sessions[key] = session;
        return envelope(1, OJson { { "page_size", d->pageSize }, { "session_key", key } });
    }

    if (path == "api/sync/postFileInfo") {
        QStringList listed;
        try {
            // file_list is JSON text inside the JSON body, a list of names.
            const OJson names = OJson::parse(body.value("file_list", std::string()));
            for (const OJson& name : names)
                listed << QString::fromStdString(name.get<std::string>());
        } catch (const std::exception&) {
            return d->refuse("file_list is not a JSON list of names");
        }
        d->listedFiles = listed;
        OJson upload = OJson::array();
        // Files the device lists that the server lacks are asked for in "upload".
        for (const QString& name : listed)
            if (!d->media.count(name))
                upload.push_back(name.toStdString());
        QList<QPair<QString, QByteArray>> missing;
        for (const auto& [name, bytes] : d->media)
            if (!listed.contains(name))
                missing.append({ name, bytes });
        OJson urls = OJson::array();
        // Files the device lacks are zipped in groups: 5 with filesPerArchive 2 make three
        // archives of 2, 2 and 1 files.
        for (int start = 0; start < missing.size(); start += d->filesPerArchive) {
            // Numbers continue from the archives already built, so earlier archives stay served
            // under their paths.
            const QString archive = QStringLiteral("media/%1.zip").arg(d->archives.size() + 1);
            d->archives[archive] = testzip::make(missing.mid(start, d->filesPerArchive));
            urls.push_back((d->baseUrl + archive).toStdString());
        }
        // "delete" is always empty: the server never asks the device to remove media.
        return envelope(1, OJson { { "upload", upload }, { "download_url", urls }, { "delete", OJson::array() } });
    }

    if (path == "api/sync/verification") {
        // Stored before any check, so lastVerification() shows even a refused summary.
        d->verification = body;
        OJson decks;
        try {
            // A parse failure leaves `decks` null, which the check below refuses.
            decks = OJson::parse(body.value("terminal_decks", std::string()));
        } catch (const std::exception&) {
        }
        if (!decks.is_object())
            return d->refuse("verification without the deck summary");
        const QString mismatch = d->verificationMismatch(body, decks);
        if (mismatch.isEmpty())
            return envelope(1);
        d->refusedVerifications << mismatch;
        // A summary that differs is recorded and answered with the mode question so the device
        // syncs again.
        return d->modeQuestion("云端数据与本地不一致，请选择同步方式");
    }

    const std::string key = body.value("session_key", std::string());
    const auto found = d->sessions.find(key);
    if (found == d->sessions.end())
        return d->refuse("unknown session on " + path);
    State::Session& session = found->second;

    if (path == "api/sync/postData") {
        OJson data;
        try {
            data = OJson::parse(body.value("data", std::string()));
        } catch (const std::exception&) {
            return d->refuse("postData data is not JSON text");
        }
        // An array is a notes page; an object is a change set.
        if (data.is_array())
            d->putRows("notes", data, session.number);
        else if (data.is_object())
            d->applyChangeSet(data, session.number);
        else
            return d->refuse("postData data is neither a change set nor a notes page");
        return envelope(1);
    }
    if (path == "api/sync/pullData") {
        const OJson& lastId = body["last_id"];
        // The string "0" asks for the full first answer; any other last_id must be an integer id
        // for the next notes page.
        if (lastId.is_string() && lastId.get<std::string>() == "0")
            return envelope(1, d->pullSet(session));
        if (!lastId.is_number_integer())
            return d->refuse("pullData last_id neither \"0\" nor an id");
        OJson next;
        const OJson page = d->notesPage(session, lastId.get<qint64>(), &next);
        return envelope(1, OJson { { "replace", page }, { "last_id", next } });
    }
    if (path == "api/sync/commit") {
        // Committing lets a later getKey naming this key take its number as base; each commit is
        // counted, even a repeated one.
        session.committed = true;
        ++d->committedCount;
        return envelope(1);
    }
    return d->refuse("unknown path " + path);
}

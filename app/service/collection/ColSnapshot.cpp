#include "service/collection/ColSnapshot.h"

#include "service/collection/DbService.h"
#include "service/collection/DefaultCollection.h"
#include "service/collection/Operation.h"

#include <mutex>
#include <sqlite3.h>

namespace {

struct CacheKey
{
    const DbService* db = nullptr;
    quint64 openSerial = 0; // the connection, its change count starting from zero
    qint64 mod = -1; // the row's own stamp: a rolled-back write of the row puts it back
    qint64 dataVersion = -1; // commits of other connections
    qint64 ownChanges = -1; // rows this connection changed
    bool operator==(const CacheKey&) const = default;
};

// One for the process, read by the window's thread and by workers on their own connections:
// the key and the snapshot are only touched under the lock (the decoding happens outside it).
struct Cache
{
    std::mutex mutex;
    CacheKey key;
    // The pager's version of the file when the key was read (moves on every commit, this
    // connection's or another's, once a read has seen it), and whether the row was read outside
    // a transaction, so holding nothing that may still roll back.
    unsigned pager = 0;
    bool committed = false;
    std::shared_ptr<const ColSnapshot> snapshot;
};

std::optional<unsigned> pagerVersion(DbService& db)
{
    unsigned version = 0;
    if (sqlite3_file_control(db.handle(), "main", SQLITE_FCNTL_DATA_VERSION, &version) != SQLITE_OK)
        return std::nullopt;
    return version;
}

Cache& cache()
{
    static Cache c;
    return c;
}

std::optional<qint64> intMember(const OJson& object, const char* key)
{
    auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer())
        return std::nullopt;
    return it->get<qint64>();
}

// Index just past the JSON value starting at `from`, strings and nesting respected; -1 when
// the text ends first.
qsizetype valueEnd(const std::string& text, size_t from)
{
    int depth = 0;
    bool inString = false;
    for (size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '{' || c == '[')
            ++depth;
        else if (c == '}' || c == ']') {
            if (--depth == 0)
                return qsizetype(i + 1);
            if (depth < 0)
                return -1;
        }
    }
    return -1;
}

size_t skipSpace(const std::string& text, size_t i)
{
    while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\r' || text[i] == '\t'))
        ++i;
    return i;
}

} // namespace

std::optional<OJson> ColSnapshot::recoverDecks(const QString& text)
{
    const std::string s = text.toStdString();
    size_t i = skipSpace(s, 0);
    if (i >= s.size() || s[i] != '{')
        return std::nullopt;
    ++i;
    OJson recovered = OJson::object();
    // Member by member: a key, a colon and an object whose extent is found by its brackets. An
    // entry is kept only when that extent is valid JSON by itself with an id and a name; the
    // scan stops where the structure can no longer be followed.
    while (true) {
        i = skipSpace(s, i);
        if (i < s.size() && s[i] == ',')
            i = skipSpace(s, i + 1);
        if (i >= s.size() || s[i] != '"')
            break;
        const qsizetype keyEnd = [&]() -> qsizetype {
            for (size_t k = i + 1; k < s.size(); ++k) {
                if (s[k] == '\\')
                    ++k;
                else if (s[k] == '"')
                    return qsizetype(k + 1);
            }
            return -1;
        }();
        if (keyEnd < 0)
            break;
        const OJson key = OJson::parse(s.substr(i, size_t(keyEnd) - i), nullptr, false);
        i = skipSpace(s, size_t(keyEnd));
        if (i >= s.size() || s[i] != ':')
            break;
        i = skipSpace(s, i + 1);
        if (i >= s.size() || s[i] != '{')
            break;
        const qsizetype end = valueEnd(s, i);
        if (end < 0)
            break;
        const OJson deck = OJson::parse(s.substr(i, size_t(end) - i), nullptr, false);
        if (key.is_string() && deck.is_object() && intMember(deck, "id") && deck.contains("name")
            && deck["name"].is_string())
            recovered[key.get<std::string>()] = deck;
        i = size_t(end);
    }
    return recovered;
}

std::shared_ptr<const ColSnapshot> ColSnapshot::current(DbService& db, bool rowsJustRead)
{
    Cache& c = cache();
    const bool inTransaction = db.inTransaction();
    // Rows read just now brought the pager up to date with every commit: an unchanged pager
    // version says the row is as it was, without a statement of its own (each statement takes
    // the file's read locks again, as much as a card's row costs).
    if (rowsJustRead && !inTransaction) {
        const std::optional<unsigned> pager = pagerVersion(db);
        std::lock_guard lock(c.mutex);
        if (c.snapshot && c.committed && c.key.db == &db && c.key.openSerial == db.openSerial()
            && c.key.ownChanges == sqlite3_total_changes64(db.handle()) && pager == c.pager)
            return c.snapshot;
    }

    CacheKey key;
    key.db = &db;
    key.openSerial = db.openSerial();
    key.mod = db.queryIds(SqlStatement("SELECT mod FROM col WHERE id = 1")).value(0, -1);
    key.dataVersion = db.queryIds(SqlStatement("PRAGMA data_version")).value(0, -1);
    key.ownChanges = sqlite3_total_changes64(db.handle());
    // After the statements, which brought the pager up to date.
    const std::optional<unsigned> pager = pagerVersion(db);
    {
        std::lock_guard lock(c.mutex);
        if (c.snapshot && c.key == key) {
            c.pager = pager.value_or(0);
            c.committed = c.committed && pager && !inTransaction;
            return c.snapshot;
        }
    }

    const auto rows = db.query("col");
    if (rows.isEmpty()) {
        std::lock_guard lock(c.mutex);
        c.key = {};
        c.snapshot.reset();
        return nullptr;
    }
    auto snapshot = std::make_shared<ColSnapshot>();
    snapshot->row = rows.first();
    const QVariantMap& row = snapshot->row;
    snapshot->decks = OrderedJson::parseObject(row.value("decks").toString());
    if (!snapshot->decks) {
        snapshot->decksDamaged = true;
        snapshot->decks = recoverDecks(row.value("decks").toString());
    }
    snapshot->dconf = OrderedJson::parseObject(row.value("dconf").toString());
    snapshot->conf = OrderedJson::parseObject(row.value("conf").toString());
    if (snapshot->decks) {
        for (auto it = snapshot->decks->begin(); it != snapshot->decks->end(); ++it) {
            if (!it->is_object())
                continue;
            const auto id = intMember(*it, "id");
            auto name = it->find("name");
            if (id && name != it->end() && name->is_string())
                snapshot->records.append({ *id, QString::fromStdString(name->get<std::string>()) });
        }
    }
    if (const auto models = OrderedJson::parseObject(row.value("models").toString())) {
        snapshot->modelsReadable = true;
        snapshot->builtInModelsPresent = true;
        for (const QString& id : DefaultCollection::builtInModelIds())
            snapshot->builtInModelsPresent = snapshot->builtInModelsPresent && models->contains(id.toStdString());
    }
    std::lock_guard lock(c.mutex);
    c.key = key;
    c.pager = pager.value_or(0);
    c.committed = pager && !inTransaction;
    c.snapshot = std::move(snapshot);
    return c.snapshot;
}

ResultOf<std::shared_ptr<const ColSnapshot>> ColSnapshot::read(DbService& db)
{
    return Operation::read<std::shared_ptr<const ColSnapshot>>({ "collection row", "数据出错" }, [&] { return current(db); });
}

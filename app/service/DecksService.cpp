/*
 * Reads and edits the decks kept as JSON text in the single collection row (`col`, id 1), and
 * counts each deck tree's cards for today's study screen. getAllTopDecks normalises the deck
 * records, sets the shared `globals::todayIndex` and `globals::cachedColRow`, and returns the
 * top-level decks. todayDeckInfoMap then relies on both globals, so loadDeckList calls
 * ensureDefaultModels, getAllTopDecks and todayDeckInfoMap in that order. Create, rename and
 * delete each re-read the row inside a transaction, write the changed JSON back and refresh the
 * cached row. Deck lists are ordered level by level with a natural comparison in which Chinese
 * numerals count as their digits.
 */
#include "service/DecksService.h"

#include "common/AppCore.h"
#include "common/Assets.h"
#include "common/Global.h"
#include "common/OrderedJson.h"
#include "common/Preferences.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "service/CollectionFile.h"
#include "service/DbService.h"
#include "service/DefaultCollection.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QtDebug>
#include <algorithm>
#include <stdexcept>

namespace {

// Level separator in full deck names, so "A::B" is deck B inside top-level deck A.
const QString kSeparator = QStringLiteral("::");

bool inSubtree(const QString& name, const QString& root)
{
    // The separator is required after the root, so root "A" takes "A" and "A::B" but not "AB" or
    // "A B".
    return name == root || name.startsWith(root + kSeparator);
}

// Name of a deck record, or nullopt when the record is not an object or has no string "name";
// callers skip or keep such records as they are.
std::optional<QString> nameOf(const OJson& deck)
{
    if (!deck.is_object())
        return std::nullopt;
    auto it = deck.find("name");
    if (it == deck.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

// Id of a deck record, read through OrderedJson::toInt, so any form that function accepts counts;
// nullopt for non-objects and a missing "id".
std::optional<qint64> idOf(const OJson& deck)
{
    if (!deck.is_object())
        return std::nullopt;
    auto it = deck.find("id");
    return it == deck.end() ? std::nullopt : OrderedJson::toInt(*it);
}

// The integer at a path of nested members ({"new", "perDay"}), or the fallback.
qint64 intAt(const OJson& object, std::initializer_list<const char*> path, qint64 fallback)
{
    // Walks one member per key. A missing member or a non-object on the way gives the fallback,
    // and so does a final value toInt cannot read: for {"new": {"perDay": "x"}} the path {"new",
    // "perDay"} yields the fallback.
    const OJson* node = &object;
    for (const char* key : path) {
        if (!node->is_object())
            return fallback;
        auto it = node->find(key);
        if (it == node->end())
            return fallback;
        node = &*it;
    }
    return OrderedJson::toInt(*node).value_or(fallback);
}

// A [day index, count] pair whose two members are numbers.
bool isCounter(const OJson& value)
{
    // Only whether each member is readable as an integer is tested; a stored 0 still passes,
    // because the optional is engaged.
    return value.is_array() && value.size() >= 2 && OrderedJson::toInt(value[0])
        && OrderedJson::toInt(value[1]);
}

OJson todayCounter()
{
    // A fresh counter for today: no cards done yet on the current day index.
    return OJson::array({ globals::todayIndex, 0 });
}

OJson decodeMember(const QVariantMap& col, const char* member)
{
    // Throws rather than returning an empty object. Inside the callers' transactions this ends the
    // edit before a broken member could be overwritten, and their catch turns it into an error
    // result.
    auto parsed = OrderedJson::parseObject(col.value(member).toString());
    if (!parsed)
        throw DbError(QStringLiteral("the collection member %1 is not a JSON object").arg(member));
    return *parsed;
}

QString cleanDeckName(const QString& name)
{
    // Surrounding white space goes and line breaks become spaces. An empty result, or one made
    // only of spaces, is refused by the callers.
    QString cleaned = name.trimmed();
    cleaned.replace('\n', ' ');
    return cleaned;
}

// Sorted as compareDecks orders names, with each name's levels rewritten only once.
void sortByDeckName(QList<QPair<qint64, QString>>& decks)
{
    // Each name is split and its numerals rewritten once here, not again on every comparison the
    // sort makes.
    QList<std::pair<QStringList, QPair<qint64, QString>>> keyed;
    keyed.reserve(decks.size());
    for (const auto& deck : decks)
        keyed.append({ DecksService::deckSortKey(deck.second), deck });
    // A stable sort keeps records whose keys compare equal in their incoming order.
    std::stable_sort(keyed.begin(), keyed.end(),
        [](const auto& a, const auto& b) { return DecksService::compareDeckSortKeys(a.first, b.first) < 0; });
    for (qsizetype i = 0; i < keyed.size(); ++i)
        decks[i] = keyed[i].second;
}

// Comma-separated decimal ids for the `in (...)` lists built below; an empty list gives an empty
// text.
QString joinIds(const QList<qint64>& ids)
{
    QStringList texts;
    texts.reserve(ids.size());
    for (qint64 id : ids)
        texts.append(QString::number(id));
    return texts.join(',');
}

bool isChinese()
{
    // Chooses the language of the progress texts shown while deleting.
    return globals::uiLanguageCode == QLatin1String("zh");
}

// Today's new cards in study order. Random: drawn from the whole tree. Otherwise deck by deck
// in deck-name order and, within a deck, by `sort_id` of the card's data (else the card id);
// a deck without sub-decks by card id alone. A `data` text that is not JSON sorts by the card
// id instead of failing the list.
QList<QVariantMap> newCards(DbService& db, const QList<qint64>& ids, qint64 order, qint64 limit)
{
    // Shared filter restricting cards to the whole deck tree.
    const QString inDecks = "did in (" + joinIds(ids) + ")";
    // Order 0 (random) draws from the whole tree at once. A single-deck tree has no deck order to
    // follow, so plain id order serves there.
    if (order == 0 || ids.size() == 1) {
        // Choose the ids from the index alone, then read just those rows.
        DbService::QueryArgs pick;
        pick.columns = { "id" };
        pick.where = inDecks + " and queue == 0";
        // RANDOM() over only the ids keeps the random pick from reading whole card rows.
        pick.orderBy = order == 0 ? QStringLiteral("RANDOM()") : QStringLiteral("id ASC");
        pick.limit = limit;
        QList<qint64> chosen;
        for (const QVariantMap& row : db.query("cards", pick))
            chosen.append(row.value("id").toLongLong());
        if (chosen.isEmpty())
            return {};
        DbService::QueryArgs read;
        read.where = "id in (" + joinIds(chosen) + ")";
        QHash<qint64, QVariantMap> byId;
        for (const QVariantMap& row : db.query("cards", read))
            byId.insert(row.value("id").toLongLong(), row);
        QList<QVariantMap> rows;
        rows.reserve(chosen.size());
        for (qint64 id : chosen)
            rows.append(byId.value(id));
        return rows;
    }
    QList<QVariantMap> rows;
    for (qint64 deck : ids) {
        DbService::QueryArgs args;
        // One query per deck, in the tree's sorted order, so the decks' new cards come one deck
        // after another.
        args.where = QStringLiteral("did = ? and queue == 0");
        args.whereArgs = { deck };
        args.orderBy = QStringLiteral(
            "COALESCE(CASE WHEN json_valid(data) THEN json_extract(data, '$.sort_id') END, id) ASC");
        // Only the part of the limit still open: with limit 20 and 15 rows already taken, this
        // deck may add at most 5.
        args.limit = limit - rows.size();
        rows += db.query("cards", args);
        if (rows.size() >= limit)
            break;
    }
    return rows;
}

} // namespace

DecksService::DecksService(DbService* db)
    : m_db(db)
{
}

DbService& DecksService::db() const
{
    // Without an injected connection, the application's shared one is used.
    return m_db ? *m_db : AppCore::instance().db();
}

QVariantMap DecksService::readColRow()
{
    // The collection keeps everything in the row with id 1; its absence is a hard error for every
    // caller.
    auto row = db().queryOne("col", "id = 1");
    if (!row)
        throw DbError(QStringLiteral("the collection row is missing"));
    return *row;
}

int DecksService::computeTodayIndex(qint64 crtSeconds, qint64 nowMilliseconds)
{
    // Calendar days between the two study days, so a day that is 23 or 25 hours long
    // (daylight-saving changes) still counts as one.
    auto studyDay = [](const QDateTime& time) {
        // A study day runs from 04:00 to 04:00 local time: 03:00 still belongs to the previous
        // day.
        QDate day = time.date();
        if (time.time() < QTime(4, 0))
            day = day.addDays(-1);
        return day;
    };
    const QDate created = studyDay(QDateTime::fromSecsSinceEpoch(crtSeconds));
    const QDate today = studyDay(QDateTime::fromMSecsSinceEpoch(nowMilliseconds));
    // Example: created at 03:00 on the 1st (study day: the 31st before it) and now 10:00 on the
    // 3rd gives a day index of 3.
    return int(created.daysTo(today));
}

QVariantList DecksService::getAllTopDecks()
{
    DbService& db = this->db();
    AppCore& app = AppCore::instance();
    // Only a writable database whose query returns no collection row is replaced; a read-only one
    // goes on to the error below.
    if (!db.isReadOnly() && db.query("col").isEmpty()) {
        // The query worked and found no row: keep the file in the backups, start a new one.
        const QString backup = db.moveToBackupsAndRecreate();
        app.notice(CollectionFile::setAsideNotice(backup, false));
        app.i(QStringLiteral("collection replaced; the old file is %1").arg(backup));
    }

    return db.transaction([&](DbService& tx) {
        const auto rows = tx.query("col");
        if (rows.isEmpty())
            throw DbError(QStringLiteral("the collection row is missing"));
        const QVariantMap col = rows.first();
        // Cached before any parsing so later readers see the current row even if the decks text
        // turns out to be unreadable.
        globals::cachedColRow = col;
        // Sets the shared day index that every newToday and revToday counter below and in
        // todayDeckInfoMap is compared with.
        globals::todayIndex = computeTodayIndex(col.value("crt").toLongLong(), TimeUtil::nowMilliseconds());

        const auto decks = OrderedJson::parseObject(col.value("decks").toString());
        if (!decks) {
            // Nothing is written back: the text may still be repaired by hand.
            app.e("the decks of the collection row are not readable");
            return QVariantList();
        }
        auto dconfParsed = OrderedJson::parseObject(col.value("dconf").toString());
        if (!dconfParsed)
            app.e("the options groups of the collection row are not readable");
        // An unreadable options text becomes an empty object, and dconfParsed stays false, so no
        // options groups are added and that text is never rewritten.
        OJson dconf = dconfParsed.value_or(OJson::object());
        bool dconfChanged = false;

        OJson newDecks = OJson::object();
        QStringList topNames;
        QVariantList topDecks;
        for (auto it = decks->begin(); it != decks->end(); ++it) {
            OJson deck = it.value();
            const auto name = nameOf(deck);
            const auto id = idOf(deck);
            if (!name || !id) {
                // Only the first 200 characters of a broken record go into the log.
                app.e(QStringLiteral("deck record %1 skipped: %2")
                          .arg(QString::fromStdString(it.key()), OrderedJson::dump(deck).left(200)));
                // A broken record stays under its own key, unless a valid deck has already been
                // stored under that key.
                if (!newDecks.contains(it.key()))
                    newDecks[it.key()] = deck;
                continue;
            }
            // The id is written back in the normalised integer form toInt read.
            deck["id"] = *id;

            if (!deck.contains("conf") || deck["conf"].is_null())
                deck["conf"] = 1;
            const std::string confKey = OrderedJson::keyText(deck["conf"]).toStdString();
            if (dconfParsed && !dconf.contains(confKey)) {
                // A missing group is cloned from the first existing group, or from the built-in
                // default when none exist, and takes the deck's options id as its own.
                OJson group = dconf.empty() ? DefaultCollection::deckConf() : dconf.begin().value();
                group["id"] = deck["conf"];
                dconf[confKey] = group;
                dconfChanged = true;
            }

            for (const char* counter : { "newToday", "revToday" }) {
                // A counter that is malformed or from another day is reset to [today, 0]; a
                // counter for today keeps its count.
                if (!isCounter(deck[counter]) || *OrderedJson::toInt(deck[counter][0]) != globals::todayIndex)
                    deck[counter] = todayCounter();
            }

            const auto mod = deck.contains("mod") ? OrderedJson::toInt(deck["mod"]) : std::nullopt;
            if (!mod) {
                app.e(QStringLiteral("deck %1 had no readable mod").arg(*name));
                // A deck without a readable mod gets the current time in seconds.
                deck["mod"] = TimeUtil::nowSecond();
            } else if (*mod > 1000000000000LL) {
                app.i(QStringLiteral("deck mod in milliseconds: %1 %2").arg(*mod).arg(*name));
                deck["mod"] = *mod / 1000;
            } else if (!deck["mod"].is_number_integer()) {
                // A readable but non-integer value (such as a float or numeric text) is stored as
                // the integer toInt read from it.
                deck["mod"] = *mod;
            }

            // Top-level decks are names without a separator; of several records with the same
            // name, only the first is returned.
            if (!name->contains(kSeparator) && !topNames.contains(*name)) {
                topNames.append(*name);
                topDecks.append(OrderedJson::toVariant(deck));
            }
            // Valid records are re-keyed by their id, so a record stored under a different key
            // moves; with two records of one id, the later one wins.
            newDecks[QString::number(*id).toStdString()] = deck;
        }

        QVariantMap values { { "decks", OrderedJson::dump(newDecks) },
            { "mod", TimeUtil::nowMilliseconds() } };
        if (dconfChanged)
            values["dconf"] = OrderedJson::dump(dconf);
        if (tx.isReadOnly()) {
            // Shown as today's state; nothing can be stored.
            QVariantMap shown = col;
            shown.insert(values);
            globals::cachedColRow = shown;
            return topDecks;
        }
        tx.update("col", values, "id = 1");
        // The cache is refreshed from the stored row, so it holds what was actually written.
        globals::cachedColRow = tx.query("col").value(0);
        return topDecks;
    });
}

QVariantList DecksService::getAllDecks()
{
    // Read from the database, not from the cached row, so the list reflects the latest stored
    // state.
    const auto rows = db().query("col");
    if (rows.isEmpty())
        return {};
    const auto decks = OrderedJson::parseObject(rows.first().value("decks").toString());
    QVariantList list;
    if (!decks)
        return list;
    // Non-object entries are dropped; a missing row or unreadable text gives an empty list.
    for (auto it = decks->begin(); it != decks->end(); ++it)
        if (it.value().is_object())
            list.append(OrderedJson::toVariant(it.value()));
    return list;
}

std::optional<QVariantMap> DecksService::reDeckMap(qint64 deckId) const
{
    // Looks only in the cached row, so it finds nothing until getAllTopDecks or one of the editors
    // below has filled that cache.
    if (!globals::cachedColRow)
        return std::nullopt;
    const auto decks = OrderedJson::parseObject(globals::cachedColRow->value("decks").toString());
    if (!decks)
        return std::nullopt;
    std::optional<QVariantMap> found;
    for (auto it = decks->begin(); it != decks->end(); ++it)
        if (idOf(it.value()) == deckId)
            found = OrderedJson::toVariant(it.value()).toMap();
    return found;
}

QList<qint64> DecksService::getChildrenId(qint64 deckId)
{
    const auto deck = reDeckMap(deckId);
    // An unknown id is a caller error, not a database one.
    if (!deck)
        throw std::invalid_argument("no deck with the id " + std::to_string(deckId));
    const QString root = deck->value("name").toString();
    QList<QPair<qint64, QString>> taken;
    for (const QVariant& record : getAllDecks()) {
        const QVariantMap map = record.toMap();
        const QString name = map.value("name").toString();
        bool ok = false;
        const qint64 id = map.value("id").toLongLong(&ok);
        // The root itself is included; records whose id does not read as an integer are left out.
        if (ok && inSubtree(name, root))
            taken.append({ id, name });
    }
    // The ids come back in deck-name order, parent before its sub-decks.
    sortByDeckName(taken);
    QList<qint64> ids;
    for (const auto& [id, name] : taken) {
        qDebug().noquote() << "deck" << id << name;
        ids.append(id);
    }
    return ids;
}

QString DecksService::getChildrenIdsString(qint64 deckId)
{
    const auto deck = reDeckMap(deckId);
    if (!deck)
        throw std::invalid_argument("no deck with the id " + std::to_string(deckId));
    const QString root = deck->value("name").toString();
    QStringList ids;
    for (const QVariant& record : getAllDecks()) {
        const QVariantMap map = record.toMap();
        // Unlike getChildrenId, this keeps the order in which the records appear in the decks
        // text.
        if (inSubtree(map.value("name").toString(), root))
            ids.append(QString::number(map.value("id").toLongLong()));
    }
    return ids.join(',');
}

DecksModel DecksService::todayDeckInfoMap(QVariantMap& deckMap)
{
    DbService& db = this->db();
    // Always read fresh, so the counts use the current row even when the cache is older.
    const QVariantMap col = readColRow();
    globals::cachedColRow = col;

    // SQLite's JSON functions pick out the one options group and the deck names: decoding
    // every group and deck record here would cost more than all the counting. Text that is not
    // JSON makes them fail; then the defaults apply.
    const QString confKey = OrderedJson::keyText(OrderedJson::fromVariant(deckMap.value("conf")));
    QVariantMap settings;
    try {
        settings
            = db.rawQuery(QStringLiteral(
                              "SELECT json_extract(dconf, ?1) AS own, "
                              "json_extract(conf, '$.collapseTime') AS collapseTime FROM col WHERE id = 1"),
                    { confKey.contains('"') ? QStringLiteral("$.\"\"") : "$.\"" + confKey + "\"" })
                  .value(0);
        // When the deck's own group is missing, the first object group stands in for it.
        if (settings.value("own").toString().isEmpty())
            settings["own"]
                = db.rawQuery(QStringLiteral("SELECT d.value AS first FROM col, json_each(col.dconf) AS d "
                                             "WHERE col.id = 1 AND d.type = 'object' LIMIT 1"))
                      .value(0)
                      .value("first");
    } catch (const DbError& e) {
        AppCore::instance().e(
            QStringLiteral("options of deck %1 not readable: %2").arg(confKey, e.message()));
    }
    // When nothing usable was found, the built-in default group applies.
    const OJson group
        = OrderedJson::parseObject(settings.value("own").toString()).value_or(DefaultCollection::deckConf());
    // Defaults when a value is absent: order 1, 20 new and 200 review cards a day, and 1200
    // seconds of learn-ahead time.
    const qint64 newOrder = intAt(group, { "new", "order" }, 1);
    const qint64 newPerDay = intAt(group, { "new", "perDay" }, 20);
    const qint64 revPerDay = intAt(group, { "rev", "perDay" }, 200);
    bool collapseOk = false;
    qint64 collapseTime = settings.value("collapseTime").toLongLong(&collapseOk);
    if (!collapseOk)
        collapseTime = 1200;

    // Today's counters; a negative limit allows nothing, it never lifts the limit.
    auto counters = [&](const char* key, qint64 perDay, qint64& done, qint64& left) {
        const QVariantList pair = deckMap.value(key).toList();
        bool ok = pair.size() >= 2;
        // Needs both members, with the first one reading as a number equal to today's index.
        if (ok && pair[0].toLongLong(&ok) == globals::todayIndex && ok) {
            done = pair[1].toLongLong();
            left = perDay - done;
        } else {
            deckMap[key] = QVariantList { globals::todayIndex, 0 };
            done = 0;
            left = perDay;
        }
        left = std::max<qint64>(0, left);
    };
    qint64 newDone = 0, newLeft = 0, revDone = 0, revLeft = 0;
    counters("newToday", newPerDay, newDone, newLeft);
    counters("revToday", revPerDay, revDone, revLeft);

    bool idOk = false;
    const qint64 deckId = deckMap.value("id").toLongLong(&idOk);
    QList<QVariantMap> records;
    try {
        records = db.rawQuery(
            QStringLiteral("SELECT json_extract(d.value, '$.id') AS id, json_extract(d.value, '$.name') "
                           "AS name FROM col, json_each(col.decks) AS d "
                           "WHERE col.id = 1 AND d.type = 'object'"));
    } catch (const DbError& e) {
        AppCore::instance().e(QStringLiteral("decks not readable: %1").arg(e.message()));
    }
    std::optional<QString> root;
    // The deck is matched only when its id is stored as an integer and its name as text; that name
    // becomes the root of the tree.
    for (const QVariantMap& record : records)
        if (idOk && record.value("id").typeId() == QMetaType::LongLong
            && record.value("id").toLongLong() == deckId
            && record.value("name").typeId() == QMetaType::QString)
            root = record.value("name").toString();
    if (!root)
        throw std::invalid_argument("no deck with the id " + deckMap.value("id").toString().toStdString());
    QList<QPair<qint64, QString>> tree;
    for (const QVariantMap& record : records) {
        const QVariant id = record.value("id");
        const QVariant name = record.value("name");
        // The same type checks decide which records belong to the tree; the root itself is
        // included.
        if (id.typeId() == QMetaType::LongLong && name.typeId() == QMetaType::QString
            && inSubtree(name.toString(), *root))
            tree.append({ id.toLongLong(), name.toString() });
    }
    // Sorted so that newCards walks the decks in name order.
    sortByDeckName(tree);
    QList<qint64> ids;
    for (const auto& entry : tree)
        ids.append(entry.first);
    const QString idsText = joinIds(ids);
    const QString inDecks = "did in (" + idsText + ")";

    // Learning cards are due by the second: those due within the learn-ahead time count as ready
    // now.
    const qint64 cutoff = TimeUtil::nowSecond() + collapseTime;
    // One pass over the tree's index entries gives every count.
    const QVariantMap counts
        = db.rawQuery(QStringLiteral("SELECT count(*) AS totalCount, "
                                     "count(*) FILTER (WHERE queue = 0) AS newCount, "
                                     "count(*) FILTER (WHERE queue > 0) AS learned, "
                                     "count(*) FILTER (WHERE queue != 0 AND ivl < 10) AS learning, "
                                     "count(*) FILTER (WHERE type = 2 AND ivl >= 10) AS grasp, "
                                     "count(*) FILTER (WHERE queue = 1 AND due < ?) AS learningDue, "
                                     "count(*) FILTER (WHERE queue = 2 AND due <= ?) AS reviewDue "
                                     "FROM cards WHERE ")
                    + inDecks,
                { cutoff, globals::todayIndex })
              .value(0);
    const qint64 newAvailable = counts.value("newCount").toLongLong();
    // Example: 50 new cards available and 20 left today gives 20.
    const qint64 newLimit = std::min(newAvailable, newLeft);

    QVariantMap map;
    map["deckMap"] = deckMap;
    map["subIdsStr"] = idsText;
    map["totalCount"] = counts.value("totalCount").toLongLong();
    map["todayNwCount"] = newLimit;
    map["totalLearned"] = counts.value("learned").toLongLong();
    // Both counters as they stand after the reset in the counters lambda above.
    map["todayStudyedCount"] = newDone + revDone;
    map["totalNwCount"] = newAvailable;
    map["totalLearning"] = counts.value("learning").toLongLong();
    map["totalGrasp"] = counts.value("grasp").toLongLong();

    auto asList = [](const QList<QVariantMap>& rows) {
        QVariantList list;
        list.reserve(rows.size());
        for (const QVariantMap& row : rows)
            list.append(QVariantMap(row));
        return list;
    };

    // No new-card query at all when the limit is zero.
    if (newLimit > 0)
        map["todayNwCardList"] = asList(newCards(db, ids, newOrder, newLimit));

    const qint64 reviewDue = counts.value("reviewDue").toLongLong();
    const qint64 learningDue = counts.value("learningDue").toLongLong();
    // The review allowance is taken from reviews and learning cards due together, then capped by
    // what is left of today's review limit.
    const qint64 reviewLimit = std::min(reviewDue + learningDue, revLeft);
    qint64 reviewCount = 0;
    if (reviewLimit > 0) {
        DbService::QueryArgs args;
        args.where = inDecks + " and queue = 2 and due <= ?";
        args.whereArgs = { globals::todayIndex };
        args.limit = reviewLimit;
        const auto rows = db.query("cards", args);
        reviewCount = rows.size();
        map["todayRevCardList"] = asList(rows);
    }
    map["todayRevCout"] = reviewCount;

    DbService::QueryArgs learningArgs;
    // Learning cards are listed without a limit, using the same seconds cutoff as the counts.
    learningArgs.where = inDecks + " and queue = 1 and due <= ?";
    learningArgs.whereArgs = { cutoff };
    const auto learningRows = db.query("cards", learningArgs);
    if (!learningRows.isEmpty())
        map["todayLearningList"] = asList(learningRows);

    return DecksModel::fromMap(map);
}

bool DecksService::ensureDefaultModels()
{
    AppCore& app = AppCore::instance();
    // Compares the stored preference stamp with the current default-model version.
    const bool stampCurrent = app.sp().getString("defaultModelVersion") == DbService::kDefaultModelVersion;
    DbService& db = this->db();
    const bool written = db.transaction([&](DbService& tx) {
        const auto col = tx.queryOne("col", "id = 1");
        if (!col)
            return false;
        auto models = OrderedJson::parseObject(col->value("models").toString());
        if (!models) {
            // Rewriting unreadable text would lose the user's own note types for good.
            app.e("the note types of the collection row are not readable; built-in types not merged");
            return false;
        }
        bool missing = false;
        // Checks whether each built-in note type id is a key of the models object.
        for (const QString& id : DefaultCollection::builtInModelIds())
            missing = missing || !models->contains(id.toStdString());
        // Nothing to do only when the stamp is current and every built-in type is present.
        if (stampCurrent && !missing)
            return false;
        const auto defaults = OrderedJson::parseObject(Assets::readText("assets/defaultModels.txt"));
        if (!defaults)
            throw DbError("assets/defaultModels.txt is not a JSON object");
        for (auto it = defaults->begin(); it != defaults->end(); ++it)
            (*models)[it.key()] = it.value();
        if (tx.isReadOnly()) {
            app.i("read-only collection: built-in note types not merged");
            // Returns false, so the stamp below is not set and the merge is tried again next time.
            return false;
        }
        const qint64 now = TimeUtil::nowMilliseconds();
        tx.update(
            "col", { { "models", OrderedJson::dump(*models) }, { "mod", now }, { "ls", now } }, "id = 1");
        return true;
    });
    // Stamped only once the types are in the collection row.
    if (written) {
        app.sp().setString("defaultModelVersion", DbService::kDefaultModelVersion);
        // The cached row must now show the merged models.
        globals::cachedColRow = readColRow();
    }
    return written;
}

QList<DecksModel> DecksService::loadDeckList()
{
    // Runs before getAllTopDecks, which sets the day index and cache that todayDeckInfoMap uses.
    ensureDefaultModels();
    QList<DecksModel> models;
    for (const QVariant& top : getAllTopDecks()) {
        QVariantMap deck = top.toMap();
        models.append(todayDeckInfoMap(deck));
    }
    return models;
}

Result DecksService::createDecks(const QString& name, const QString& parentName)
{
    const QString cleaned = cleanDeckName(name);
    // The second test refuses names made only of spaces.
    if (cleaned.isEmpty() || QString(cleaned).remove(' ').isEmpty())
        return Result::error(QStringLiteral("最少1个有效字符"));
    // A sub-deck's full name is the parent's full name, the separator, and the cleaned leaf.
    const QString fullName = parentName.isEmpty() ? cleaned : parentName + kSeparator + cleaned;

    DbService& db = this->db();
    try {
        // Read fresh inside the transaction: the cached row may predate an edit or an import.
        const Result result = db.transaction([&](DbService& tx) {
            const QVariantMap col = readColRow();
            OJson decks = decodeMember(col, "decks");
            OJson dconf = decodeMember(col, "dconf");
            // Only exact full-name matches count as duplicates.
            for (auto it = decks.begin(); it != decks.end(); ++it)
                if (nameOf(it.value()) == fullName)
                    return Result::error(QStringLiteral("已经存在同名记忆库"));

            // The new id serves both as the deck's key and as the id of its own options group.
            const qint64 id = tx.newId("decks");
            const std::string key = QString::number(id).toStdString();
            OJson group;
            // The new group is a copy of group 1, else of the first object group, else of the
            // built-in default.
            if (dconf.contains("1") && dconf["1"].is_object())
                group = dconf["1"];
            else if (!dconf.empty() && dconf.begin().value().is_object())
                group = dconf.begin().value();
            else
                group = DefaultCollection::deckConf();
            group["id"] = id;
            // The group takes the leaf name, not the full path.
            group["name"] = cleaned.toStdString();
            dconf[key] = group;

            OJson deck = DefaultCollection::deck();
            // The deck record is modelled on deck 1, else on the first object record, else on the
            // built-in default; the fields that identify it are overwritten below.
            if (decks.contains("1") && decks["1"].is_object()) {
                deck = decks["1"];
            } else {
                for (auto it = decks.begin(); it != decks.end(); ++it)
                    if (it.value().is_object()) {
                        deck = it.value();
                        break;
                    }
            }
            deck["id"] = id;
            deck["mod"] = TimeUtil::nowSecond();
            deck["conf"] = id;
            deck["name"] = fullName.toStdString();
            for (const char* counter : { "newToday", "revToday", "lrnToday", "timeToday" })
                deck[counter] = todayCounter();
            decks[key] = deck;

            const qint64 now = TimeUtil::nowMilliseconds();
            const int changed = tx.update("col",
                { { "decks", OrderedJson::dump(decks) }, { "dconf", OrderedJson::dump(dconf) },
                    { "ls", col.value("mod") }, { "scm", now }, { "mod", now } },
                "id = 1");
            // Exactly one collection row must change; any other count is reported as an error.
            if (changed != 1)
                return Result::error(QStringLiteral("数据错误了"));
            return Result::success(OrderedJson::toVariant(deck));
        });
        // Refreshed after the transaction so later cache readers see the new deck.
        globals::cachedColRow = readColRow();
        return result;
    } catch (const std::exception& e) {
        AppCore::instance().e(QStringLiteral("createDecks failed: %1").arg(QString::fromUtf8(e.what())));
        // shownText chooses the message shown to the user, with the given fallback text.
        return Result::error(DbError::shownText(e, QStringLiteral("数据错误了")));
    }
}

Result DecksService::renamedecks(const QString& fullName, const QString& newName)
{
    const QString cleaned = cleanDeckName(newName);
    if (cleaned.isEmpty() || QString(cleaned).remove(' ').isEmpty())
        return Result::error(QStringLiteral("最少1个字符"));
    QStringList levels = fullName.split(kSeparator);
    // Drops the last level. Example: "A::B::C" renamed to "D" becomes "A::B::D"; a top-level "C"
    // becomes "D".
    levels.removeLast();
    const QString newFullName
        = fullName.contains(kSeparator) ? levels.join(kSeparator) + kSeparator + cleaned : cleaned;

    DbService& db = this->db();
    try {
        const Result result = db.transaction([&](DbService& tx) {
            const QVariantMap col = readColRow();
            const OJson decks = decodeMember(col, "decks");
            bool found = false;
            QSet<QString> otherNames;
            for (auto it = decks.begin(); it != decks.end(); ++it) {
                const auto name = nameOf(it.value());
                if (!name)
                    continue;
                // Any existing deck with the target name blocks the rename, including the deck
                // itself, so renaming to its current name is refused.
                if (*name == newFullName)
                    return Result::error(QStringLiteral("有同名记忆库了"));
                // Records inside the renamed tree are tracked apart from all other names.
                if (inSubtree(*name, fullName))
                    found = true;
                else
                    otherNames.insert(*name);
            }
            // The deck to rename must exist in the stored text, not just in the caller's view.
            if (!found)
                return Result::error(QStringLiteral("数据出错"));

            const qint64 nowSecond = TimeUtil::nowSecond();
            OJson renamed = OJson::object();
            for (auto it = decks.begin(); it != decks.end(); ++it) {
                OJson deck = it.value();
                const auto name = nameOf(deck);
                if (name && inSubtree(*name, fullName)) {
                    // Only the prefix is replaced: "A::B::C::E" becomes "A::B::D::E".
                    const QString moved = newFullName + name->mid(fullName.size());
                    // A sub-deck must not land on the name of a deck outside the renamed tree.
                    if (otherNames.contains(moved))
                        return Result::error(QStringLiteral("有同名记忆库了"));
                    deck["name"] = moved.toStdString();
                    deck["mod"] = nowSecond;
                }
                const auto id = idOf(deck);
                // Records are re-keyed by id when they have one; records without an id keep their
                // key.
                renamed[id ? QString::number(*id).toStdString() : it.key()] = deck;
            }

            const qint64 now = TimeUtil::nowMilliseconds();
            const int changed = tx.update("col",
                { { "decks", OrderedJson::dump(renamed) }, { "ls", col.value("mod") }, { "scm", now },
                    { "mod", now } },
                "id = 1");
            // The logged count is the number of collection rows changed, normally 1.
            AppCore::instance().i(QStringLiteral("renamedecks: %1 row(s) changed").arg(changed));
            if (changed != 1)
                return Result::error(QStringLiteral("数据出错"));
            return Result::success();
        });
        globals::cachedColRow = readColRow();
        return result;
    } catch (const std::exception& e) {
        AppCore::instance().e(QStringLiteral("renamedecks failed: %1").arg(QString::fromUtf8(e.what())));
        return Result::error(DbError::shownText(e, QStringLiteral("数据出错")));
    }
}

Result DecksService::deletedecks(const QString& fullName, const Progress& progress)
{
    // Calls the progress dismiss callback on every way out of this function, including exceptions.
    // It holds a reference to the callback, which lives as long as `progress`.
    struct DismissOnExit {
        const std::function<void()>& dismiss;
        ~DismissOnExit()
        {
            if (dismiss)
                dismiss();
        }
    } dismissOnExit { progress.dismiss };
    if (progress.show)
        progress.show(0, isChinese() ? QStringLiteral("删除记忆库") : QStringLiteral("Deleteing"));

    AppCore& app = AppCore::instance();
    DbService& db = this->db();
    try {
        // Rows and the deck list change together or not at all.
        const Result result = db.transaction([&](DbService& tx) {
            const QVariantMap col = readColRow();
            const OJson decks = decodeMember(col, "decks");
            OJson kept = OJson::object();
            QList<qint64> removed;
            for (auto it = decks.begin(); it != decks.end(); ++it) {
                const auto name = nameOf(it.value());
                // The whole subtree goes: the named deck and every sub-deck.
                if (name && inSubtree(*name, fullName)) {
                    auto id = idOf(it.value());
                    if (!id)
                        id = OrderedJson::toInt(OJson(it.key()));
                    if (id)
                        removed.append(*id);
                    continue;
                }
                kept[it.key()] = it.value();
            }
            // Nothing matched the name, so nothing is deleted.
            if (removed.isEmpty())
                return Result::error(QStringLiteral("数据出错"));

            const QString ids = joinIds(removed);
            // The file-check message is shown only for trees holding more than 100 cards.
            if (tx.count("cards", "did in (" + ids + ")") > 100 && progress.show)
                progress.show(
                    0.1, isChinese() ? QStringLiteral("检查媒体文件") : QStringLiteral("Check Files"));
            // Only notes left without any card go: a note with cards in other decks stays.
            const int notes
                = tx.rawDelete("DELETE FROM notes WHERE id IN (SELECT nid FROM cards WHERE did IN (" + ids
                    + ")) AND NOT EXISTS (SELECT 1 FROM cards AS other WHERE other.nid = notes.id AND "
                      "other.did NOT IN ("
                    + ids + "))");
            // Review-log rows are found through the card ids, so this also has to run before the
            // cards are removed.
            const int reviews = tx.rawDelete(
                "DELETE FROM revlog WHERE cid IN (SELECT id FROM cards WHERE did IN (" + ids + "))");
            const int cards = tx.rawDelete("DELETE FROM cards WHERE did IN (" + ids + ")");
            app.i(QStringLiteral("deletedecks: %1 notes, %2 review-log rows, %3 cards")
                      .arg(notes)
                      .arg(reviews)
                      .arg(cards));

            const qint64 now = TimeUtil::nowMilliseconds();
            const int changed = tx.update("col",
                { { "decks", OrderedJson::dump(kept) }, { "ls", col.value("mod") }, { "scm", now },
                    { "mod", now } },
                "id = 1");
            if (changed != 1)
                throw DbError(QStringLiteral("the collection row was not updated"));
            return Result::success();
        });
        globals::cachedColRow = readColRow();
        return result;
    } catch (const std::exception& e) {
        app.e(QStringLiteral("deleteFileerrr:%1").arg(QString::fromUtf8(e.what())));
        return Result::error(DbError::shownText(e, QStringLiteral("数据出错")));
    }
}

int DecksService::compareNatural(const QString& a, const QString& b)
{
    // Only ASCII digits start a numeric run; other digit forms compare as plain characters.
    auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            const qsizetype startA = i, startB = j;
            while (i < a.size() && isDigit(a[i]))
                ++i;
            while (j < b.size() && isDigit(b[j]))
                ++j;
            // Compared as digit texts without leading zeros: no run is too long for this.
            qsizetype zeroA = startA, zeroB = startB;
            // Stops one short of the run's end, so an all-zero run such as "000" keeps one "0" to
            // compare.
            while (zeroA < i - 1 && a[zeroA] == QLatin1Char('0'))
                ++zeroA;
            while (zeroB < j - 1 && b[zeroB] == QLatin1Char('0'))
                ++zeroB;
            const qsizetype lengthA = i - zeroA, lengthB = j - zeroB;
            if (lengthA != lengthB)
                return lengthA < lengthB ? -1 : 1;
            for (qsizetype k = 0; k < lengthA; ++k)
                if (a[zeroA + k] != b[zeroB + k])
                    return a[zeroA + k] < b[zeroB + k] ? -1 : 1;
            // Equal values: fewer leading zeros first ("1" before "01").
            if (i - startA != j - startB)
                return (i - startA) < (j - startB) ? -1 : 1;
            // The values are equal, so comparison goes on after both runs.
            continue;
        }
        if (a[i] != b[j])
            return a[i].unicode() < b[j].unicode() ? -1 : 1;
        ++i;
        ++j;
    }
    // When one name is a prefix of the other, the shorter one comes first.
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

int DecksService::compareDecks(const QString& a, const QString& b)
{
    return compareDeckSortKeys(deckSortKey(a), deckSortKey(b));
}

QStringList DecksService::deckSortKey(const QString& name)
{
    // "第十课::2" becomes {"第10课", "2"} before comparison.
    QStringList levels = name.split(kSeparator);
    for (QString& level : levels)
        level = chineseNumberToArabic(level);
    return levels;
}

int DecksService::compareDeckSortKeys(const QStringList& a, const QStringList& b)
{
    const qsizetype shared = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < shared; ++i) {
        const int result = compareNatural(a[i], b[i]);
        if (result != 0)
            return result;
    }
    // With equal shared levels, the parent comes before its sub-decks: "A" before "A::B".
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return 0;
}

QString DecksService::chineseNumberToArabic(const QString& text)
{
    // An optional 第 followed by a run of numeral characters; 第 is kept in front of the digits.
    static const QRegularExpression numeral(QStringLiteral("([第]?)([零一二三四五六七八九十百千两]+)"));
    QString out;
    qsizetype last = 0;
    auto matches = numeral.globalMatch(text);
    while (matches.hasNext()) {
        const auto match = matches.next();
        out += QStringView(text).mid(last, match.capturedStart() - last);
        // Example: "第十二课" becomes "第12课".
        out += match.captured(1) + QString::number(parseChineseNumber(match.captured(2)));
        last = match.capturedEnd();
    }
    // Without any match, the text comes back as it is.
    if (last == 0)
        return text;
    out += QStringView(text).mid(last);
    return out;
}

qint64 DecksService::parseChineseNumber(const QString& text)
{
    qint64 total = 0;
    qint64 current = 0;
    for (const QChar c : text) {
        int digit = -1;
        int unit = 0;
        switch (c.unicode()) {
        case u'零':
            digit = 0;
            break;
        case u'一':
            digit = 1;
            break;
        case u'二':
        case u'两':
            digit = 2;
            break;
        case u'三':
            digit = 3;
            break;
        case u'四':
            digit = 4;
            break;
        case u'五':
            digit = 5;
            break;
        case u'六':
            digit = 6;
            break;
        case u'七':
            digit = 7;
            break;
        case u'八':
            digit = 8;
            break;
        case u'九':
            digit = 9;
            break;
        case u'十':
            unit = 10;
            break;
        case u'百':
            unit = 100;
            break;
        case u'千':
            unit = 1000;
            break;
        default:
            break;
        }
        if (digit >= 0) {
            current = digit;
        } else if (unit > 0) {
            // A unit without a digit before it counts once: "十二" gives 10 and then 12.
            total += (current == 0 ? 1 : current) * unit;
            current = 0;
        }
    }
    // Trace of "两百零五": 两 sets 2, 百 adds 200, 零 sets 0, 五 sets 5, so the result is 205. Trace of
    // "三十五": 30 plus 5 is 35.
    return total + current;
}

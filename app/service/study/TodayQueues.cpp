/*
 * Builds the DecksModel of one deck tree for a study session or the deck list. The options group
 * gives the daily limits, and the deck's newToday and revToday counters say how much of them is
 * already spent. Card counts come from one SQL function call per card row: countsByDeck groups
 * them per deck once so forDeck can sum them per tree, or forDeck counts the tree alone.
 * Lists::Skip stops after the counts; otherwise the new, review and learning lists are queried.
 * Deck ids go into the SQL as one JSON array text that json_each unpacks.
 */
#include "service/study/TodayQueues.h"

#include "common/OrderedJson.h"
#include "common/TimeUtil.h"
#include "service/collection/ColSnapshot.h"
#include "service/collection/DbService.h"
#include "service/decks/DeckNameOrder.h"
#include "service/collection/DefaultCollection.h"
#include "service/collection/SqlFunctions.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Every count of a deck in one call per card (see SqlFunctions.h for what each counts).
const SqlText kCountColumns = "brilo_card_counts(queue, type, ivl, due, ?1, ?2) AS counts ";

TodayQueues::Counts countsOf(const QVariantMap& row)
{
    // The eight values are taken in a fixed order that must match what the SQL function packs into
    // its result.
    const auto n = sqlfunctions::cardCounts(row.value("counts").toByteArray());
    TodayQueues::Counts c;
    c.total = n[0];
    c.newCount = n[1];
    c.learned = n[2];
    c.learning = n[3];
    c.grasp = n[4];
    c.learningDue = n[5];
    c.reviewDue = n[6];
    c.learningListed = n[7];
    return c;
}

// The integer at a path of nested members ({"new", "perDay"}), or the fallback.
qint64 intAt(const OJson& object, std::initializer_list<const char*> path, qint64 fallback)
{
    // Example: the path {"new","perDay"} on {"new":{"perDay":30}} gives 30. A missing member, a
    // non-object on the way or a value that is not an integer gives the fallback.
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

// The deck's options group: its own by the "conf" key, the first group when it names none
// that exists (or an empty one), the defaults when the options cannot be read at all.
OJson optionsGroup(const ColSnapshot& col, const QVariant& conf)
{
    // Without both collection members there is nothing to look up, so the built-in defaults are
    // used.
    if (!col.dconf || !col.conf)
        return DefaultCollection::deckConf();
    const std::string key = OrderedJson::keyText(OrderedJson::fromVariant(conf)).toStdString();
    auto own = col.dconf->find(key);
    if (own != col.dconf->end()) {
        if (own->is_object())
            return *own;
        // An entry that is present but not an object counts as naming nothing only when it is null
        // or empty text; any other value gives the defaults, not the first group.
        const bool empty = own->is_null() || (own->is_string() && own->get<std::string>().empty());
        if (!empty)
            return DefaultCollection::deckConf();
    }
    // Example: conf 5 with no "5" member, or with "5": null, takes the first member that is an
    // object; members that are not objects are passed over.
    for (auto it = col.dconf->begin(); it != col.dconf->end(); ++it)
        if (it->is_object())
            return *it;
    return DefaultCollection::deckConf();
}

// Today's new cards in study order. Random: drawn from the whole tree. Otherwise deck by deck
// in deck-name order and, within a deck, by `sort_id` of the card's data (else the card id);
// a deck without sub-decks by card id alone. A `data` text that is not JSON sorts by the card
// id instead of failing the list.
QList<QVariantMap> newCards(DbService& db, const QList<qint64>& ids, qint64 order, qint64 limit)
{
    // Random order and a single deck are both served by one query over the whole tree; other trees
    // are read deck by deck below.
    if (order == 0 || ids.size() == 1) {
        // Choose the ids from the index alone, then read just those rows.
        const QList<QVariantMap> picked = db.rawQuery(order == 0
                ? SqlText("SELECT id FROM cards WHERE did IN (SELECT value FROM json_each(?)) "
                          "AND queue == 0 ORDER BY RANDOM() LIMIT ?")
                : SqlText("SELECT id FROM cards WHERE did IN (SELECT value FROM json_each(?)) "
                          "AND queue == 0 ORDER BY id ASC LIMIT ?"),
            { TodayQueues::idsJson(ids), limit });
        if (picked.isEmpty())
            return {};
        QList<qint64> chosen;
        chosen.reserve(picked.size());
        for (const QVariantMap& row : picked)
            chosen.append(row.value("id").toLongLong());
        // The IN query returns rows in no set order, so they are keyed by id and laid out again in
        // the order the first query chose.
        QHash<qint64, QVariantMap> byId;
        for (const QVariantMap& row :
            db.rawQuery("SELECT * FROM cards WHERE id IN (SELECT value FROM json_each(?))",
                { TodayQueues::idsJson(chosen) }))
            byId.insert(row.value("id").toLongLong(), row);
        QList<QVariantMap> rows;
        rows.reserve(chosen.size());
        for (qint64 id : chosen)
            rows.append(byId.value(id));
        return rows;
    }
    QList<QVariantMap> rows;
    for (qint64 deck : ids) {
        // Each deck asks only for what is still missing. Example: with a limit of 20, a first deck
        // that gives 12 rows leaves 8 for the next.
        rows += db.rawQuery("SELECT * FROM cards WHERE did = ? and queue == 0 ORDER BY "
                            "COALESCE(CASE WHEN json_valid(data) THEN json_extract(data, "
                            "'$.sort_id') END, id) ASC LIMIT ?",
            { deck, limit - rows.size() });
        // The loop stops once the limit is reached; the caller passes a positive limit, so the
        // remainder asked for stays positive.
        if (rows.size() >= limit)
            break;
    }
    return rows;
}

} // namespace

void TodayQueues::Counts::add(const Counts& o)
{
    total += o.total;
    newCount += o.newCount;
    learned += o.learned;
    learning += o.learning;
    grasp += o.grasp;
    learningDue += o.learningDue;
    reviewDue += o.reviewDue;
    learningListed += o.learningListed;
}

QString TodayQueues::idsJson(const QList<qint64>& ids)
{
    // Example: {3, 5} gives "[3,5]", and an empty list gives "[]", which json_each reads as no
    // ids.
    QString text = QStringLiteral("[");
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (i > 0)
            text += u',';
        text += QString::number(ids[i]);
    }
    return text + u']';
}

qint64 TodayQueues::learningCutoff(const ColSnapshot& col)
{
    qint64 collapseTime = 1200;
    // collapseTime is read from conf only when dconf also reads, the same condition optionsGroup
    // uses; the default is 1200. With now at 10000 the cutoff is 11200.
    if (col.conf && col.dconf)
        collapseTime = intAt(*col.conf, { "collapseTime" }, 1200);
    return TimeUtil::nowSecond() + collapseTime;
}

QHash<qint64, TodayQueues::Counts> TodayQueues::countsByDeck(DbService& db, qint64 cutoff)
{
    QHash<qint64, Counts> byDeck;
    // One grouped pass over all cards binds the cutoff to ?1 and the study day to ?2 of the count
    // columns; a deck with no cards gets no entry.
    for (const QVariantMap& row : db.rawQuery(SqlStatement("SELECT did, ")
                                                  .add(kCountColumns)
                                                  .add("FROM cards GROUP BY did")
                                                  .bind(cutoff)
                                                  .bind(db.studyDay().index)))
        byDeck.insert(row.value("did").toLongLong(), countsOf(row));
    return byDeck;
}

QList<qint64> TodayQueues::treeIds(const ColSnapshot& col, qint64 deckId)
{
    std::optional<QString> root;
    for (const ColSnapshot::DeckRecord& record : col.records)
        if (record.id == deckId)
            root = record.name;
    if (!root)
        throw std::invalid_argument("no deck with the id " + std::to_string(deckId));
    QList<QPair<qint64, QString>> tree;
    for (const ColSnapshot::DeckRecord& record : col.records)
        if (DeckNameOrder::inSubtree(record.name, *root))
            tree.append({ record.id, record.name });
    // Sorted in deck-name order, which newCards follows when it walks the decks.
    DeckNameOrder::sort(tree);
    QList<qint64> ids;
    ids.reserve(tree.size());
    for (const auto& entry : tree)
        ids.append(entry.first);
    return ids;
}

DecksModel TodayQueues::forDeck(DbService& db, const ColSnapshot& col, QVariantMap& deckMap,
    const QHash<qint64, Counts>* countsByDeck, Lists lists)
{
    const OJson group = optionsGroup(col, deckMap.value("conf"));
    // Defaults when the group lacks them: order 1, 20 new cards and 200 review cards a day.
    const qint64 newOrder = intAt(group, { "new", "order" }, 1);
    const qint64 newPerDay = intAt(group, { "new", "perDay" }, 20);
    const qint64 revPerDay = intAt(group, { "rev", "perDay" }, 200);

    // Today's counters; a negative limit allows nothing, it never lifts the limit.
    auto counters = [&](const char* key, qint64 perDay, qint64& done, qint64& left) {
        // The counter is a [study day, done] pair in the deck map. Example: perDay 20 with [today,
        // 25] gives left -5, which is raised to 0. A pair from another day, or a malformed one, is
        // rewritten to [today, 0] in the caller's deckMap, and left is the whole perDay.
        const QVariantList pair = deckMap.value(key).toList();
        bool ok = pair.size() >= 2;
        if (ok && pair[0].toLongLong(&ok) == db.studyDay().index && ok) {
            done = pair[1].toLongLong();
            left = perDay - done;
        } else {
            deckMap[key] = QVariantList { db.studyDay().index, 0 };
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
    // An id that is not a number raises the same error that treeIds raises for an unknown deck.
    if (!idOk)
        throw std::invalid_argument("no deck with the id " + deckMap.value("id").toString().toStdString());
    const QList<qint64> ids = treeIds(col, deckId);
    const QString idsJson = TodayQueues::idsJson(ids);
    const qint64 cutoff = learningCutoff(col);

    Counts counts;
    if (countsByDeck) {
        for (qint64 id : ids)
            counts.add(countsByDeck->value(id));
    } else {
        // One pass over the tree's index entries gives every count.
        counts = countsOf(db.rawQuery(SqlStatement("SELECT ")
                                          .add(kCountColumns)
                                          .add("FROM cards WHERE did IN (SELECT value FROM json_each(?3))")
                                          .bindAll({ cutoff, db.studyDay().index, idsJson }))
                              .value(0));
    }
    // Example: 50 new cards in the tree and 20 left for today allow 20.
    const qint64 newLimit = std::min(counts.newCount, newLeft);

    DecksModel model;
    model.deckMap = deckMap;
    QStringList idTexts;
    for (qint64 id : ids)
        idTexts.append(QString::number(id));
    model.subIdsStr = idTexts.join(',');
    model.totalCount = counts.total;
    model.todayNwCount = newLimit;
    model.totalLearned = counts.learned;
    model.todayStudyedCount = newDone + revDone;
    model.totalNwCount = counts.newCount;
    model.totalLearning = counts.learning;
    model.totalGrasp = counts.grasp;
    model.todayLearningCount = counts.learningListed;

    if (lists == Lists::Skip) {
        // The sizes the lists would have: the review list takes what is due up to the limit.
        model.listsLoaded = false;
        // Here only due review cards are weighed against the review cards left for today.
        model.todayRevCout = std::min(counts.reviewDue, revLeft);
        return model;
    }
    if (newLimit > 0)
        model.todayNwCardList = newCards(db, ids, newOrder, newLimit);

    // The limit also counts due learning cards, but the query takes only queue-2 cards due by
    // today's index, so todayRevCout is the number of rows actually read.
    const qint64 reviewLimit = std::min(counts.reviewDue + counts.learningDue, revLeft);
    if (reviewLimit > 0 && counts.reviewDue > 0)
        model.todayRevCardList
            = db.rawQuery("SELECT * FROM cards WHERE did IN (SELECT value FROM json_each(?)) and queue = 2 "
                          "and due <= ? LIMIT ?",
                { idsJson, db.studyDay().index, reviewLimit });
    model.todayRevCout = model.todayRevCardList.size();

    // Learning cards due by the cutoff in seconds, with no limit, are read only when the counts
    // say some are listed.
    if (counts.learningListed > 0)
        model.todayLearningList
            = db.rawQuery("SELECT * FROM cards WHERE did IN (SELECT value FROM json_each(?)) and queue = 1 "
                          "and due <= ?",
                { idsJson, cutoff });
    return model;
}

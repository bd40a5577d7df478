/*
 * Reads what the deck page shows beside today's queues, and writes the one change the page makes.
 * The read entry points wrap a ColSnapshot read in Operation::read. pageOf then looks the deck up
 * through DecksService, builds today's model with TodayQueues::forDeck, and adds the 24-hour
 * figures from recent, which uses the deck ids parsed from the model's subIdsStr. Only readPage
 * keeps the collection row it read as the cached copy, while readPageOn and readTodayLists first
 * set the connection's study day index. extendTodayLimits edits the decks text inside
 * Operation::run through DeckEditor::editColDecks.
 */
#include "service/decks/DeckPageData.h"

#include "common/OrderedJson.h"
#include "common/Translations.h"
#include "service/collection/CollectionChanges.h"
#include "service/collection/ColSnapshot.h"
#include "service/collection/DbService.h"
#include "service/collection/Operation.h"
#include "service/decks/DeckEditor.h"
#include "service/decks/DecksService.h"
#include "service/study/TodayQueues.h"

#include <algorithm>

QList<qint64> DeckPageData::idsOf(const QString& subIdsStr)
{
    QList<qint64> ids;
    // SkipEmptyParts drops the empty pieces of ",," or a trailing comma, and trimming lets " 2"
    // parse; for example "1, x,3" gives [1, 3].
    for (const QString& part : subIdsStr.split(',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (ok)
            ids.append(id);
    }
    return ids;
}

int DeckPageData::studyMinutes(QList<qint64> reviewTimes)
{
    // Zero or one review has no gap to measure, so it gives 0 minutes even though the floor below
    // would give 1.
    if (reviewTimes.size() <= 1)
        return 0;
    qint64 total = 0;
    // With exactly two reviews no gap is added: total stays 0 and the floor makes it one minute.
    // Sorting is needed because the times arrive in whatever order the query returned them.
    if (reviewTimes.size() > 2) {
        std::sort(reviewTimes.begin(), reviewTimes.end());
        for (int i = 1; i < reviewTimes.size(); ++i) {
            const qint64 gap = reviewTimes[i] - reviewTimes[i - 1];
            // A gap longer than kGapMs counts as a break and is left out entirely, not capped:
            // times 0, 600000 and 4000000 give gaps 600000 (kept) and 3400000 (dropped), so 10
            // minutes.
            if (gap <= kGapMs)
                total += gap;
        }
    }
    // Floor of one minute, then whole minutes rounded down: 150000 ms gives 2.
    total = std::max<qint64>(total, 60000);
    return int(total / 60000);
}

DeckPageData::Recent DeckPageData::recent(
    DbService& db, const QList<qint64>& deckIds, qint64 nowMs, Lists lists)
{
    // All deck ids go in as one bound parameter that json_each expands, so one query covers any
    // number of decks.
    const QString ids = TodayQueues::idsJson(deckIds);
    // A review counts when its revlog id, compared as epoch milliseconds, is later than 24 hours
    // before nowMs.
    const qint64 since = nowMs - kDayMs;
    Recent recent;
    // studyRecord is read only with Lists::Read; each review adds its card again, so a card
    // answered three times appears three times.
    if (lists == Lists::Read)
        recent.studyRecord
            = db.rawQuery("SELECT cards.* FROM revlog INNER JOIN cards ON revlog.cid = cards.id"
                          " WHERE cards.did IN (SELECT value FROM json_each(?)) AND revlog.id > ? ORDER BY "
                          "revlog.id LIMIT 10000",
                { ids, since });
    QList<qint64> times;
    // The review times are read for every Lists value, because the minutes are always part of the
    // figures.
    for (const QVariantMap& row : db.rawQuery(
             "SELECT revlog.id FROM cards INNER JOIN revlog ON revlog.cid = cards.id"
             " WHERE cards.did IN (SELECT value FROM json_each(?)) AND revlog.id > ? LIMIT 10000",
             { ids, since }))
        times.append(row.value("id").toLongLong());
    recent.studyMinutes = studyMinutes(times);
    // Skip and SkipAll stop here, and both card lists stay empty.
    if (lists != Lists::Read)
        return recent;
    recent.hardCards = db.rawQuery(
        "SELECT cards.* FROM revlog INNER JOIN cards ON revlog.cid = cards.id"
        " WHERE cards.did IN (SELECT value FROM json_each(?)) AND revlog.ease = 1 AND revlog.id > ?"
        " ORDER BY revlog.id LIMIT 10000",
        { ids, since });
    // The second query's cards are appended after all those of the first, not merged or re-sorted,
    // so a card can appear in both parts.
    recent.hardCards += db.rawQuery(
        "SELECT cards.* FROM revlog INNER JOIN cards ON revlog.cid = cards.id"
        " WHERE cards.did IN (SELECT value FROM json_each(?)) AND revlog.ease = 2 AND revlog.type = 1"
        " AND revlog.id > ? ORDER BY revlog.id LIMIT 10000",
        { ids, since });
    return recent;
}

QList<QVariantMap> DeckPageData::randomPractice(DbService& db, const QList<qint64>& deckIds)
{
    // ORDER BY RANDOM() gives a new order on each call; a deck set with fewer than
    // kRandomPracticeLimit cards returns them all.
    return db.rawQuery("SELECT * FROM cards WHERE did IN (SELECT value FROM json_each(?)) ORDER BY RANDOM() LIMIT ?",
        { TodayQueues::idsJson(deckIds), kRandomPracticeLimit });
}

QList<QVariantMap> DeckPageData::remarks(DbService& db, const QList<qint64>& deckIds)
{
    // Remarks are matched through their card's deck, so a remark whose card is gone is not listed.
    return db.rawQuery("SELECT * FROM remarks WHERE cid IN (SELECT id FROM cards WHERE did IN"
                       " (SELECT value FROM json_each(?))) ORDER BY id",
        { TodayQueues::idsJson(deckIds) });
}

QList<QVariantMap> DeckPageData::favourites(DbService& db, const QList<qint64>& deckIds)
{
    // LIKE '%marked%' matches the text anywhere in the tags, so a longer tag that contains it
    // counts too, and SQLite's LIKE ignores ASCII case.
    return db.rawQuery("SELECT * FROM cards WHERE did IN (SELECT value FROM json_each(?))"
                       " AND nid IN (SELECT id FROM notes WHERE tags LIKE '%marked%') ORDER BY id",
        { TodayQueues::idsJson(deckIds) });
}

ResultOf<bool> DeckPageData::extendTodayLimits(
    DbService& db, qint64 deckId, qint64 moreNew, qint64 moreReview, int today, qint64 nowSeconds)
{
    // The deck edit runs on the transaction's connection tx; its callback returns true once the
    // deck was changed and false when no record matched.
    return Operation::run<bool>(db, { "extendTodayLimits", "数据出错" }, [&](DbService& tx) {
        bool found = false;
        DeckEditor::editColDecks(tx, [&](ColDecksEdit& edit) {
            for (auto it = edit.decks.begin(); it != edit.decks.end(); ++it) {
                OJson& deck = it.value();
                // Records that are not objects, or whose id does not read as deckId, are passed
                // over; the first match ends the loop.
                if (!deck.is_object() || OrderedJson::toInt(deck.value("id", OJson())) != deckId)
                    continue;
                // A counter is [day, done]. Only a counter of `today` keeps its count; another
                // day, or a missing or malformed counter, starts from 0. Example: [412, 15] with
                // today 412 and amount 10 becomes [412, 5], and with today 413 it becomes [413,
                // -10].
                auto lower = [&](const char* key, qint64 amount) {
                    qint64 done = 0;
                    const OJson counter = deck.value(key, OJson());
                    if (counter.is_array() && counter.size() >= 2
                        && OrderedJson::toInt(counter[0]) == std::optional<qint64>(today))
                        done = OrderedJson::toInt(counter[1]).value_or(0);
                    deck[key] = OJson::array({ today, done - amount });
                };
                lower("newToday", moreNew);
                lower("revToday", moreReview);
                deck["mod"] = nowSeconds;
                found = true;
                return true;
            }
            return false;
        });
        // found is set inside the callback, so a deckId that matched no record comes back as a
        // NotFound error.
        if (!found)
            return ResultOf<bool>::error(
                changeLangeString(QStringLiteral("找不到该记忆库")), ErrorKind::NotFound);
        return ResultOf<bool>::success(true);
    });
}

namespace {

// When reDeckMap finds the deck, the model is built from its record as read now. Otherwise
// page.model stays `shown`, and the figures are still read from that model's sub-deck ids; with no
// shown model the figures stay empty.
DeckPageData::Page pageOf(DbService& db, const ColSnapshot& col, qint64 deckId,
    std::optional<DecksModel> shown, qint64 nowMs, DeckPageData::Lists lists)
{
    DeckPageData::Page page { std::move(shown), {} };
    DecksService service(db);
    if (auto deck = service.reDeckMap(deckId)) {
        QVariantMap record = *deck;
        // SkipAll reads none of today's lists; both Read and Skip read them, and Skip only limits
        // what recent reads.
        DecksModel model = TodayQueues::forDeck(db, col, record, nullptr,
            lists == DeckPageData::Lists::SkipAll ? TodayQueues::Lists::Skip : TodayQueues::Lists::Read);
        // The model carries the record as it stands after forDeck was given it.
        model.deckMap = record;
        page.model = std::move(model);
    }
    if (page.model)
        page.recent = DeckPageData::recent(db, DeckPageData::idsOf(page.model->subIdsStr), nowMs, lists);
    return page;
}

} // namespace

ResultOf<DeckPageData::Page> DeckPageData::readPage(
    DbService& db, qint64 deckId, std::optional<DecksModel> shown, qint64 nowMs, Lists lists)
{
    // A DbError thrown inside, such as the one for a missing collection row, comes back as a
    // failed result.
    return Operation::read<Page>({ "deck page", "数据出错" }, [&] {
        const auto col = ColSnapshot::current(db);
        if (!col)
            throw DbError(QStringLiteral("the collection row is missing"));
        CollectionChanges::keep(col->row);
        return pageOf(db, *col, deckId, std::move(shown), nowMs, lists);
    });
}

ResultOf<DeckPageData::Page> DeckPageData::readPageOn(
    DbService& db, qint64 deckId, int studyDayIndex, qint64 nowMs, Lists lists)
{
    return Operation::read<Page>({ "deck page", "数据出错" }, [&] {
        // The connection's study day is set before anything is read, so today's queues are built
        // for the caller's day.
        db.studyDay().index = studyDayIndex;
        const auto col = ColSnapshot::current(db);
        if (!col)
            throw DbError(QStringLiteral("the collection row is missing"));
        return pageOf(db, *col, deckId, std::nullopt, nowMs, lists);
    });
}

ResultOf<DecksModel> DeckPageData::readTodayLists(DbService& db, QVariantMap deckMap, int studyDayIndex)
{
    return Operation::read<DecksModel>({ "deck page, today's lists", "数据出错" }, [&] {
        db.studyDay().index = studyDayIndex;
        const auto col = ColSnapshot::current(db);
        if (!col)
            throw DbError(QStringLiteral("the collection row is missing"));
        return TodayQueues::forDeck(db, *col, deckMap);
    });
}

ResultOf<QList<QVariantMap>> DeckPageData::readRandomPractice(DbService& db, const QList<qint64>& deckIds)
{
    return Operation::read<QList<QVariantMap>>(
        { "random practice", "数据出错" }, [&] { return randomPractice(db, deckIds); });
}

int DeckPageData::todayIndex(DbService& db, int fallback, qint64 nowMs)
{
    const ResultOf<int> read = Operation::read<int>({ "today index", "数据出错" }, [&] {
        const auto col = ColSnapshot::current(db);
        // A missing collection row gives fallback, and so does a failed read below.
        return col ? DecksService::computeTodayIndex(col->row.value("crt").toLongLong(), nowMs) : fallback;
    });
    return read.ok() ? read.data : fallback;
}

ResultOf<QList<QVariantMap>> DeckPageData::readRemarks(DbService& db, const QList<qint64>& deckIds)
{
    return Operation::read<QList<QVariantMap>>({ "remarks tab", "数据出错" }, [&] { return remarks(db, deckIds); });
}

ResultOf<QList<QVariantMap>> DeckPageData::readFavouritesOfDeck(DbService& db, qint64 deckId)
{
    return Operation::read<QList<QVariantMap>>({ "favourites tab", "数据出错" }, [&] {
        QList<qint64> ids;
        try {
            // getChildrenId throws invalid_argument for an unknown id, and that is caught here;
            // other exceptions still reach Operation::read.
            ids = DecksService(db).getChildrenId(deckId);
        } catch (const std::invalid_argument&) {
            return QList<QVariantMap>(); // the deck is gone: nothing to list
        }
        return favourites(db, ids);
    });
}

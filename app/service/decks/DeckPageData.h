#pragma once

#include "common/Result.h"
#include "service/decks/DecksModel.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

class DbService;

// What the deck page reads and writes besides today's model: the figures of the last 24 hours,
// the random practice draw and the raise of today's limits.
class DeckPageData {
public:
    static constexpr qint64 kDayMs = 86400000;
    static constexpr qint64 kGapMs = 1800000;
    static constexpr int kRandomPracticeLimit = 100;

    struct Recent {
        // A card once per review in the last 24 hours.
        QList<QVariantMap> studyRecord;
        // A card once per 忘记 answer, then once per 困难 answer of a card in review.
        QList<QVariantMap> hardCards;
        int studyMinutes = 0;
    };

    // The ids in a model's subIdsStr ("1,2,3"); parts that are not numbers are left out.
    static QList<qint64> idsOf(const QString& subIdsStr);

    // Minutes studied from the review times (epoch ms): at most one review gives 0; with more
    // than two the gaps of at most 30 minutes between neighbours are added up; the total is at
    // least one minute.
    static int studyMinutes(QList<qint64> reviewTimes);

    // Which card lists are read beside the figures: all; all but the two of the last 24 hours (a
    // screen that reads those a page at a time, ReviewLogCards); or none, today's lists being read
    // elsewhere too (readTodayLists) and the model carrying their counts only.
    enum class Lists { Read, Skip, SkipAll };
    // Throws DbError.
    static Recent recent(
        DbService& db, const QList<qint64>& deckIds, qint64 nowMs, Lists lists = Lists::Read);

    // At most 100 cards of the decks, in random order. Throws DbError.
    static QList<QVariantMap> randomPractice(DbService& db, const QList<qint64>& deckIds);

    // What the deck page shows: the deck's model for today and the figures of its last 24 hours.
    struct Page {
        std::optional<DecksModel> model;
        Recent recent;
    };
    // Reads the page of the deck and keeps the collection row it read as the cached copy. A deck
    // that is gone keeps `shown`, the model the page showed (none before the first load). A
    // database failure comes back logged, with the text to show.
    static ResultOf<Page> readPage(DbService& db, qint64 deckId, std::optional<DecksModel> shown,
        qint64 nowMs, Lists lists = Lists::Read);
    // The same read on any connection, a worker's too, with the study day given. The collection
    // row it reads is not kept: the cached copy follows the collection's own connection. A deck
    // that is gone comes back without a model.
    static ResultOf<Page> readPageOn(
        DbService& db, qint64 deckId, int studyDayIndex, qint64 nowMs, Lists lists);
    // Today's lists of the deck in `deckMap` (its record as read), for a model read without them:
    // on any connection, a worker's too, with the study day given.
    static ResultOf<DecksModel> readTodayLists(DbService& db, QVariantMap deckMap, int studyDayIndex);
    // The random practice draw as a result.
    static ResultOf<QList<QVariantMap>> readRandomPractice(DbService& db, const QList<qint64>& deckIds);
    // Today's day index of the collection; `fallback` when the collection row cannot be read.
    static int todayIndex(DbService& db, int fallback, qint64 nowMs);

    // The remarks on cards of the decks, in id order. Throws DbError.
    static QList<QVariantMap> remarks(DbService& db, const QList<qint64>& deckIds);
    // The cards of the decks whose note's tags contain "marked", in id order. Throws DbError.
    static QList<QVariantMap> favourites(DbService& db, const QList<qint64>& deckIds);
    // The same for a screen, a failure logged and returned. The favourites of a deck and its
    // sub-decks; none when the deck is gone.
    static ResultOf<QList<QVariantMap>> readRemarks(DbService& db, const QList<qint64>& deckIds);
    static ResultOf<QList<QVariantMap>> readFavouritesOfDeck(DbService& db, qint64 deckId);

    // Lowers today's new and review counters of the deck by the given amounts, which raises what
    // today's lists offer. The counters are written for the given day: a counter of an earlier
    // day starts from 0. The deck's "mod" becomes nowSeconds.
    static ResultOf<bool> extendTodayLimits(
        DbService& db, qint64 deckId, qint64 moreNew, qint64 moreReview, int today, qint64 nowSeconds);
};

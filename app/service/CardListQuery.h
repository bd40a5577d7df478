#pragma once

#include "common/Result.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

class DbService;

// The funnel's choices, one per group; 0 leaves the group out. Passed between the filter panel,
// the page and the query as values only: the query alone turns them into SQL, from fixed fragments
// and bound numbers.
struct FunnelChoice {
    int createTimeIndex = 0; // 1 last 30 days, 2 last 180 days, 3 last 365 days (card id)
    int lapsesIndex = 0; // 1 at most 3 lapses, 2 more than 3
    int graspIndex = 0; // 1 new, 2 learning, 3 mastered
    int studyTimeIndex = 0; // 1 changed in the last 7 days, 2 30 days, 3 180 days (card mod)
    int flagIndex = 0; // 1..5: flags 0..4
    int answerIndex = 0; // 1..4: answered at least once with that ease
    int collectIndex = 0; // 1 not a favourite, 2 favourite

    // The number of options of each group, in the order of the members above.
    static constexpr int kOptionCounts[7] = { 3, 2, 3, 3, 5, 4, 2 };

    // Nothing chosen (a value outside its group's options counts as nothing).
    bool isEmpty() const;
    // The choices as "name=value" pairs, for the log.
    QString describe() const;
    bool operator==(const FunnelChoice&) const = default;
};

// Which cards are looked at: the whole collection, or the cards of the listed decks.
struct CardListScope {
    std::optional<QList<qint64>> deckIds;
    static CardListScope whole() { return {}; }
    static CardListScope decks(const QList<qint64>& ids) { return { ids }; }
    // A deck and its sub-decks as a DecksModel names them ("1,2,3"); items that are not ids
    // are left out.
    static CardListScope ofSubIds(const QString& subIdsStr);
};

// A window of the list; no limit: the rest of the list.
struct CardListPage {
    qint64 offset = 0;
    std::optional<qint64> limit;
};

// The card lists of the card pages: one card type in one sort order, the cards whose note
// matches a keyword or a tag, or the cards that meet the funnel's choices, over the whole
// collection or a set of decks. Rows carry every column of `cards`. Every outside value (deck
// ids, keywords, times) is bound; the SQL text is built from the fixed fragments here only.
class CardListQuery {
public:
    enum Type { All = 0, History = 1, New = 2, Learning = 3, Mastered = 4, Hard = 5, Suspended = 6 };
    enum Sort { ByCreated = 0, BySortField = 1, ByCardMod = 2, ByNoteMod = 3, ByDue = 4, ByReps = 5, ByInterval = 6 };
    static constexpr int kTypeCount = 7;
    static constexpr int kSortCount = 7;
    // Lists built from the review log, and keyword results, hold at most this many rows (the due
    // order of the review log: this many per queue segment).
    static constexpr qint64 kRowCap = 10000;
    // A keyword page is looked for first among this many of the oldest cards.
    static constexpr qint64 kKeywordWindow = 5000;

    using Scope = CardListScope;
    using Page = CardListPage;

    explicit CardListQuery(DbService* db = nullptr);

    // The cards of one type in one sort order. Ties keep creation order. The due order lists
    // the learning cards, then the review cards, then the new ones, each segment in the chosen
    // direction; the type 全部 then leaves out the cards of other queues (suspended, buried,
    // learning by days). The review-log type lists a card once per review.
    ResultOf<QList<QVariantMap>> list(int type, int sort, bool descending, const Scope& scope, const Page& page = {});

    // The cards of the type whose note has a tag containing the keyword's text after a leading
    // "#", or else whose sort field or field text contains the keyword. Matched literally: "%",
    // "_" and quotes are plain characters; ASCII letters match either case. In creation order.
    ResultOf<QList<QVariantMap>> keyword(const QString& keyword, int type, const Scope& scope, const Page& page = {});

    // The cards that meet every chosen group, in creation order; `nowMs` is the moment the
    // spans count back from. An empty choice is refused (Invalid).
    ResultOf<QList<QVariantMap>> funnel(const FunnelChoice& choice, qint64 nowMs, const Scope& scope, const Page& page = {});

    // "%", "_" and the escape character itself written as literal characters of a LIKE pattern
    // with ESCAPE '\'.
    static QString escapeLike(const QString& text);

private:
    DbService& db() const;
    DbService* m_db;
};

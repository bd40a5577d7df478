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

// What a card list shows: one card type in one sort order, the cards matching a keyword, or the
// cards meeting the funnel's choices, over a scope. A value that the list pages read from.
struct CardListSpec {
    enum Kind { Listing, Keyword, Funnel, Practice };
    Kind kind = Listing;
    int type = 0;
    int sort = 0;
    bool descending = false;
    QString keyword;
    FunnelChoice funnel;
    qint64 nowMs = 0;
    // Practice: one class of one filter type of the practice list (PracticeFilter), narrowed by
    // `keyword` in the note fields when it is not empty.
    int practiceType = 0;
    int practiceClass = 0;
    CardListScope scope;

    static CardListSpec listing(int type, int sort, bool descending, const CardListScope& scope);
    static CardListSpec ofKeyword(const QString& keyword, int type, const CardListScope& scope);
    static CardListSpec ofFunnel(const FunnelChoice& choice, qint64 nowMs, const CardListScope& scope);
    static CardListSpec ofPractice(int type, int classIndex, const QString& keyword, const CardListScope& scope);
};

// Rows of one page and, beside each, its place in the order (the sort key): a later page reads
// on from the last key instead of counting rows from the top.
struct CardPageRows {
    QList<QVariantMap> rows;
    QList<QVariantList> keys;
};

// The opening of a list: its true length and its first rows; `complete` when those are all of it.
struct CardListStart {
    qint64 count = 0;
    CardPageRows first;
    bool complete = false;
};

// The card lists of the card pages: one card type in one sort order, the cards whose note
// matches a keyword or a tag, or the cards that meet the funnel's choices, over the whole
// collection or a set of decks. Rows carry every column of `cards`. Every outside value (deck
// ids, keywords, times) is bound; the SQL text is built from the fixed fragments here only.
// Lists have no length limit: a page is read after the key of the row before it, so each page
// costs about the same wherever it lies, and the orders the pages use can walk an index.
class CardListQuery {
public:
    enum Type { All = 0, History = 1, New = 2, Learning = 3, Mastered = 4, Hard = 5, Suspended = 6 };
    enum Sort { ByCreated = 0, BySortField = 1, ByCardMod = 2, ByNoteMod = 3, ByDue = 4, ByReps = 5, ByInterval = 6 };
    static constexpr int kTypeCount = 7;
    static constexpr int kSortCount = 7;

    using Scope = CardListScope;
    using Page = CardListPage;
    using Spec = CardListSpec;

    explicit CardListQuery(DbService& db);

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

    // A page of the list with the keys of its rows. With `after` (a key this query gave) the
    // page starts right after that row, `page.offset` counting on from there.
    ResultOf<CardPageRows> page(const Spec& spec, const Page& page, const QVariantList& after = {});
    // The number of rows of the whole list, in one SQL count.
    ResultOf<qint64> count(const Spec& spec);
    // The card ids of the whole list (a card listed twice, twice); no order.
    ResultOf<QList<qint64>> ids(const Spec& spec);
    // The count and the first `pageSize` rows. A keyword list is counted in one pass over the
    // notes, which also finds its first rows: every row when it matches at most `wholeUpTo` cards.
    ResultOf<CardListStart> start(const Spec& spec, qint64 pageSize, qint64 wholeUpTo = 0);

    // Whether the collection holds at most `limit` notes; reads no more than that many.
    bool notesAtMost(qint64 limit);

    // "%", "_" and the escape character itself written as literal characters of a LIKE pattern
    // with ESCAPE '\'.
    static QString escapeLike(const QString& text);

private:
    DbService& db() const;
    DbService* m_db;
};

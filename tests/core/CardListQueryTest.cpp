/*
 * Checks that CardListQuery returns the expected cards in the expected order for each list type,
 * sort, direction and deck scope. It also checks that its offset pages, key-based pages, counts
 * and list openings all cut one and the same list, that keyword and tag searches match text
 * literally, and that funnel choices pick their cards. SetUp empties the notes and cards tables,
 * inserts the seven kCards rows (each note sharing its id with its one card) and logs five
 * answers, so every expectation can be traced to those fields. labels turns a result into card
 * labels through m_labelOf, which tests with their own notes extend. A last test checks
 * NoteTags::isFavourite alone.
 */
#include "CollectionFixture.h"

#include "service/cards/CardListQuery.h"
#include "service/notes/NoteTags.h"

#include <QHash>

namespace {

// One day in milliseconds, the unit of note and card ids; card mod is in seconds, so SetUp uses
// 86400 for it instead.
constexpr qint64 kDayMs = 86400000;

// One card with its note; the fields go straight into columns, except the two day counts, which
// SetUp turns into a card id and a card mod counted back from now().
struct CardRow {
    const char* label;
    qint64 did;
    int queue;
    int type;
    qint64 due;
    int ivl;
    int reps;
    int lapses;
    int flags;
    int createdDaysAgo; // the card id
    int modDaysAgo; // the card mod
    // Stored as the note's mod as it stands, so ByNoteMod puts c7 (10) first and c1 (70) last.
    qint64 noteMod;
    // The note's sort field, also its first field; back becomes the second field, joined with the
    // 0x1f separator.
    const char* sfld;
    const char* back;
    // Space-separated tag text; only c1 and c3 hold "marked" as a whole entry, which the collected
    // funnel and the favourite rule depend on.
    const char* tags;
};

// Decks 10 (a parent) and 11 (its sub-deck), and 20 elsewhere.
const CardRow kCards[] = {
    { "c1", 10, 0, 0, 5, 0, 0, 0, 0, 400, 3, 70, "banana", "yellow", "marked" },
    { "c2", 11, 1, 1, 1715300000, 0, 2, 0, 1, 200, 10, 60, "apple", "red", "bookmarked" },
    { "c3", 20, 2, 2, 300, 30, 9, 5, 0, 100, 20, 50, "cherry 100%", "dark", "a::marked::b" },
    { "c4", 10, 2, 2, 200, 5, 4, 3, 4, 20, 1, 40, "it's", "mine", "" },
    { "c5", 11, -1, 2, 100, 12, 6, 1, 0, 10, 100, 30, "date_x", "sweet", "Marked" },
    { "c6", 20, 0, 0, 1, 0, 0, 0, 2, 2, 2, 20, "egg", "shell", "tag_one" },
    { "c7", 10, 3, 3, 250, 2, 3, 4, 3, 1, 400, 10, "fig", "APPLE pie", "" },
};

using Labels = QStringList;

// Fixture with a collection holding exactly the kCards rows and their answers, plus label lookups
// in both directions.
class CardListQueryTest : public CollectionTest {
protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        openCollection();
        // Emptying both tables after opening leaves only kCards rows, so any card already in the
        // collection cannot shift the expected lists.
        db().deleteRows("cards");
        db().deleteRows("notes");
        for (const CardRow& row : kCards) {
            // Ids count back from now(): c1, 400 days old, gets now() - 400 * 86400000, so
            // creation order runs c1 to c7 and the creation-time funnel can read each card's age.
            const qint64 id = now() - row.createdDaysAgo * kDayMs;
            db().insert("notes",
                { { "id", id }, { "guid", db().newGuid() }, { "mid", 1000000000000LL }, { "mod", row.noteMod },
                    { "usn", 0 }, { "tags", row.tags },
                    { "flds", QString::fromUtf8(row.sfld) + QChar(0x1f) + QString::fromUtf8(row.back) },
                    { "sfld", row.sfld }, { "csum", 0 }, { "flags", 0 }, { "data", "" } });
            // Card mod is in seconds: c7, modified 400 days ago, gets now()/1000 - 34560000, the
            // oldest, so ByCardMod starts with it and every study-time range leaves it out.
            db().insert("cards",
                { { "id", id }, { "nid", id }, { "did", row.did }, { "ord", 0 },
                    { "mod", now() / 1000 - row.modDaysAgo * 86400 }, { "usn", 0 }, { "type", row.type },
                    { "queue", row.queue }, { "due", row.due }, { "ivl", row.ivl }, { "factor", 2500 },
                    { "reps", row.reps }, { "lapses", row.lapses }, { "left", 0 }, { "odue", 0 }, { "odid", 0 },
                    { "flags", row.flags }, { "data", "" } });
            // m_labelOf reads results back into labels; m_idOf finds the card for each logged
            // answer below.
            m_labelOf.insert(id, row.label);
            m_idOf.insert(row.label, id);
        }
        // Answers: c3 three times (ease 1, 3, 4), c4 once (2), c2 once (1).
        const QList<QPair<const char*, int>> answers
            = { { "c3", 1 }, { "c3", 3 }, { "c4", 2 }, { "c3", 4 }, { "c2", 1 } };
        // Log ids start just below now() and pre-increment, so each is distinct and they keep the
        // listed answer order; c3 gets three rows, which is why History lists show it three times.
        qint64 logId = now() - 1000;
        for (const auto& [label, ease] : answers)
            addReview(m_idOf.value(label), ease, ++logId);
    }

    // Logs one answer with the given ease, which the answer funnel selects on (1 forgot to 4
    // easy); each call adds one row to every History list.
    void addReview(qint64 cid, int ease, qint64 id)
    {
        db().insert("revlog",
            { { "id", id }, { "cid", cid }, { "usn", 0 }, { "ease", ease }, { "ivl", 1 }, { "lastIvl", 0 },
                { "factor", 2500 }, { "time", 1000 }, { "type", 1 } });
    }

    // Fails the test when the query failed, checks each row is shaped as a full card row even for
    // History lists, and labels ids no test registered as "?".
    Labels labels(const ResultOf<QList<QVariantMap>>& result)
    {
        EXPECT_TRUE(result.ok()) << result.message.toStdString();
        Labels out;
        for (const QVariantMap& row : result.data) {
            EXPECT_EQ(row.size(), 18); // every column of cards
            out << m_labelOf.value(row.value("id").toLongLong(), "?");
        }
        return out;
    }

    QHash<qint64, QString> m_labelOf;
    QHash<QString, qint64> m_idOf;
};

// In kCards New is queue 0 (c1, c6), Suspended is queue -1 (c5), and Hard gives the three cards
// with 3 to 5 lapses. Descending sorts keep ties in creation order: ByReps descending ends c1, c6,
// both at 0 reps. ByDue lists learning (c2), review (c4 due 200, c3 due 300) and new (c6 due 1, c1
// due 5) in turn, leaving out c5 and c7; in the Hard list c7 (queue 3, due 250) is kept between c4
// and c3.
TEST_F(CardListQueryTest, EveryTypeAndSortGivesItsCardsInOrder)
{
    using Q = CardListQuery;
    const Q::Scope whole = Q::Scope::whole();
    // Decks 10 and 11 as an id text, matching c1, c2, c4, c5 and c7; note that Scope::decks({})
    // matches nothing, while a default Scope {} elsewhere gives the whole list.
    const Q::Scope parent = Q::Scope::ofSubIds("10,11");
    struct Case {
        int type;
        int sort;
        bool descending;
        Q::Scope scope;
        Labels expected;
    };
    const Case cases[] = {
        // Every type, creation order.
        { Q::All, Q::ByCreated, false, whole, { "c1", "c2", "c3", "c4", "c5", "c6", "c7" } },
        { Q::History, Q::ByCreated, false, whole, { "c2", "c3", "c3", "c3", "c4" } },
        { Q::New, Q::ByCreated, false, whole, { "c1", "c6" } },
        { Q::Learning, Q::ByCreated, false, whole, { "c2", "c4", "c7" } },
        { Q::Mastered, Q::ByCreated, false, whole, { "c3", "c5" } },
        { Q::Hard, Q::ByCreated, false, whole, { "c3", "c4", "c7" } },
        { Q::Suspended, Q::ByCreated, false, whole, { "c5" } },
        // Every sort of the whole list; ties in creation order.
        { Q::All, Q::ByCreated, true, whole, { "c7", "c6", "c5", "c4", "c3", "c2", "c1" } },
        { Q::All, Q::BySortField, false, whole, { "c2", "c1", "c3", "c5", "c6", "c7", "c4" } },
        { Q::All, Q::ByCardMod, false, whole, { "c7", "c5", "c3", "c2", "c1", "c6", "c4" } },
        { Q::All, Q::ByNoteMod, false, whole, { "c7", "c6", "c5", "c4", "c3", "c2", "c1" } },
        { Q::All, Q::ByReps, false, whole, { "c1", "c6", "c2", "c7", "c4", "c5", "c3" } },
        { Q::All, Q::ByReps, true, whole, { "c3", "c5", "c4", "c7", "c2", "c1", "c6" } },
        { Q::All, Q::ByInterval, false, whole, { "c1", "c2", "c6", "c7", "c4", "c5", "c3" } },
        // Due order: learning, review, new; suspended and day-learning cards left out; the
        // direction turns each segment only.
        { Q::All, Q::ByDue, false, whole, { "c2", "c4", "c3", "c6", "c1" } },
        { Q::All, Q::ByDue, true, whole, { "c2", "c3", "c4", "c1", "c6" } },
        { Q::Hard, Q::ByDue, false, whole, { "c4", "c7", "c3" } },
        { Q::History, Q::ByDue, false, whole, { "c2", "c4", "c3", "c3", "c3" } },
        { Q::History, Q::ByDue, true, whole, { "c2", "c3", "c3", "c3", "c4" } },
        { Q::History, Q::BySortField, false, whole, { "c2", "c3", "c3", "c3", "c4" } },
        { Q::History, Q::ByReps, true, whole, { "c3", "c3", "c3", "c4", "c2" } },
        { Q::Learning, Q::ByNoteMod, true, whole, { "c2", "c4", "c7" } },
        // A deck with its sub-deck.
        { Q::All, Q::ByCreated, false, parent, { "c1", "c2", "c4", "c5", "c7" } },
        { Q::All, Q::ByCreated, false, Q::Scope::decks({ 10 }), { "c1", "c4", "c7" } },
        { Q::All, Q::ByDue, false, parent, { "c2", "c4", "c1" } },
        { Q::History, Q::ByCreated, false, parent, { "c2", "c4" } },
        { Q::History, Q::ByDue, false, parent, { "c2", "c4" } },
        { Q::Learning, Q::BySortField, false, parent, { "c2", "c7", "c4" } },
        { Q::All, Q::ByCreated, false, Q::Scope::decks({}), {} },
    };
    for (const Case& c : cases) {
        // Type and sort print as enum numbers, so a failure names its case.
        SCOPED_TRACE(testing::Message() << "type " << c.type << " sort " << c.sort << " desc " << c.descending);
        EXPECT_EQ(labels(CardListQuery(AppCore::instance().db()).list(c.type, c.sort, c.descending, c.scope)), c.expected);
    }
}

TEST_F(CardListQueryTest, PagesCutTheSameListAndReviewLogListsHaveNoCap)
{
    CardListQuery query(AppCore::instance().db());
    // Page is {offset, limit}: ByReps ascending is c1, c6, c2, c7, c4, c5, c3, so {2, 3} gives c2,
    // c7, c4; ByDue descending {3, 10} asks for more than is left and gets just c1 and c6.
    EXPECT_EQ(labels(query.list(CardListQuery::All, CardListQuery::ByReps, false, {}, { 2, 3 })),
        (Labels { "c2", "c7", "c4" }));
    EXPECT_EQ(labels(query.list(CardListQuery::All, CardListQuery::ByDue, true, {}, { 3, 10 })),
        (Labels { "c1", "c6" }));
    // Keyword "e" matches all seven cards, so offset 1, limit 1 is the second by creation, c2.
    EXPECT_EQ(labels(query.keyword("e", CardListQuery::All, {}, { 1, 1 })), (Labels { "c2" }));

    // More review-log rows than the lists once stopped at: every one is listed and counted.
    constexpr qint64 kMany = 10200;
    // All 10200 answers go in one transaction; their ids, now() + i, all follow the SetUp log ids.
    db().transaction([&](DbService&) {
        for (int i = 0; i < kMany; ++i)
            addReview(m_idOf.value("c1"), 3, now() + i);
    });
    const auto spec = [](int sort, bool descending) {
        return CardListSpec::listing(CardListQuery::History, sort, descending, {});
    };
    // The History list and its count both hold the five SetUp answers plus these rows, 10205 in
    // all.
    EXPECT_EQ(query.list(CardListQuery::History, CardListQuery::ByCreated, false, {}).data.size(), kMany + 5);
    EXPECT_EQ(query.count(spec(CardListQuery::ByCreated, false)).data, kMany + 5);
    // By reps descending the History list is c3 three times, c4, c2, then the 10200 rows of c1 at
    // 0 reps, so offset 10202 reads the last three rows, all c1.
    EXPECT_EQ(labels(query.list(CardListQuery::History, CardListQuery::ByReps, true, {}, { kMany + 2, 10 })),
        (Labels { "c1", "c1", "c1" }));
    // An offset equal to the row count gives no rows.
    EXPECT_TRUE(query.list(CardListQuery::History, CardListQuery::ByCreated, false, {}, { kMany + 5, 5 }).data.isEmpty());
    // The due order: learning, review, then the new card's rows, all of them.
    const auto due = query.list(CardListQuery::History, CardListQuery::ByDue, false, {});
    EXPECT_EQ(due.data.size(), 5 + kMany);
    EXPECT_EQ(query.count(spec(CardListQuery::ByDue, false)).data, 5 + kMany);
    // Its pages cut that same list, also where a page spans two segments or lies past 10,000,
    // read from the top or from the key of the row before the page.
    for (const bool descending : { false, true }) {
        // With an empty page, page returns the whole list with a key for each row; keys.at(i)
        // belongs to row i.
        const auto whole = query.page(spec(CardListQuery::ByDue, descending), {}).data;
        ASSERT_EQ(whole.rows.size(), 5 + kMany);
        // {1, 3} starts right after the learning row c2, {4, 2} and {3, 60} cross from review rows
        // into c1's new rows, and {10100, 10} lies past 10,000.
        for (const CardListQuery::Page page : { CardListQuery::Page { 0, 1 }, CardListQuery::Page { 1, 3 },
                 CardListQuery::Page { 4, 2 }, CardListQuery::Page { 3, 60 }, CardListQuery::Page { 10100, 10 } }) {
            SCOPED_TRACE(testing::Message() << "desc " << descending << " offset " << page.offset);
            const auto rows = query.list(CardListQuery::History, CardListQuery::ByDue, descending, {}, page).data;
            EXPECT_EQ(rows, whole.rows.mid(page.offset, *page.limit));
            if (page.offset > 0) {
                // Reading from the key of the row just before the page, with offset 0, must give
                // the same rows as the offset read, in both directions.
                const auto after
                    = query.page(spec(CardListQuery::ByDue, descending), { 0, page.limit }, whole.keys.at(page.offset - 1));
                EXPECT_EQ(after.data.rows, rows);
            }
        }
    }
}

// Keywords match field text ignoring ASCII case, with quotes, "%", "_" and backslash as plain
// characters: "_" finds only c5's date_x, not c6, whose underscore is in its tags. A leading "#"
// searches the tag text instead, as a substring in any case: "#marked" also finds bookmarked and
// Marked, and "#_" finds tag_one.
TEST_F(CardListQueryTest, KeywordsAndTagsMatchLiterally)
{
    using Q = CardListQuery;
    struct Case {
        const char* keyword;
        int type;
        Q::Scope scope;
        Labels expected;
    };
    const Case cases[] = {
        { "apple", Q::All, {}, { "c2", "c7" } }, // the sort field, or any field, either case
        { "it's", Q::All, {}, { "c4" } }, // a quote is a character like any other
        { "'", Q::All, {}, { "c4" } },
        { "100%", Q::All, {}, { "c3" } },
        { "%", Q::All, {}, { "c3" } }, // "%" and "_" are no wildcards
        { "_", Q::All, {}, { "c5" } },
        { "\\", Q::All, {}, {} },
        { "", Q::All, {}, { "c1", "c2", "c3", "c4", "c5", "c6", "c7" } },
        { "e", Q::New, {}, { "c1", "c6" } },
        { "e", Q::All, Q::Scope::decks({ 20 }), { "c3", "c6" } },
        { "cherry", Q::History, {}, { "c3", "c3", "c3" } },
        { "#marked", Q::All, {}, { "c1", "c2", "c3", "c5" } }, // anywhere in the tag text
        { "#", Q::All, {}, { "c1", "c2", "c3", "c4", "c5", "c6", "c7" } },
        { "#_", Q::All, {}, { "c6" } },
        { "#a::m", Q::All, {}, { "c3" } },
        { "#marked", Q::Mastered, {}, { "c3", "c5" } },
        { "#marked", Q::All, Q::Scope::ofSubIds("10,11"), { "c1", "c2", "c5" } },
        { "#'); DROP TABLE cards; --", Q::All, {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        EXPECT_EQ(labels(CardListQuery(AppCore::instance().db()).keyword(QString::fromUtf8(c.keyword), c.type, c.scope)), c.expected);
    }
    // The SQL-like keyword must find nothing and leave the table as it was: all seven cards
    // remain.
    EXPECT_EQ(db().count("cards"), 7);
}

// Of 5500 extra cards in deck 10, those with i a multiple of 600 hold "needle", ten matches from i
// = 0 to 5400; those at multiples of 1200 (0, 1200, 2400, 3600, 4800) are suspended, leaving five
// for New. The last match lies 600 rows after the one before it, and every page is checked against
// the same slice of the whole keyword list.
TEST_F(CardListQueryTest, KeywordPagesAreThoseOfTheWholeListWhereverTheMatchesLie)
{
    // Many cards, the word in every 600th of them, the last match far behind the others, and
    // every 1200th match suspended.
    const qint64 extra = 5500;
    const qint64 base = now() + 1000;
    db().transaction([&](DbService&) {
        for (qint64 i = 0; i < extra; ++i) {
            const qint64 id = base + i;
            const QString sfld = i % 600 == 0 ? QStringLiteral("needle %1").arg(i) : QStringLiteral("hay %1").arg(i);
            db().insert("notes",
                { { "id", id }, { "guid", db().newGuid() }, { "mid", 1000000000000LL }, { "mod", 0 }, { "usn", 0 },
                    { "tags", "" }, { "flds", sfld + QChar(0x1f) + "back" }, { "sfld", sfld }, { "csum", 0 },
                    { "flags", 0 }, { "data", "" } });
            // Queue -1 marks the suspended matches; every other card is new.
            db().insert("cards",
                { { "id", id }, { "nid", id }, { "did", 10 }, { "ord", 0 }, { "mod", 0 }, { "usn", 0 },
                    { "type", 0 }, { "queue", i % 1200 == 0 ? -1 : 0 }, { "due", 0 }, { "ivl", 0 },
                    { "factor", 2500 }, { "reps", 0 }, { "lapses", 0 }, { "left", 0 }, { "odue", 0 },
                    { "odid", 0 }, { "flags", 0 }, { "data", "" } });
        }
    });
    CardListQuery query(AppCore::instance().db());
    // "NEEDLE" must give the same lists, ASCII letters matching either case.
    for (const char* keyword : { "needle", "NEEDLE" }) {
        for (const int type : { int(CardListQuery::All), int(CardListQuery::New) }) {
            const auto whole = query.keyword(keyword, type, {}).data;
            // All gives the ten matches and New the five not suspended; both end at the card added
            // at i = 5400.
            ASSERT_EQ(whole.size(), type == CardListQuery::All ? 10 : 5);
            ASSERT_EQ(whole.last().value("id").toLongLong(), base + 5400);
            for (const CardListQuery::Page page : { CardListQuery::Page { 0, 3 }, CardListQuery::Page { 0, 4 },
                     CardListQuery::Page { 2, 2 }, CardListQuery::Page { 3, 5 }, CardListQuery::Page { 0, 10 },
                     CardListQuery::Page { 9, 1 } }) {
                SCOPED_TRACE(testing::Message() << keyword << " type " << type << " offset " << page.offset << " limit "
                                                << *page.limit);
                EXPECT_EQ(query.keyword(keyword, type, {}, page).data, whole.mid(page.offset, *page.limit));
            }
        }
    }
}

// The opening of a keyword list (its count and first rows, found in one pass over the notes)
// is the start of the list its pages give, whatever the page size and however many rows it
// reads whole; the match is the note's raw text: tags and attributes are text too, ASCII
// letters only match either case, fields are searched as stored, separators included.
TEST_F(CardListQueryTest, KeywordStartIsTheStartOfTheWholeListForTrickyText)
{
    // sfld is a QVariant so h5 can store a number instead of text.
    struct Note {
        const char* label;
        QVariant sfld;
        const char* flds;
    };
    const Note notes[] = {
        { "h1", "Bold", "<b>Bold</b>\x1f<span class=\"x\">spanned</span>" },
        { "h2", "\xef\xbd\x81\xef\xbd\x90\xef\xbd\x90\xef\xbd\x8c\xef\xbd\x85", // full-width "apple"
            "\xef\xbd\x81\xef\xbd\x90\xef\xbd\x90\xef\xbd\x8c\xef\xbd\x85\x1f\xef\xbc\xa1\xef\xbc\xb0" }, // "ＡＰ"
        { "h3", "\xc3\x89" "clair", "\xc3\x89" "clair\x1f" "caf\xc3\xa9" }, // Éclair, café
        { "h4", "stripped", "<u>str</u>ipped\x1f" "back" }, // the sort field alone holds the word
        { "h5", 1234, "12<b>34</b>\x1f" "back" }, // a number as the sort field
    };
    // Ids come after now(), so these notes follow the seven kCards in creation order, which is why
    // h1 and h4 come last in the "e" case.
    qint64 id = now() + 1000;
    for (const Note& note : notes) {
        ++id;
        db().insert("notes",
            { { "id", id }, { "guid", db().newGuid() }, { "mid", 1000000000000LL }, { "mod", 0 }, { "usn", 0 },
                { "tags", "" }, { "flds", QString::fromUtf8(note.flds) }, { "sfld", note.sfld }, { "csum", 0 },
                { "flags", 0 }, { "data", "" } });
        db().insert("cards",
            { { "id", id }, { "nid", id }, { "did", 10 }, { "ord", 0 }, { "mod", 0 }, { "usn", 0 }, { "type", 0 },
                { "queue", 0 }, { "due", 0 }, { "ivl", 0 }, { "factor", 2500 }, { "reps", 0 }, { "lapses", 0 },
                { "left", 0 }, { "odue", 0 }, { "odid", 0 }, { "flags", 0 }, { "data", "" } });
        m_labelOf.insert(id, note.label);
    }
    // h5 is inserted last; its sort field must really be stored as an SQLite integer for the
    // number case to test anything.
    ASSERT_EQ(db().rawQuery("SELECT typeof(sfld) AS t FROM notes WHERE id = ?", { id }).value(0).value("t"), "integer");

    using Q = CardListQuery;
    struct Case {
        const char* keyword;
        int type;
        Labels expected;
    };
    // The kCards rows are still there, so "apple", "e" and "#marked" also return SetUp cards; "e"
    // finds h1 (spanned) and h4 (stripped) but not h2, h3 or h5, whose text holds no ASCII e.
    const Case cases[] = {
        { "span", Q::All, { "h1" } }, // a tag's name
        { "class=\"x\"", Q::All, { "h1" } }, // an attribute
        { "<b>", Q::All, { "h1", "h5" } },
        { "bOLD", Q::All, { "h1" } },
        { "apple", Q::All, { "c2", "c7" } }, // not the full-width letters
        { "\xef\xbd\x81\xef\xbd\x90\xef\xbd\x90", Q::All, { "h2" } }, // full-width "app"
        { "\xef\xbc\xa1\xef\xbd\x90", Q::All, {} }, // "Ａｐ": full-width letters keep their case
        { "\xef\xbc\xa1\xef\xbc\xb0", Q::All, { "h2" } }, // "ＡＰ"
        { "\xc3\xa9" "clair", Q::All, {} }, // "éclair": only ASCII letters fold
        { "\xc3\x89" "CLAIR", Q::All, { "h3" } },
        { "CAF\xc3\xa9", Q::All, { "h3" } },
        { "CAF\xc3\x89", Q::All, {} },
        { "stripped", Q::All, { "h4" } },
        { "1234", Q::All, { "h5" } },
        { "banana\x1fyellow", Q::All, { "c1" } }, // across the field separator
        { "na\x1fYE", Q::All, { "c1" } },
        { "e", Q::All, { "c1", "c2", "c3", "c4", "c5", "c6", "c7", "h1", "h4" } }, // not "é", "É" or "ｅ"
        { "e", Q::New, { "c1", "c6", "h1", "h4" } },
        { "#marked", Q::All, { "c1", "c2", "c3", "c5" } },
        { "nothing like it", Q::All, {} },
    };
    CardListQuery query(AppCore::instance().db());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        const QString keyword = QString::fromUtf8(c.keyword);
        const CardListSpec spec = CardListSpec::ofKeyword(keyword, c.type, {});
        const auto whole = query.keyword(keyword, c.type, {});
        EXPECT_EQ(labels(whole), c.expected);
        EXPECT_EQ(query.count(spec).data, c.expected.size());
        for (const qint64 pageSize : { 1, 2, 100 }) {
            for (const qint64 wholeUpTo : { 0, 3, 2000 }) {
                SCOPED_TRACE(testing::Message() << "page " << pageSize << " whole up to " << wholeUpTo);
                // start returns the match count, the first rows with their keys, and whether those
                // rows are the whole list.
                const auto start = query.start(spec, pageSize, wholeUpTo);
                ASSERT_TRUE(start.ok()) << start.message.toStdString();
                EXPECT_EQ(start.data.count, c.expected.size());
                // start reads the whole list when the count fits in the larger of pageSize and
                // wholeUpTo, else one page: for "e" (9 matches), pageSize 1 with wholeUpTo 3 reads
                // one row and complete is false, while wholeUpTo 2000 reads all nine and complete
                // is true.
                const qint64 read = start.data.count <= std::max(pageSize, wholeUpTo)
                    ? start.data.count
                    : std::min<qint64>(pageSize, start.data.count);
                EXPECT_EQ(start.data.first.rows, whole.data.mid(0, read));
                EXPECT_EQ(start.data.complete, read == start.data.count);
                ASSERT_EQ(start.data.first.keys.size(), read);
                // Each key is a one-element list holding the card id.
                for (qint64 i = 0; i < read; ++i)
                    EXPECT_EQ(start.data.first.keys[i], QVariantList { whole.data[i].value("id") });
            }
        }
    }
}

// Indices left at their default add no condition. Creation ranges go by the id's age (c4 at 20
// days is in the last month, c3 at 100 days only from half a year), study time by card mod, flag
// index n by flag n - 1, and answer index by the logged ease. Groups combine as AND: more than 3
// lapses (c3, c7) with no flag (c1, c3, c5) leaves c3.
TEST_F(CardListQueryTest, FunnelChoicesSelectTheirCards)
{
    using Q = CardListQuery;
    // Builds a FunnelChoice from a default one and a setter, so each case names only the indices
    // it sets; setters chain assignments with the comma operator.
    auto choice = [](auto set) {
        FunnelChoice c;
        set(c);
        return c;
    };
    struct Case {
        const char* name;
        FunnelChoice choice;
        Labels expected;
        Q::Scope scope = {};
    };
    const Case cases[] = {
        { "last month", choice([](auto& c) { c.createTimeIndex = 1; }), { "c4", "c5", "c6", "c7" } },
        { "last half year", choice([](auto& c) { c.createTimeIndex = 2; }), { "c3", "c4", "c5", "c6", "c7" } },
        { "last year", choice([](auto& c) { c.createTimeIndex = 3; }), { "c2", "c3", "c4", "c5", "c6", "c7" } },
        { "at most 3 lapses", choice([](auto& c) { c.lapsesIndex = 1; }), { "c1", "c2", "c4", "c5", "c6" } },
        { "more than 3 lapses", choice([](auto& c) { c.lapsesIndex = 2; }), { "c3", "c7" } },
        { "not studied", choice([](auto& c) { c.graspIndex = 1; }), { "c1", "c6" } },
        { "learning", choice([](auto& c) { c.graspIndex = 2; }), { "c2", "c4", "c7" } },
        { "mastered", choice([](auto& c) { c.graspIndex = 3; }), { "c3", "c5" } },
        { "studied this week", choice([](auto& c) { c.studyTimeIndex = 1; }), { "c1", "c4", "c6" } },
        { "studied this month", choice([](auto& c) { c.studyTimeIndex = 2; }), { "c1", "c2", "c3", "c4", "c6" } },
        { "studied in half a year", choice([](auto& c) { c.studyTimeIndex = 3; }),
            { "c1", "c2", "c3", "c4", "c5", "c6" } },
        { "no flag", choice([](auto& c) { c.flagIndex = 1; }), { "c1", "c3", "c5" } },
        { "red", choice([](auto& c) { c.flagIndex = 2; }), { "c2" } },
        { "orange", choice([](auto& c) { c.flagIndex = 3; }), { "c6" } },
        { "green", choice([](auto& c) { c.flagIndex = 4; }), { "c7" } },
        { "blue", choice([](auto& c) { c.flagIndex = 5; }), { "c4" } },
        { "forgot", choice([](auto& c) { c.answerIndex = 1; }), { "c2", "c3" } },
        { "hard", choice([](auto& c) { c.answerIndex = 2; }), { "c4" } },
        { "good", choice([](auto& c) { c.answerIndex = 3; }), { "c3" } },
        { "easy", choice([](auto& c) { c.answerIndex = 4; }), { "c3" } },
        // "marked" as a whole entry only: not "bookmarked", not "Marked".
        { "not collected", choice([](auto& c) { c.collectIndex = 1; }), { "c2", "c4", "c5", "c6", "c7" } },
        { "collected", choice([](auto& c) { c.collectIndex = 2; }), { "c1", "c3" } },
        { "two groups", choice([](auto& c) { c.lapsesIndex = 2, c.flagIndex = 1; }), { "c3" } },
        { "all groups", choice([](auto& c) {
              // Only c3 lies in every group: created 100 days ago, 5 lapses, mastered, modified 20
              // days ago, no flag, tagged a::marked::b, answered with ease 1.
              c.createTimeIndex = 3, c.lapsesIndex = 2, c.graspIndex = 3, c.studyTimeIndex = 2, c.flagIndex = 1,
              c.collectIndex = 2, c.answerIndex = 1;
          }),
            { "c3" } },
        { "in a deck", choice([](auto& c) { c.graspIndex = 2; }), { "c2", "c4", "c7" }, Q::Scope::ofSubIds("10,11") },
        { "in another deck", choice([](auto& c) { c.graspIndex = 2; }), {}, Q::Scope::decks({ 20 }) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(labels(CardListQuery(AppCore::instance().db()).funnel(c.choice, now(), c.scope)), c.expected);
    }

    // A default choice and one whose flag and answer indices are out of range (6 and -1) are
    // refused the same way, with ErrorKind::Invalid and a fixed message.
    for (const FunnelChoice& empty : { FunnelChoice {}, choice([](auto& c) { c.flagIndex = 6, c.answerIndex = -1; }) }) {
        const auto refused = CardListQuery(AppCore::instance().db()).funnel(empty, now(), {});
        EXPECT_FALSE(refused.ok());
        EXPECT_EQ(refused.kind, ErrorKind::Invalid);
        EXPECT_EQ(refused.message, "请选择筛选条件");
    }
}

// isFavourite holds only when "marked", in exactly that case, is a whole space-separated tag or a
// whole part between "::" separators.
TEST(NoteTagsTest, FavouriteIsTheWholeEntryMarked)
{
    const struct {
        const char* tags;
        bool favourite;
    } cases[] = {
        { "marked", true }, { "a::marked::b", true }, { "marked::b", true }, { "a marked", true },
        { "bookmarked", false }, { "marked_later", false }, { "Marked", false }, { "", false }, { "a::b", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(NoteTags::isFavourite(c.tags), c.favourite) << c.tags;
}

} // namespace

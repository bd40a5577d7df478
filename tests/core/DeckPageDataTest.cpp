/*
 * Tests the deck page's data reads against a collection built in the fixture. It covers study
 * minutes from review times, the recent study record and hard-card lists over a deck tree and the
 * last day, and their paged reads through ReviewLogCards. It also covers the random practice pick,
 * raising today's limits, the whole page read on the main and on a separate connection, and the
 * directory tree of subdecks with its order. Every test has Words, its subdeck Verbs and an
 * unrelated Other deck, so expectations can check that the subtree is read and Other stays out.
 * Reviews go straight into revlog with ids set to a time before the fixture's now().
 */
#include "service/decks/DeckPageData.h"
#include "core/CollectionFixture.h"
#include "service/cards/ReviewLogCards.h"
#include "service/collection/CollectionChanges.h"
#include "service/collection/CollectionFile.h"
#include "service/decks/DecksService.h"

#include <QSet>

namespace {

// One minute in milliseconds, the unit of revlog ids and of now().
constexpr qint64 kMinute = 60000;

class DeckPageDataTest : public CollectionTest {
protected:
    // Verbs is made under Words, so it is Words::Verbs and counts in Words' tree; Other is top
    // level, and its cards and reviews must never show in Words' figures.
    void SetUp() override
    {
        CollectionTest::SetUp();
        openEmptyCollection();
        deckId = createDeck("Words");
        subId = createDeck("Verbs", "Words");
        otherId = createDeck("Other");
    }
    // A review of the card msAgo before now.
    void review(qint64 cid, qint64 msAgo, int ease, int type = 1)
    {
        // The revlog id doubles as the review time, so now() - msAgo places the review in the
        // past. As the tests read them, ease 1 is the 忘记 answer, ease 2 the 困难 one, and type 1 a
        // card in review as against 0 while learning.
        db().insert("revlog",
            { { "id", now() - msAgo }, { "cid", cid }, { "usn", 0 }, { "ease", ease }, { "ivl", 1 },
                { "lastIvl", 0 }, { "factor", 2500 }, { "time", 3000 }, { "type", type } });
    }
    // The stored record of one deck, taken from the collection's decks member keyed by the id as
    // text.
    OJson deckRecord(qint64 id) { return colMember("decks")[std::to_string(id)]; }
    // The card ids of list rows in order, so lists can be compared by card and position.
    static QList<qint64> ids(const QList<QVariantMap>& rows)
    {
        QList<qint64> out;
        for (const QVariantMap& row : rows)
            out << row.value("id").toLongLong();
        return out;
    }

    // A new service on the program's collection each time it is called.
    DecksService decks() { return DecksService(AppCore::instance().db()); }
    qint64 deckId = 0, subId = 0, otherId = 0;
};

// Worked through the out-of-order case: sorted, the times are 0, 5, 20 and 25 minutes, and the
// gaps 5 + 15 + 5 give 25. In the 0, 10, 50 case the 40-minute gap is over half an hour and is
// dropped. A gap of exactly 30 minutes still counts, and two or more reviews give at least one
// minute even when every gap is dropped or under a minute.
TEST(DeckPageMinutes, GapsOfHalfAnHourAtMostAddUp)
{
    struct Case {
        const char* name;
        QList<qint64> times;
        int minutes;
    };
    const Case cases[] = {
        { "no review", {}, 0 },
        { "one review", { 0 }, 0 },
        { "two reviews an hour apart", { 0, 60 * kMinute }, 1 },
        { "two reviews a second apart", { 0, 1000 }, 1 },
        { "0, 10 and 50 minutes: the long gap adds nothing", { 50 * kMinute, 0, 10 * kMinute }, 10 },
        { "three within seconds: at least a minute", { 0, 2000, 4000 }, 1 },
        { "exactly 30 minutes counts", { 0, 30 * kMinute, 31 * kMinute }, 31 },
        { "out of order", { 25 * kMinute, 5 * kMinute, 0, 20 * kMinute }, 25 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeckPageData::studyMinutes(c.times), c.minutes) << c.name;
}

// The reviews of a, b and c fall 50 down to 10 minutes back, ten minutes apart, so the four
// 10-minute gaps give 40 minutes. The review 25 hours back is outside the day, and the one in
// Other is outside the tree. Lists run oldest first. The hard list holds each 忘记 answer and each
// 困难 on a card in review, so a appears twice.
TEST_F(DeckPageDataTest, RecentFiguresCoverTheSubDecksAndTheLastDayOnly)
{
    const qint64 a = addCard(deckId, 2, 2);
    const qint64 b = addCard(subId, 2, 2);
    const qint64 c = addCard(deckId, 0, 0);
    const qint64 elsewhere = addCard(otherId, 2, 2);
    review(a, 50 * kMinute, 1); // 忘记
    review(a, 40 * kMinute, 1); // 忘记 again: listed twice
    review(a, 30 * kMinute, 3);
    review(b, 20 * kMinute, 2, 1); // 困难 on a card in review: hard
    review(c, 10 * kMinute, 2, 0); // 困难 while learning: not hard
    review(b, 25 * 60 * kMinute, 1); // more than a day ago
    review(elsewhere, 5 * kMinute, 1);

    const auto recent = DeckPageData::recent(db(), { deckId, subId }, now());
    EXPECT_EQ(ids(recent.studyRecord), (QList<qint64> { a, a, a, b, c }));
    EXPECT_EQ(ids(recent.hardCards), (QList<qint64> { a, a, b }));
    EXPECT_EQ(recent.studyMinutes, 40);
    // Rows carry the card's deck; the first row is a's oldest review, and a sits in Words.
    EXPECT_EQ(recent.studyRecord.first().value("did").toLongLong(), deckId);

    // A deck id that matches nothing gives empty lists and zero minutes, not an error.
    const auto none = DeckPageData::recent(db(), { otherId + 1000 }, now());
    EXPECT_TRUE(none.studyRecord.isEmpty());
    EXPECT_TRUE(none.hardCards.isEmpty());
    EXPECT_EQ(none.studyMinutes, 0);
}

// The study record and the hard cards read a page at a time hold the rows the whole reads give,
// in their order, whatever the page size and however a page is reached: after the key of the row
// before it, or by counting rows from the top.
TEST_F(DeckPageDataTest, ReviewLogListsReadAPageAtATimeGiveTheWholeListsInOrder)
{
    const qint64 a = addCard(deckId, 2, 2);
    const qint64 b = addCard(subId, 2, 2);
    const qint64 learning = addCard(deckId, 0, 0);
    const qint64 elsewhere = addCard(otherId, 2, 2);
    review(b, 55 * kMinute, 2, 1); // 困难 in review, before the 忘记 answers: listed after them
    review(a, 50 * kMinute, 1);
    review(a, 40 * kMinute, 1);
    review(a, 30 * kMinute, 3);
    review(b, 20 * kMinute, 1);
    review(learning, 10 * kMinute, 2, 0);
    review(a, 6 * kMinute, 2, 1);
    review(b, 25 * 60 * kMinute, 1);
    review(elsewhere, 5 * kMinute, 1);

    // The three 忘记 answers come first in time order (a, a, b), then the two 困难 answers in review
    // (b at 55 minutes, a at 6), so the list is ordered by answer kind before time.
    const auto whole = DeckPageData::recent(db(), { deckId, subId }, now());
    ASSERT_EQ(ids(whole.hardCards), (QList<qint64> { a, a, b, b, a }));
    struct Case {
        const char* name;
        ReviewLogCards::Kind kind;
        QList<QVariantMap> expected;
    };
    for (const Case& each : { Case { "study record", ReviewLogCards::StudyRecord, whole.studyRecord },
             Case { "hard cards", ReviewLogCards::HardCards, whole.hardCards } }) {
        for (const qint64 pageSize : { 1, 2, 3, 100 }) {
            SCOPED_TRACE(std::string(each.name) + ", pages of " + std::to_string(pageSize));
            // The list starts a day before now, the same window the whole read uses.
            ReviewLogCards list(each.kind, { deckId, subId }, now() - DeckPageData::kDayMs);
            // start gives the full count and the first page; complete is true only when that page
            // already holds every row.
            const ResultOf<CardListStart> start = list.start(db(), pageSize);
            ASSERT_TRUE(start.ok());
            EXPECT_EQ(start.data.count, each.expected.size());
            EXPECT_EQ(start.data.complete, pageSize >= each.expected.size());
            // On after each page's last key.
            QList<QVariantMap> walked = start.data.first.rows;
            QVariantList after = start.data.first.keys.value(start.data.first.keys.size() - 1);
            while (walked.size() < each.expected.size()) {
                // With a key given, offset 0 reads from just after that key. An empty page would
                // stall the walk, and the assert ends the test instead of looping.
                const ResultOf<CardPageRows> next = list.page(db(), 0, pageSize, after);
                ASSERT_TRUE(next.ok());
                ASSERT_FALSE(next.data.rows.isEmpty());
                ASSERT_EQ(next.data.keys.size(), next.data.rows.size());
                walked += next.data.rows;
                after = next.data.keys.last();
            }
            // Past the last row the read gives nothing.
            EXPECT_TRUE(list.page(db(), 0, pageSize, after).data.rows.isEmpty());
            // The rows are the cards' rows as the whole read gives them, nothing more.
            EXPECT_EQ(walked, each.expected);
            // Counted from the top, and from a key with rows skipped.
            for (qint64 offset = 0; offset < each.expected.size(); ++offset) {
                // Without a key, the offset counts rows from the top of the list.
                const ResultOf<CardPageRows> at = list.page(db(), offset, pageSize, {});
                ASSERT_TRUE(at.ok());
                EXPECT_EQ(at.data.rows, each.expected.mid(offset, pageSize)) << "offset " << offset;
            }
            const ResultOf<CardPageRows> skipped
                = list.page(db(), 1, pageSize, start.data.first.keys.first());
            EXPECT_EQ(skipped.data.rows, each.expected.mid(2, pageSize));
            EXPECT_EQ(list.ids(db()).data, ids(each.expected));
        }
    }
}

// Each part of a list keeps its first 10,000 reviews, as the whole reads do, and the pages read
// later keep to the rows the start counted even when more reviews come.
TEST_F(DeckPageDataTest, EachPartOfAReviewLogListKeepsItsFirstTenThousandReviews)
{
    const qint64 card = addCard(deckId, 2, 2);
    const qint64 other = addCard(deckId, 2, 2);
    // The bulk reviews sit two hours back, well inside the day, with ids base, base + 1 and so on,
    // so each row's key is known.
    const qint64 base = now() - 2 * 3600000;
    // One 忘记 review of card in review per row of the series, kPartLimit + 5 in all, each a
    // millisecond after the one before.
    db().execute(numberSeries(ReviewLogCards::kPartLimit + 5)
                     .add("INSERT INTO revlog (id, cid, usn, ease, ivl, lastIvl, factor, time, type)"
                          " SELECT ? + i, ?, 0, 1, 1, 0, 2500, 3000, 1 FROM n")
                     .bind(base)
                     .bind(card));
    // One 困难 review in review for the other card, newer than all the bulk reviews but listed in
    // the hard list's second part.
    review(other, 10 * kMinute, 2, 1);

    ReviewLogCards hard(ReviewLogCards::HardCards, { deckId }, now() - DeckPageData::kDayMs);
    const ResultOf<CardListStart> start = hard.start(db(), 100);
    ASSERT_TRUE(start.ok());
    // The 忘记 part stops at kPartLimit and the 困难 part adds its one row, so the count is kPartLimit
    // + 1, as in the whole read.
    EXPECT_EQ(start.data.count, ReviewLogCards::kPartLimit + 1);
    EXPECT_EQ(start.data.count, DeckPageData::recent(db(), { deckId }, now()).hardCards.size());
    // A later 忘记 answer is not among the rows counted.
    review(card, kMinute, 1);
    // Reading from kPartLimit - 2 gives the last two counted 忘记 rows and the 困難 row, 3 rows in
    // all. The review added a minute back is a 忘记 answer in the window, yet it is not among them.
    const ResultOf<CardPageRows> end = hard.page(db(), ReviewLogCards::kPartLimit - 2, 100, {});
    ASSERT_TRUE(end.ok());
    ASSERT_EQ(end.data.rows.size(), 3);
    // A key holds the part, 0 for 忘记, and the revlog id; the last counted 忘记 row has id base +
    // kPartLimit - 1.
    EXPECT_EQ(end.data.keys[1], (QVariantList { 0, base + ReviewLogCards::kPartLimit - 1 }));
    EXPECT_EQ(end.data.rows[2].value("id").toLongLong(), other);
    EXPECT_EQ(hard.ids(db()).data.size(), ReviewLogCards::kPartLimit + 1);

    ReviewLogCards record(ReviewLogCards::StudyRecord, { deckId }, now() - DeckPageData::kDayMs);
    // The study record is a single part, so it keeps the oldest kPartLimit rows, ids base to base
    // + kPartLimit - 1, and leaves out both newer reviews.
    ASSERT_EQ(record.start(db(), 100).data.count, ReviewLogCards::kPartLimit);
    // After the key of id base + kPartLimit - 3, only the rows with ids up to base + kPartLimit -
    // 1 are left of those counted, so a page of 5 holds 2.
    EXPECT_EQ(record.page(db(), 0, 5, { 0, base + ReviewLogCards::kPartLimit - 3 }).data.rows.size(), 2);
}

// Cards alternate between Words and Verbs, and one goes to Other. 99 cards all come back, while
// 130 are cut to 100, none from Other and none twice.
TEST_F(DeckPageDataTest, RandomPracticeTakesAtMostAHundredCardsOfTheTree)
{
    for (const int total : { 99, 130 }) {
        // The cards table is emptied each round so the counts of the two rounds do not add up.
        db().deleteRows("cards");
        for (int i = 0; i < total; ++i)
            addCard(i % 2 ? subId : deckId, 0);
        addCard(otherId, 0);
        const QList<QVariantMap> cards = DeckPageData::randomPractice(db(), { deckId, subId });
        EXPECT_EQ(cards.size(), std::min(total, 100)) << total;
        QSet<qint64> seen;
        for (const QVariantMap& card : cards) {
            EXPECT_NE(card.value("did").toLongLong(), otherId);
            seen.insert(card.value("id").toLongLong());
        }
        EXPECT_EQ(seen.size(), cards.size()) << "each card once";
    }
}

// Worked: today's counter of 5 less the raise of 20 gives -15. A counter of another day, or one
// that is not an array, counts as 0 and gives -20. The review counter of 2 less 10 gives -8. The
// deck's mod becomes now in seconds.
TEST_F(DeckPageDataTest, RaisingTodaysLimitsWritesTodaysCounter)
{
    const int today = db().studyDay().index;
    struct Case {
        const char* name;
        OJson before;
        OJson after;
    };
    const Case cases[] = {
        { "today's counter goes down", OJson::array({ today, 5 }), OJson::array({ today, -15 }) },
        { "a stale counter starts from 0 today", OJson::array({ today - 1, 30 }), OJson::array({ today, -20 }) },
        { "a malformed counter starts from 0 today", OJson("x"), OJson::array({ today, -20 }) },
    };
    for (const Case& c : cases) {
        OJson all = colMember("decks");
        all[std::to_string(deckId)]["newToday"] = c.before;
        all[std::to_string(deckId)]["revToday"] = OJson::array({ today, 2 });
        setColMember("decks", all);
        const ResultOf<bool> result
            = DeckPageData::extendTodayLimits(db(), deckId, 20, 10, today, now() / 1000);
        ASSERT_TRUE(result.ok()) << c.name;
        const OJson record = deckRecord(deckId);
        EXPECT_EQ(record["newToday"], c.after) << c.name;
        EXPECT_EQ(record["revToday"], OJson::array({ today, -8 })) << c.name;
        EXPECT_EQ(record["mod"], now() / 1000) << c.name;
        EXPECT_EQ(deckRecord(subId)["newToday"], colMember("decks")[std::to_string(subId)]["newToday"]);
    }

    // The raise is what today's model offers: 5 new cards with 20 a day and 20 done show none
    // before and all after.
    OJson all = colMember("decks");
    // The counter equals the 20 a day, so todayNwCardList is empty until the raise brings the
    // counter to 0.
    all[std::to_string(deckId)]["newToday"] = OJson::array({ today, 20 });
    setColMember("decks", all);
    for (int i = 0; i < 5; ++i)
        addCard(deckId, 0);
    // The record goes through OrderedJson::toVariant so todayDeckInfoMap reads it as a plain map.
    auto record = [&] { return OrderedJson::toVariant(deckRecord(deckId)).toMap(); };
    QVariantMap before = record();
    EXPECT_EQ(decks().todayDeckInfoMap(before).todayNwCardList.size(), 0);
    ASSERT_TRUE(DeckPageData::extendTodayLimits(db(), deckId, 20, 10, today, now() / 1000).ok());
    QVariantMap after = record();
    EXPECT_EQ(decks().todayDeckInfoMap(after).todayNwCardList.size(), 5);
}

// No deck has id 424242, so the call fails with NotFound and the decks text stays exactly as it
// was.
TEST_F(DeckPageDataTest, RaisingTheLimitsOfAMissingDeckWritesNothing)
{
    const QString before = colRow().value("decks").toString();
    const ResultOf<bool> result
        = DeckPageData::extendTodayLimits(db(), 424242, 20, 10, db().studyDay().index, now() / 1000);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.kind, ErrorKind::NotFound);
    EXPECT_EQ(colRow().value("decks").toString(), before);
}

} // namespace

#include "service/decks/DeckDirectoryTree.h"

namespace {

class DeckDirectoryTest : public DeckPageDataTest {
protected:
    // Names of the sections in order; a card section as "[n cards]".
    static QStringList layout(const DeckDirectoryTree& tree)
    {
        QStringList out;
        for (const auto& section : tree.sections())
            out << (section.isDeck ? section.deck.value("name").toString()
                                   : QStringLiteral("[%1]").arg(section.cardCount));
        return out;
    }
    // Visible rows as level:name with + after an expanded deck, and card sections as [count].
    static QStringList shown(const DeckDirectoryTree& tree)
    {
        QStringList out;
        for (const auto& v : tree.visible()) {
            const auto& section = tree.sections()[v.section];
            out << (v.isDeck ? QStringLiteral("%1:%2%3").arg(v.level).arg(section.deck.value("name").toString(), v.expanded ? "+" : "")
                             : QStringLiteral("[%1]").arg(section.cardCount));
        }
        return out;
    }
    QList<QVariantMap> records()
    {
        QList<QVariantMap> out;
        for (const QVariant& deck : decks().getAllDecks())
            out << deck.toMap();
        return out;
    }
    void load(DeckDirectoryTree& tree, int order, bool descending)
    {
        // Loads the tree rooted at Words from every deck record and the ids of Words' subtree.
        tree.load(db(), "Words", records(), decks().getChildrenId(deckId), order, descending);
    }
};

TEST_F(DeckDirectoryTest, TheTreeInBothOrdersWithItsCounts)
{
    // Made in this order: Verbs (in the fixture), 第10章, 第2章, 第10章::Deep.
    const qint64 ten = createDeck("第10章", "Words");
    const qint64 two = createDeck("第2章", "Words");
    const qint64 deep = createDeck("Deep", "Words::第10章");
    // One card in Words, one in 第10章, two in Deep, and one in Other, which is outside the tree.
    addCard(deckId, 0);
    addCard(ten, 0);
    addCard(deep, 0);
    addCard(deep, 0);
    addCard(otherId, 0);
    (void)two;

    struct Case {
        int order;
        bool descending;
        QStringList sections;
    };
    // The root's own cards come first; each deck is followed by its cards and then its subdecks.
    // By name, 第2章 precedes 第10章 because digit runs compare by value. Descending reverses siblings
    // but keeps a deck before its children. By creation, the decks follow the order they were
    // made.
    const Case cases[] = {
        { DeckDirectoryTree::ByName, false,
            { "[1]", "Words::Verbs", "Words::第2章", "Words::第10章", "[1]", "Words::第10章::Deep", "[2]" } },
        { DeckDirectoryTree::ByName, true,
            { "[1]", "Words::第10章", "[1]", "Words::第10章::Deep", "[2]", "Words::第2章", "Words::Verbs" } },
        { DeckDirectoryTree::ByCreation, false,
            { "[1]", "Words::Verbs", "Words::第10章", "[1]", "Words::第10章::Deep", "[2]", "Words::第2章" } },
        { DeckDirectoryTree::ByCreation, true,
            { "[1]", "Words::第2章", "Words::第10章", "[1]", "Words::第10章::Deep", "[2]", "Words::Verbs" } },
    };
    for (const Case& c : cases) {
        DeckDirectoryTree tree;
        load(tree, c.order, c.descending);
        EXPECT_EQ(layout(tree), c.sections) << c.order << c.descending;
        EXPECT_EQ(tree.deckLevel(), 1);
        EXPECT_EQ(tree.originDeckNames().size(), 3);
        // A deck's total includes its subdecks: 第10章's one card and Deep's two make 3. The listed
        // count of 4 leaves out the card in Other.
        EXPECT_EQ(tree.totalCount("Words::第10章"), 3);
        EXPECT_EQ(tree.totalCount("Words::第2章"), 0);
        EXPECT_EQ(tree.listedCardCount(), 4);
    }

    // Rows: the direct children; a deck's cards and children show while it is expanded, and a
    // collapse closes the subtree.
    DeckDirectoryTree tree;
    load(tree, DeckDirectoryTree::ByName, false);
    // At first only Words' direct children show, at level 1.
    EXPECT_EQ(shown(tree), (QStringList { "[1]", "1:Words::Verbs", "1:Words::第2章", "1:Words::第10章" }));
    tree.toggleExpanded("Words::第10章");
    tree.toggleExpanded("Words::第10章::Deep");
    EXPECT_EQ(shown(tree),
        (QStringList { "[1]", "1:Words::Verbs", "1:Words::第2章", "1:Words::第10章+", "[1]", "2:Words::第10章::Deep+", "[2]" }));
    // Both expanded names survive a reload in creation order.
    load(tree, DeckDirectoryTree::ByCreation, false); // expansion survives a reload in another order
    EXPECT_EQ(tree.expandedDeckNames().size(), 2);
    // Collapsing 第10章 also drops Deep from the expanded names, so opening 第10章 again shows Deep
    // closed.
    tree.toggleExpanded("Words::第10章");
    EXPECT_TRUE(tree.expandedDeckNames().isEmpty());
    tree.toggleExpanded("Words::第10章");
    EXPECT_EQ(shown(tree).filter("Deep"), QStringList { "2:Words::第10章::Deep" });
}

// Only the sign of compareDecks is checked. Descending flips sibling order, but a parent still
// sorts before its child, as A::B before A::B::C either way.
TEST(DeckDirectoryOrder, NamesAndParents)
{
    struct Case {
        const char* a;
        const char* b;
        bool descending;
        int sign;
    };
    // The 二 against 十 case takes its sign from QString's own comparison, by character code.
    const Case cases[] = {
        { "A::第2章", "A::第10章", false, -1 },
        { "A::第2章", "A::第10章", true, 1 },
        { "A::B", "A::B::C", true, -1 },
        { "A::B", "A::B::C", false, -1 },
        { "A::二", "A::十", false, QString("二") < QString("十") ? -1 : 1 },
        // Chinese numerals are ordinary characters, compared by code (三 U+4E09 before 二 U+4E8C),
        // and a digit comes before any of them.
        { "A::第三章", "A::第二章", false, -1 },
        { "A::第三章", "A::第二章", true, 1 },
        { "A::第二章", "A::第2章", false, 1 },
        { "A::第4章", "A::第三章", false, -1 },
        { "A::x", "A::x", false, 0 },
    };
    for (const Case& c : cases) {
        const int r = DeckDirectoryTree::compareDecks(c.a, c.b, c.descending);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " " << c.b << " " << c.descending;
    }
    // getParent drops the last :: part; a name with no :: has no parent, and A:: gives A.
    EXPECT_EQ(DeckDirectoryTree::getParent("A"), std::nullopt);
    EXPECT_EQ(DeckDirectoryTree::getParent("A::B::C"), std::optional<QString>("A::B"));
    EXPECT_EQ(DeckDirectoryTree::getParent("A::"), std::optional<QString>("A"));
}

} // namespace

// readPage rolls up Words' subtree, so a review of a Verbs card shows in Words' study record. With
// an earlier model and an id that no longer exists, it returns that model and its deck's recent
// figures instead of failing. With no earlier model, it succeeds with no model.
TEST_F(DeckPageDataTest, ThePageReadsTheDeckAndKeepsWhatItShowedOfADeckThatIsGone)
{
    const qint64 card = addCard(subId, 2, 2);
    review(card, 10 * kMinute, 3);
    const ResultOf<DeckPageData::Page> page = DeckPageData::readPage(db(), deckId, std::nullopt, now());
    ASSERT_TRUE(page.ok()) << page.message.toStdString();
    ASSERT_TRUE(page.data.model);
    EXPECT_EQ(page.data.model->deckMap.value("id").toLongLong(), deckId);
    EXPECT_EQ(page.data.model->deckMap.value("name").toString(), "Words");
    EXPECT_EQ(ids(page.data.recent.studyRecord), QList<qint64>({ card }));

    const ResultOf<DeckPageData::Page> gone = DeckPageData::readPage(db(), otherId + 1000, page.data.model, now());
    ASSERT_TRUE(gone.ok());
    ASSERT_TRUE(gone.data.model);
    EXPECT_EQ(gone.data.model->deckMap.value("id").toLongLong(), deckId);
    EXPECT_EQ(ids(gone.data.recent.studyRecord), QList<qint64>({ card }));

    const ResultOf<DeckPageData::Page> never = DeckPageData::readPage(db(), otherId + 1000, std::nullopt, now());
    ASSERT_TRUE(never.ok());
    EXPECT_FALSE(never.data.model);
}

// The page read on a connection of its own (a worker's) takes the study day it is given and gives
// what the collection's own read gives; the collection's cached row stays as it was.
TEST_F(DeckPageDataTest, ThePageReadOnAnotherConnectionCountsForTheDayGiven)
{
    // Three cards in all: one in review in Verbs and two new in Words, so totalCount is 3 and a
    // fresh day has two new cards to offer.
    const qint64 card = addCard(subId, 2, 2);
    addCard(deckId, 0);
    addCard(deckId, 0);
    // Reviews 12, 8 and 5 minutes back give gaps of 4 and 3, which make 7 study minutes.
    for (const qint64 ago : { 12, 8, 5 })
        review(card, ago * kMinute, 3);
    // Of today's 20 new cards, 19 were studied on day 7.
    OJson decksJson = colMember("decks");
    decksJson[std::to_string(deckId)]["newToday"] = OJson::array({ 7, 19 });
    setColMember("decks", decksJson);
    // Day 7 makes the counter of 19 today's, so 20 - 19 leaves 1 new card.
    db().studyDay().index = 7;
    const ResultOf<DeckPageData::Page> here
        = DeckPageData::readPage(db(), deckId, std::nullopt, now(), DeckPageData::Lists::SkipAll);
    ASSERT_TRUE(here.ok() && here.data.model) << here.message.toStdString();
    ASSERT_EQ(here.data.model->todayNwCount, 1);

    // A separate read connection on the same file, standing for the worker's.
    ResultOf<std::unique_ptr<DbService>> reader = CollectionFile::openReader(db().path());
    ASSERT_TRUE(reader.ok()) << reader.message.toStdString();
    // The cached collection row is cleared so the check after the loop shows that readPageOn did
    // not fill it.
    CollectionChanges::forget();
    const struct {
        const char* name;
        int day;
        qint64 newCards;
    } days[] = { { "the day of the counter", 7, 1 }, { "the next day", 8, 2 } };
    for (const auto& day : days) {
        SCOPED_TRACE(day.name);
        const ResultOf<DeckPageData::Page> there
            = DeckPageData::readPageOn(*reader.data, deckId, day.day, now(), DeckPageData::Lists::SkipAll);
        ASSERT_TRUE(there.ok() && there.data.model) << there.message.toStdString();
        const DecksModel& model = *there.data.model;
        EXPECT_EQ(model.todayNwCount, day.newCards);
        EXPECT_EQ(model.todayRevCout, here.data.model->todayRevCout);
        EXPECT_EQ(model.totalCount, here.data.model->totalCount);
        EXPECT_EQ(model.totalCount, 3);
        EXPECT_EQ(model.deckMap.value("id").toLongLong(), deckId);
        EXPECT_EQ(there.data.recent.studyMinutes, here.data.recent.studyMinutes);
        EXPECT_EQ(there.data.recent.studyMinutes, 7);
    }
    EXPECT_FALSE(CollectionChanges::cachedRow());

    // An unknown deck on the reader gives success with no model, as readPage does without an
    // earlier model.
    const ResultOf<DeckPageData::Page> gone
        = DeckPageData::readPageOn(*reader.data, otherId + 1000, 7, now(), DeckPageData::Lists::SkipAll);
    ASSERT_TRUE(gone.ok());
    EXPECT_FALSE(gone.data.model);
}

// Dropping revlog makes the page read return a Storage error with a message to show instead of
// throwing; dropping cards does the same for the random practice read.
TEST_F(DeckPageDataTest, AFailedPageReadIsAResultNotAnException)
{
    db().execute("DROP TABLE revlog");
    const ResultOf<DeckPageData::Page> page = DeckPageData::readPage(db(), deckId, std::nullopt, now());
    EXPECT_FALSE(page.ok());
    EXPECT_EQ(page.kind, ErrorKind::Storage);
    EXPECT_FALSE(page.shownMessage().isEmpty());

    db().execute("DROP TABLE cards");
    const ResultOf<QList<QVariantMap>> cards = DeckPageData::readRandomPractice(db(), { deckId });
    EXPECT_FALSE(cards.ok());
    EXPECT_EQ(cards.kind, ErrorKind::Storage);
    // The day index comes from the collection row, which is still there.
    EXPECT_EQ(DeckPageData::todayIndex(db(), 42, now()), 0);
}

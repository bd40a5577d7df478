/*
 * Tests how DecksService builds a deck's DecksModel for today: which new, review and learning
 * cards it counts and lists under the daily limits of the deck's options group, and how the totals
 * treat cards of each queue. The fixture opens an empty collection, creates deck "Q" and writes
 * limits straight into the dconf member of the collection row. Each test passes a copy of the deck
 * record to todayDeckInfoMap, which may change that record. The last tests check that loadDeckList
 * gives the same counts without reading card lists, and that a StudySession built from a listed
 * model reads exactly what was counted.
 */
#include "CollectionFixture.h"
#include "service/collection/CollectionChanges.h"

#include "service/decks/DecksService.h"
#include "service/study/StudySession.h"

#include <QSet>

namespace today_queues_test {

namespace {

// One deck "Q" with its own options group, on day 5 of the collection.
class TodayQueuesTest : public CollectionTest {
protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        openEmptyCollection(5);
        deckId = createDeck("Q");
    }


    // Writes the daily new and review limits and the new-card order into the dconf group keyed by
    // the given id; the tests pass the deck id, matching the deck's own options group. An order of
    // 0 is the random order used further down.
    void setLimits(qint64 group, int newPerDay, int revPerDay, int order = 1)
    {
        OJson dconf = colMember("dconf");
        OJson& g = dconf[std::to_string(group)];
        g["new"]["perDay"] = newPerDay;
        g["rev"]["perDay"] = revPerDay;
        g["new"]["order"] = order;
        setColMember("dconf", dconf);
    }

    // Reads the deck's entry from the decks JSON of the collection row as a variant map, the form
    // todayDeckInfoMap takes.
    QVariantMap deck(qint64 id)
    {
        return OrderedJson::toVariant(colMember("decks")[std::to_string(id)]).toMap();
    }

    QList<qint64> ids(const QList<QVariantMap>& rows)
    {
        QList<qint64> out;
        for (const QVariantMap& row : rows)
            out.append(row["id"].toLongLong());
        return out;
    }

    DecksService service() { return DecksService(AppCore::instance().db()); }
    qint64 deckId = 0;
};

// counterDay is added to today's study-day index to build the newToday pair, and studied is the
// count stored with it.
struct LimitCase {
    int counterDay; // relative to today
    int studied;
    int expectedNew;
};

// Lets gtest print a case readably in failure messages.
void PrintTo(const LimitCase& c, std::ostream* out)
{
    *out << "day " << c.counterDay << " studied " << c.studied;
}

class NewLimitTest : public TodayQueuesTest, public testing::WithParamInterface<LimitCase> { };

} // namespace

TEST_P(NewLimitTest, NewCardsWithinTodaysLimit)
{
    const LimitCase& c = GetParam();
    setLimits(deckId, 20, 200);
    db().transaction([&](DbService&) {
        for (int i = 0; i < 50; ++i)
            addCard(deckId, 0);
    });
    QVariantMap record = deck(deckId);
    // newToday pairs a day index with the number of new cards studied on that day.
    record["newToday"] = QVariantList { db().studyDay().index + c.counterDay, c.studied };

    const DecksModel model = service().todayDeckInfoMap(record);
    EXPECT_EQ(model.todayNwCount, c.expectedNew);
    EXPECT_EQ(model.todayNwCardList.size(), c.expectedNew);
    EXPECT_EQ(model.totalNwCount, 50);
    EXPECT_EQ(model.totalCount, 50);
    EXPECT_EQ(model.todayStudyedCount, c.counterDay == 0 ? c.studied : 0);
    if (c.counterDay != 0) { // an earlier day's counter is reset in the caller's record only
        EXPECT_EQ(record["newToday"].toList(), QVariantList({ db().studyDay().index, 0 }));
    }
    EXPECT_EQ(model.deckMap, record);
}

// Worked cases under a limit of 20. Studying 15 leaves 5, and 25 leaves 0 rather than a negative
// count. A counter from yesterday is ignored, so 20 remain, and a stored -10 raises the allowance
// to 30.
INSTANTIATE_TEST_SUITE_P(Table, NewLimitTest,
    testing::Values(LimitCase { 0, 0, 20 }, LimitCase { 0, 15, 5 }, LimitCase { 0, 25, 0 },
        LimitCase { -1, 15, 20 }, LimitCase { 0, -10, 30 }));

TEST_F(TodayQueuesTest, ReviewListWithinTheReviewLimit)
{
    setLimits(deckId, 20, 200);
    db().transaction([&](DbService&) {
        // Three hundred review cards with interval 5, due in turn today, yesterday and the day
        // before.
        for (int i = 0; i < 300; ++i)
            addCard(deckId, 2, 2, db().studyDay().index - (i % 3), 5);
    });
    addCard(deckId, 2, 2, db().studyDay().index + 1, 5); // due tomorrow
    QVariantMap record = deck(deckId);
    // 150 of the 200 reviews are already done today, so only 50 of the 300 due cards are listed,
    // and the card due tomorrow is never among them.
    record["revToday"] = QVariantList { db().studyDay().index, 150 };

    const DecksModel model = service().todayDeckInfoMap(record);
    EXPECT_EQ(model.todayRevCardList.size(), 50);
    EXPECT_EQ(model.todayRevCout, 50);
    EXPECT_EQ(model.todayStudyedCount, 150);
    for (const QVariantMap& card : model.todayRevCardList)
        EXPECT_LE(card["due"].toLongLong(), db().studyDay().index);
}

TEST_F(TodayQueuesTest, CountsAndListsByQueue)
{
    setLimits(deckId, 20, 200);
    // The learning look-ahead ends 1200 seconds from now. A learning card due exactly at the
    // cutoff is listed, and one due a second later is not.
    const qint64 cutoff = now() / 1000 + 1200;
    const qint64 newCard = addCard(deckId, 0);
    const qint64 learningNow = addCard(deckId, 1, 1, cutoff - 2000, 0);
    const qint64 learningAtCutoff = addCard(deckId, 1, 1, cutoff, 0);
    addCard(deckId, 1, 1, cutoff + 1, 0); // beyond the look-ahead
    const qint64 review = addCard(deckId, 2, 2, db().studyDay().index, 12); // due today, mastered
    addCard(deckId, 2, 2, db().studyDay().index + 3, 3); // due later, learning
    addCard(deckId, 3, 1, db().studyDay().index, 0); // day learning: in no list
    addCard(deckId, -1, 2, db().studyDay().index, 4); // suspended, interval below 10
    QVariantMap record = deck(deckId);

    const DecksModel model = service().todayDeckInfoMap(record);
    // Eight cards: one new, six with a queue above 0, and the suspended card with queue -1. The
    // suspended card counts in totalCount and totalLearning but not in totalLearned, and only the
    // interval-12 review card counts as grasped.
    EXPECT_EQ(model.totalCount, 8);
    EXPECT_EQ(model.totalNwCount, 1);
    EXPECT_EQ(model.totalLearned, 6); // queue above 0
    EXPECT_EQ(model.totalLearning, 6); // queue not 0, interval below 10 (the suspended card too)
    EXPECT_EQ(model.totalGrasp, 1);
    EXPECT_EQ(ids(model.todayNwCardList), QList<qint64>({ newCard }));
    EXPECT_EQ(ids(model.todayRevCardList), QList<qint64>({ review }));
    const QList<qint64> learning = ids(model.todayLearningList);
    EXPECT_EQ(
        QSet<qint64>(learning.begin(), learning.end()), QSet<qint64>({ learningNow, learningAtCutoff }));
    EXPECT_EQ(model.subIdsStr, QString::number(deckId));
    // Rows are full copies the owner may change.
    ASSERT_EQ(model.todayNwCardList.size(), 1);
    // Each listed row carries all 18 columns of a cards row.
    EXPECT_EQ(model.todayNwCardList[0].size(), 18);
    ASSERT_TRUE(CollectionChanges::cachedRow());
    // Building the model leaves the collection row cached, equal to the stored row read by colRow.
    EXPECT_EQ(*CollectionChanges::cachedRow(), colRow());
}

TEST_F(TodayQueuesTest, NewCardsDeckByDeckThenBySortId)
{
    setLimits(deckId, 100, 200);
    const qint64 deckB = createDeck("b", "Q");
    const qint64 deckA = createDeck("a", "Q");
    const qint64 inB = addCard(deckB, 0);
    const qint64 noSortId = addCard(deckA, 0, 0, 0, 0, R"({"other":1})");
    const qint64 sort9 = addCard(deckA, 0, 0, 0, 0, R"({"sort_id":9})");
    const qint64 emptyData = addCard(deckA, 0);
    const qint64 sort5 = addCard(deckA, 0, 0, 0, 0, R"({"sort_id":5})");
    const qint64 brokenData = addCard(deckA, 0, 0, 0, 0, "{oops"); // must not break the list
    const qint64 inParent = addCard(deckId, 0);
    QVariantMap record = deck(deckId);

    const DecksModel model = service().todayDeckInfoMap(record);
    // subIdsStr lists the deck followed by its sub-decks ordered by name, so a comes before b
    // although b was created first.
    EXPECT_EQ(model.subIdsStr, QStringLiteral("%1,%2,%3").arg(deckId).arg(deckA).arg(deckB));
    // With sub-decks, new cards come deck by deck in that order. Within deck a, cards with a
    // sort_id in their data JSON come first by sort_id (5, then 9), followed by cards with none,
    // unreadable data included, by card id.
    EXPECT_EQ(ids(model.todayNwCardList),
        QList<qint64>({ inParent, sort5, sort9, noSortId, emptyData, brokenData, inB }));

    // A deck without sub-decks: card id alone.
    QVariantMap recordA = deck(deckA);
    const DecksModel single = service().todayDeckInfoMap(recordA);
    // Without sub-decks the list is in card id order, and sort_id plays no part.
    EXPECT_EQ(ids(single.todayNwCardList), QList<qint64>({ noSortId, sort9, emptyData, sort5, brokenData }));
}

TEST_F(TodayQueuesTest, RandomOrderGivesTheLimitFromTheWholeTree)
{
    // Order 0 picks randomly: 10 of the 15 cards spread over parent and child, with no repeats and
    // every card from the tree.
    setLimits(deckId, 10, 200, 0);
    const qint64 child = createDeck("c", "Q");
    QSet<qint64> all;
    for (int i = 0; i < 15; ++i)
        all.insert(addCard(i % 2 ? child : deckId, 0));
    QVariantMap record = deck(deckId);
    const QList<qint64> picked = ids(service().todayDeckInfoMap(record).todayNwCardList);
    EXPECT_EQ(picked.size(), 10);
    const QSet<qint64> pickedSet(picked.begin(), picked.end());
    EXPECT_EQ(pickedSet.size(), 10);
    EXPECT_TRUE(all.contains(pickedSet));
}

TEST_F(TodayQueuesTest, NegativeDailyLimitsAllowNothing)
{
    // Negative daily limits count and list nothing, the same as a limit of 0.
    setLimits(deckId, -5, -1);
    for (int i = 0; i < 5; ++i) {
        addCard(deckId, 0);
        addCard(deckId, 2, 2, db().studyDay().index, 3);
    }
    QVariantMap record = deck(deckId);
    const DecksModel model = service().todayDeckInfoMap(record);
    EXPECT_EQ(model.todayNwCount, 0);
    EXPECT_TRUE(model.todayNwCardList.isEmpty());
    EXPECT_EQ(model.todayRevCout, 0);
    EXPECT_TRUE(model.todayRevCardList.isEmpty());
}

TEST_F(TodayQueuesTest, EmptyDeckAndMissingOptionsGroup)
{
    QVariantMap record = deck(deckId);
    const DecksModel empty = service().todayDeckInfoMap(record);
    EXPECT_EQ(empty.totalCount, 0);
    EXPECT_EQ(empty.todayNwCount, 0);
    EXPECT_TRUE(empty.todayNwCardList.isEmpty() && empty.todayRevCardList.isEmpty()
        && empty.todayLearningList.isEmpty());

    // A group that is gone: the first group's limits (group "1": 20 new a day).
    for (int i = 0; i < 30; ++i)
        addCard(deckId, 0);
    // conf 99 names no group, so group 1's limit of 20 a day applies to the 30 new cards.
    record["conf"] = 99;
    EXPECT_EQ(service().todayDeckInfoMap(record).todayNwCount, 20);
    // Options that are not JSON at all: the default limits, not a failure.
    db().update("col", { { "dconf", "{oops" }, { "conf", "[" } }, "id = 1");
    EXPECT_EQ(service().todayDeckInfoMap(record).todayNwCount, 20);
    record.remove("id");
    // A record without an id throws std::invalid_argument rather than returning an empty model.
    EXPECT_THROW(service().todayDeckInfoMap(record), std::invalid_argument);
}

// Files written elsewhere may hold text, real numbers or blobs in the scheduling columns; each
// figure counts a card exactly when SQL's comparison of the stored value says so (text and
// blobs after every number), on the deck list and on the deck's own page alike.
TEST_F(TodayQueuesTest, CountsFollowSqlComparisonForStoredValuesOfAnyType)
{
    setLimits(deckId, 20, 200);
    const qint64 today = db().studyDay().index;
    const qint64 cutoff = now() / 1000 + 1200;
    // Worked totals: queue "x" sorts above every number, so that card counts as learned. Interval
    // 9.5 is below 10, so that card is learning, while 10.5 counts as mastered. Due "soon" sorts
    // after today, so that review is not due. Queue 0.5 counts as above 0, and a blob in type
    // leaves a queue-0 card new.
    const struct {
        QVariant queue, type, ivl, due;
    } rows[] = {
        { "x", 2, 12, today }, // learned, mastered
        { 2, 2, 9.5, today }, // learned, learning, review due
        { 2, 2, 10.5, "soon" }, // learned, mastered
        { 1, 1, 0, double(cutoff) - 0.5 }, // learned, learning, learning due
        { 0.5, 0, 0, 0 }, // learned, learning
        { 0, QByteArray("\x02"), 20, 0 }, // new
        { 2, 2, 3, today - 1 }, // learned, learning, review due
    };
    for (const auto& row : rows)
        db().execute("UPDATE cards SET queue = ?, type = ?, ivl = ?, due = ? WHERE id = ?",
            { row.queue, row.type, row.ivl, row.due, addCard(deckId, 0) });
    QVariantMap record = deck(deckId);
    const DecksModel page = service().todayDeckInfoMap(record);
    DecksModel listed;
    for (const DecksModel& model : service().loadDeckList())
        if (model.deckMap.value("id").toLongLong() == deckId)
            listed = model;
    // The same figures are checked on the page model and on the listed model, so the two counting
    // paths must agree.
    for (const DecksModel* model : std::initializer_list<const DecksModel*> { &page, &listed }) {
        SCOPED_TRACE(model == &page ? "deck page" : "deck list");
        EXPECT_EQ(model->totalCount, 7);
        EXPECT_EQ(model->totalNwCount, 1);
        EXPECT_EQ(model->totalLearned, 6);
        EXPECT_EQ(model->totalLearning, 4);
        EXPECT_EQ(model->totalGrasp, 2);
        EXPECT_EQ(model->todayRevCout, 2);
        EXPECT_EQ(model->todayLearningCount, 1);
    }
    EXPECT_EQ(page.todayRevCardList.size(), 2);
    EXPECT_EQ(page.todayLearningList.size(), 1);
}

TEST(DecksModelTest, FromMapFillsMissingKeysWithZeroAndEmptyLists)
{
    const DecksModel model = DecksModel::fromMap({ { "todayNwCount", 4 }, { "subIdsStr", "1,2" },
        { "todayRevCardList", QVariantList { QVariantMap { { "id", 7 } } } } });
    EXPECT_EQ(model.todayNwCount, 4);
    EXPECT_EQ(model.subIdsStr, "1,2");
    EXPECT_EQ(model.totalGrasp, 0);
    EXPECT_TRUE(model.todayNwCardList.isEmpty());
    EXPECT_TRUE(model.todayLearningList.isEmpty());
    ASSERT_EQ(model.todayRevCardList.size(), 1);
    EXPECT_EQ(model.todayRevCardList[0]["id"].toInt(), 7);
    // Converting with toMap and back with fromMap gives an equal map.
    const DecksModel again = DecksModel::fromMap(model.toMap());
    EXPECT_EQ(again.toMap(), model.toMap());
}

// The deck list counts today's cards without reading them; what it shows must be what a study
// session started from it then holds.
TEST_F(TodayQueuesTest, DeckListCountsWhatTheSessionReads)
{
    // Fifteen new and twenty review cards go in each of parent and child, plus one learning card
    // in the child that falls within the look-ahead and one in the parent that falls beyond it.
    const qint64 child = createDeck("c", "Q");
    const qint64 cutoff = now() / 1000 + 1200;
    db().transaction([&](DbService&) {
        for (int i = 0; i < 30; ++i)
            addCard(i % 2 ? child : deckId, 0);
        for (int i = 0; i < 40; ++i)
            addCard(i % 2 ? child : deckId, 2, 2, db().studyDay().index - (i % 3), 5);
        addCard(deckId, 2, 2, db().studyDay().index + 1, 5); // due tomorrow
        addCard(child, 1, 1, cutoff - 100, 0);
        addCard(deckId, 1, 1, cutoff + 100, 0); // beyond the look-ahead
    });
    const struct {
        int newPerDay, revPerDay, newDone, revDone;
    } cases[] = { { 20, 200, 0, 0 }, { 20, 200, 15, 185 }, { 50, 10, 0, 0 }, { 0, 0, 0, 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.newPerDay << "/" << c.revPerDay << " done " << c.newDone << "/"
                                        << c.revDone);
        setLimits(deckId, c.newPerDay, c.revPerDay);
        OJson decks = colMember("decks");
        decks[std::to_string(deckId)]["newToday"] = OJson::array({ db().studyDay().index, c.newDone });
        decks[std::to_string(deckId)]["revToday"] = OJson::array({ db().studyDay().index, c.revDone });
        setColMember("decks", decks);
        DecksModel listed;
        for (const DecksModel& model : service().loadDeckList())
            if (model.deckMap.value("id").toLongLong() == deckId)
                listed = model;
        // loadDeckList only counts: listsLoaded stays false and the card lists stay empty.
        ASSERT_FALSE(listed.listsLoaded);
        EXPECT_TRUE(listed.todayNwCardList.isEmpty() && listed.todayRevCardList.isEmpty());

        // The session reads the lists itself, and each list's size must equal the count shown on
        // the deck list.
        StudySession session(listed, AppCore::instance().db(), AppCore::instance().sp());
        const DecksModel& read = session.deckModel();
        EXPECT_TRUE(read.listsLoaded);
        EXPECT_EQ(listed.dueNew(), read.todayNwCardList.size());
        EXPECT_EQ(listed.dueReview(), read.todayRevCardList.size());
        EXPECT_EQ(listed.dueLearning(), read.todayLearningList.size());
        EXPECT_EQ(listed.dueLearning(), 1);
        // nothingDue on the listed model must agree with whether starting the session reports
        // done.
        EXPECT_EQ(listed.nothingDue(), session.start().done());
    }
}

} // namespace today_queues_test

/*
 * Tests the study scheduler against a real collection file, plus the next-card picker on lists
 * held in memory. Each fixture test opens an empty collection holding deck A, its sub-deck A::B
 * and a separate deck AB, adds cards and loads deck A's model for today. It then answers or undoes
 * through a Scheduler and checks the stored card row, the review log, the per-deck day counters,
 * the cached collection row and the model's lists. Helpers patch the deck and options-group JSON
 * in the collection row directly, and answer() presses a labelled button with the seconds its
 * preview shows. A derived fixture writes through a second connection to model a sync that lands
 * while the screen holds a card.
 */
#include "CollectionFixture.h"
#include "service/collection/CollectionChanges.h"

#include "common/Preferences.h"
#include "common/Translations.h"
#include "service/study/AnswerButton.h"
#include "service/collection/CollectionFile.h"
#include "service/decks/DecksService.h"
#include "service/study/IntervalPreview.h"
#include "service/study/MasteryLog.h"
#include "service/study/NextCardPicker.h"
#include "service/study/Scheduler.h"
#include "support/LogCapture.h"

#include <QTemporaryDir>

namespace scheduler_test {

namespace {

// Answer intervals reach the scheduler in seconds, so 4 * kDay is a four-day button. The table
// below shows review rows store whole days: ivl 4 and due d + 4.
constexpr qint64 kDay = 86400;

// Decks A, A::B and AB on day 5 of a collection made by the program, each with its own
// options group (the default values).
class SchedulerTest : public CollectionTest {
protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        // Day 5 is the study-day index, which is why every counter below reads [5, n]: the day,
        // then the count.
        openEmptyCollection(5);
        // The mastery log files today's counts under this key, and
        // MasteryLogKeepsOneEntryPerDayWithTheLatestCounts expects it there.
        db().studyDay().dateKey = "2024-05-15";
        a = createDeck("A");
        // Made as B under A, giving the sub-deck A::B. The studied tree of A includes it, while AB
        // stays outside despite its name.
        ab = createDeck("B", "A");
        aPlusB = createDeck("AB");
        service().getAllTopDecks(); // counters of every deck at [5, 0]
    }


    // now() is in milliseconds, as review-log ids are; card mod and learning due are compared in
    // seconds.
    qint64 nowSecond() const { return now() / 1000; }
    int today() { return db().studyDay().index; }

    // Writes straight to the cards table without going through the scheduler, to put a card into a
    // chosen state before the model is loaded.
    void setColumns(qint64 id, const QVariantMap& values) { db().update("cards", values, "id = ?", { id }); }
    OJson deckRecord(qint64 id) { return colMember("decks")[std::to_string(id)]; }
    OJson counter(qint64 deckId, const char* key) { return deckRecord(deckId)[key]; }
    // A null value removes the key, so a deck record can be left without a counter. The cached
    // collection row is re-kept afterwards so it matches what was just stored.
    void setDeckMember(qint64 deckId, const char* key, const OJson& value)
    {
        OJson decks = colMember("decks");
        if (value.is_null())
            decks[std::to_string(deckId)].erase(key);
        else
            decks[std::to_string(deckId)][key] = value;
        setColMember("decks", decks);
        CollectionChanges::keep(colRow());
    }
    // Callers pass a deck's id as the group id, since each deck here has its own options group.
    // Unlike setDeckMember, this does not re-keep the cached row.
    void setGroupMember(qint64 groupId, const char* section, const char* key, const OJson& value)
    {
        OJson dconf = colMember("dconf");
        dconf[std::to_string(groupId)][section][key] = value;
        setColMember("dconf", dconf);
    }
    // Returns the group in the map form that both Scheduler and DeckOptions::fromMap take.
    QVariantMap group(qint64 id)
    {
        return OrderedJson::toVariant(colMember("dconf")[std::to_string(id)]).toMap();
    }

    // Built from the deck record as it is stored now, so counters changed by setDeckMember reach
    // the model.
    DecksModel loadModel(qint64 deckId)
    {
        QVariantMap record = OrderedJson::toVariant(deckRecord(deckId)).toMap();
        return service().todayDeckInfoMap(record);
    }
    static QList<qint64> ids(const QList<QVariantMap>& rows)
    {
        QList<qint64> out;
        for (const QVariantMap& row : rows)
            out.append(row["id"].toLongLong());
        return out;
    }
    // Ordered by id, so last() is the newest entry and index 0 the oldest.
    QList<QVariantMap> revlog()
    {
        DbQueryArgs byId;
        byId.orderBy = "id";
        return db().query("revlog", byId);
    }

    // Answers as the answer bar would: the seconds the pressed button previews.
    ResultOf<QVariantMap> answer(Scheduler& scheduler, QVariantMap& current, const QString& label)
    {
        // The preview is taken from the row before the answer, so the seconds passed are the ones
        // the button showed for that state.
        const IntervalPreview preview(
            CardSchedule::fromRow(current), DeckOptions::fromMap(scheduler.deckConf()), today());
        // The button count comes from the preview. In the state table only review cards are
        // answered with 困难, so a label can be missing for some states.
        const QList<AnswerButton> buttons = AnswerButton::layout(preview.loadBtnCount());
        for (const AnswerButton& button : buttons) {
            // The last button's seconds go in as the final argument. NewCardForgotten shows these
            // come back as lastBtnIvl and as the log's lastIvl.
            if (button.label == label)
                return scheduler.onAnswerSelected(current, preview.ivlTimeForBtn(button.number), label,
                    preview.ivlTimeForBtn(buttons.last().number));
        }
        // A label absent from the layout fails the test and returns an error instead of pressing
        // another button.
        ADD_FAILURE() << "no button " << label.toStdString();
        return ResultOf<QVariantMap>::error("no button");
    }

    DecksService service() { return DecksService(AppCore::instance().db()); }
    qint64 a = 0;
    qint64 ab = 0;
    qint64 aPlusB = 0;
};

} // namespace

TEST_F(SchedulerTest, NewCardForgotten)
{
    // The first card sits in A and the second in A::B. Both are in A's new list in this order,
    // because studying A covers its sub-deck.
    const qint64 first = addCard(a, 0);
    const qint64 second = addCard(ab, 0);
    DecksModel model = loadModel(a);
    ASSERT_EQ(ids(model.todayNwCardList), QList<qint64>({ first, second }));
    const QVariantMap before = card(first);
    const OJson counterOfAB = counter(aPlusB, "newToday");

    Scheduler scheduler(model, group(a), AppCore::instance().db(), AppCore::instance().sp());
    QVariantMap current = model.todayNwCardList[0];
    // 60 seconds for 忘记; 4 * kDay stands for the last button's preview.
    const ResultOf<QVariantMap> r = scheduler.onAnswerSelected(current, 60, "忘记", 4 * kDay);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();

    // Only these columns change: due becomes 60 s past now, reps goes 0 to 1, and the card enters
    // learning with left 2002. Every other column stays as it was.
    QVariantMap expected = before;
    expected["queue"] = 1;
    expected["type"] = 1;
    expected["due"] = nowSecond() + 60;
    expected["reps"] = 1;
    expected["left"] = 2002;
    expected["mod"] = nowSecond();
    EXPECT_EQ(card(first), expected);
    // The caller's row is updated in place to match the stored one.
    EXPECT_EQ(current, expected);

    const QList<QVariantMap> log = revlog();
    ASSERT_EQ(log.size(), 1);
    EXPECT_GE(log[0]["id"].toLongLong(), now());
    // Ease 1 comes from 忘记 and ivl 0 from a learning step. lastIvl carries the four-day value
    // passed in.
    EXPECT_EQ(log[0],
        QVariantMap({ { "id", log[0]["id"] }, { "cid", first }, { "usn", 0 }, { "ease", 1 }, { "ivl", 0 },
            { "lastIvl", 4 * kDay }, { "factor", 2500 }, { "time", 0 }, { "type", 0 } }));

    // A and A::B are both counted on day 5, while AB keeps whatever it held.
    EXPECT_EQ(counter(a, "newToday"), OJson::array({ 5, 1 }));
    EXPECT_EQ(counter(ab, "newToday"), OJson::array({ 5, 1 }));
    EXPECT_EQ(counter(aPlusB, "newToday"), counterOfAB);
    EXPECT_EQ(counter(a, "revToday"), OJson::array({ 5, 0 }));
    EXPECT_EQ(deckRecord(a)["mod"], nowSecond());
    EXPECT_EQ(CollectionChanges::cachedRow(), colRow());

    // The answered card moves from the new list to the end of the learning list, holding the
    // stored row.
    EXPECT_EQ(ids(model.todayNwCardList), QList<qint64>({ second }));
    EXPECT_EQ(ids(model.todayLearningList), QList<qint64>({ first }));
    EXPECT_EQ(model.todayLearningList.last(), expected);
    // Every successful answer here leaves syncStates true; the refused answers further down leave
    // it false.
    EXPECT_EQ(AppCore::instance().sp().getBool("syncStates"), true);
    EXPECT_EQ(scheduler.lastBtnIvl(), 4 * kDay);
}

// Built with its own connection and preferences store, the scheduler needs nothing of the
// program's: the program's connection is closed (any use of it would fail) and its store never
// sees the answer.
TEST_F(SchedulerTest, AnswersThroughTheDatabaseAndPreferencesItIsGiven)
{
    const qint64 first = addCard(a, 0);
    DecksModel model = loadModel(a);
    const QVariantMap conf = group(a);
    const QString path = db().path();
    // Set false first so the final checks can tell which preferences store the answer wrote to.
    AppCore::instance().sp().setBool("syncStates", false);
    AppCore::instance().closeDb();
    ASSERT_ANY_THROW(AppCore::instance().db().count("cards")); // the program's connection is closed

    // Reopens the same file on a connection owned by the test.
    CollectionFile::Opened own = CollectionFile::open(path);
    ASSERT_TRUE(own.db) << own.error.toStdString();
    QTemporaryDir folder;
    Preferences prefs(folder.filePath("prefs.json"));
    Scheduler scheduler(model, conf, *own.db, prefs);
    QVariantMap current = model.todayNwCardList[0];
    const ResultOf<QVariantMap> r = scheduler.onAnswerSelected(current, 60, "忘记", 4 * kDay);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();

    EXPECT_EQ(own.db->queryOne("cards", "id = ?", { first }).value_or(QVariantMap()).value("queue"), 1);
    EXPECT_EQ(own.db->count("revlog", "cid = ?", { first }), 1);
    EXPECT_EQ(prefs.getBool("syncStates"), true);
    EXPECT_EQ(AppCore::instance().sp().getBool("syncStates"), false);
}

TEST_F(SchedulerTest, NewCardThroughLearningToReview)
{
    const qint64 id = addCard(a, 0);
    // Factor 0 is stored so the check below shows that graduating sets the factor to 2500.
    setColumns(id, { { "factor", 0 } });
    DecksModel model = loadModel(a);
    Scheduler scheduler(model, group(a), AppCore::instance().db(), AppCore::instance().sp());
    QVariantMap current = model.todayNwCardList[0];

    // The first 一般 on a new card is a 600-second step and leaves left at 1001.
    ASSERT_TRUE(answer(scheduler, current, "一般").ok());
    EXPECT_EQ(card(id)["left"], 1001);
    EXPECT_EQ(card(id)["due"], nowSecond() + 600);
    ASSERT_TRUE(answer(scheduler, current, "一般").ok()); // previews new.ints[0] = 1 day
    const QVariantMap row = card(id);
    EXPECT_EQ(row["queue"], 2);
    EXPECT_EQ(row["type"], 2);
    EXPECT_EQ(row["ivl"], 1);
    // A graduated card's due is a day index: today() + 1, which is 6.
    EXPECT_EQ(row["due"], today() + 1);
    EXPECT_EQ(row["factor"], 2500);
    EXPECT_EQ(row["reps"], 1); // a learning card's 一般 is not counted
    EXPECT_TRUE(model.todayLearningList.isEmpty());
    EXPECT_EQ(counter(a, "newToday"), OJson::array({ 5, 1 })); // counted once, as a new card
    const QList<QVariantMap> log = revlog();
    ASSERT_EQ(log.size(), 2);
    // Type 1 marks the graduating answer. lastIvl is the last button's preview, four days for this
    // card.
    EXPECT_EQ(log[1]["type"], 1);
    EXPECT_EQ(log[1]["lastIvl"], 4 * kDay);
}

// Every offered cell of the state table through the database: the whole stored card row
// after the answer (columns the answer does not own unchanged) and its review-log row.
TEST_F(SchedulerTest, StateTableAsStored)
{
    struct State {
        int queue, type;
        qint64 due;
        int ivl, factor, left, reps, lapses;
        qint64 odue;
    };
    // t is in seconds. The learning states fall due 30 s before it, so they are due when answered.
    const qint64 t = nowSecond();
    const State fresh { 0, 0, 7, 0, 0, 0, 0, 0, 0 };
    const State learning { 1, 1, t - 30, 0, 0, 2002, 2, 0, 0 };
    // Relearning keeps type 2 with queue 1, and holds the review due (3) in odue.
    const State relearning { 1, 2, t - 30, 1, 2300, 2002, 9, 1, 3 };
    const State review { 2, 2, 3, 10, 2500, 0, 8, 1, 0 };
    struct Cell {
        const char* name;
        State before;
        const char* label;
        qint64 seconds;
        State after;
        int revlogType;
    };
    // Review answers land at d plus the interval in days. For example, 困难 with 14 * kDay gives ivl
    // 14 and due 19, and its factor drops from 2500 to 2350.
    const int d = 5; // today
    // Going by the table, revlogType is 0 only where a new or learning card stays in learning;
    // graduating, relearning and review answers all log 1. A review 忘记 drops the factor from 2500
    // to 2300, raises lapses from 1 to 2, and keeps the old due 3 in odue.
    const Cell cells[] = {
        { "new 忘记", fresh, "忘记", 60, { 1, 1, t + 60, 0, 0, 2002, 1, 0, 0 }, 0 },
        { "new 一般", fresh, "一般", 600, { 1, 1, t + 600, 0, 0, 1001, 1, 0, 0 }, 0 },
        { "new 简单", fresh, "简单", 4 * kDay, { 2, 2, d + 4, 4, 2500, 2002, 0, 0, 0 }, 1 },
        { "learning 忘记", learning, "忘记", 60, { 1, 1, t + 60, 0, 0, 2002, 3, 0, 0 }, 0 },
        { "learning 一般", learning, "一般", 600, { 1, 1, t + 600, 0, 0, 1001, 2, 0, 0 }, 0 },
        { "learning 简单", learning, "简单", 4 * kDay, { 2, 2, d + 4, 4, 2500, 2002, 2, 0, 0 }, 1 },
        { "relearning 忘记", relearning, "忘记", 60, { 1, 2, t + 60, 1, 2300, 2002, 10, 1, 3 }, 1 },
        { "relearning 一般", relearning, "一般", kDay, { 2, 2, d + 1, 1, 2500, 2002, 9, 1, 0 }, 1 },
        { "relearning 简单", relearning, "简单", 4 * kDay, { 2, 2, d + 4, 4, 2500, 2002, 9, 1, 0 }, 1 },
        { "review 忘记", review, "忘记", 600, { 1, 2, t + 600, 1, 2300, 2002, 8, 2, 3 }, 1 },
        { "review 困难", review, "困难", 14 * kDay, { 2, 2, d + 14, 14, 2350, 2002, 8, 1, 0 }, 1 },
        { "review 一般", review, "一般", 30 * kDay, { 2, 2, d + 30, 30, 2500, 2002, 8, 1, 0 }, 1 },
        { "review 简单", review, "简单", 42 * kDay, { 2, 2, d + 42, 42, 2500, 2002, 8, 1, 0 }, 1 },
    };
    const auto columns = [](const State& s) {
        return QVariantMap { { "queue", s.queue }, { "type", s.type }, { "due", s.due }, { "ivl", s.ivl },
            { "factor", s.factor }, { "left", s.left }, { "reps", s.reps }, { "lapses", s.lapses },
            { "odue", s.odue } };
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.name);
        const qint64 id = addCard(a, 0);
        setColumns(id, columns(c.before));
        // flags, data and usn are columns the answer does not own. They are copied into expected
        // before answering, so they must come through unchanged, with usn still -1 on the card.
        setColumns(id, { { "flags", 3 }, { "data", "{\"sort_id\":4}" }, { "usn", -1 } });
        QVariantMap expected = card(id);
        DecksModel model = loadModel(a);
        Scheduler scheduler(model, group(a), AppCore::instance().db(), AppCore::instance().sp());
        QVariantMap current = card(id);
        // 99 * kDay as the last button's seconds, which every log row then carries as lastIvl.
        ASSERT_TRUE(scheduler.onAnswerSelected(current, c.seconds, c.label, 99 * kDay).ok());

        // The after-state overwrites only its nine columns of the row read before the answer.
        for (auto [column, value] : columns(c.after).asKeyValueRange())
            expected[column] = value;
        expected["mod"] = nowSecond();
        EXPECT_EQ(card(id), expected);
        const QVariantMap log = revlog().last();
        EXPECT_EQ(log,
            QVariantMap({ { "id", log["id"] }, { "cid", id }, { "usn", 0 },
                { "ease", AnswerButton::easeForLabel(c.label) }, { "ivl", c.after.ivl },
                { "lastIvl", 99 * kDay }, { "factor", c.after.factor }, { "time", 0 },
                { "type", c.revlogType } }));
        // Cards are removed so the next cell's model holds only its own card.
        db().deleteRows("cards");
    }
}

TEST_F(SchedulerTest, CountersOfTheStudiedTreeOnly)
{
    // A review card in A::B, due on day 5 with a 10-day interval, so it appears in A's review
    // list.
    const qint64 inSub = addCard(ab, 2, 2, 5, 10);
    // A counter from day 3 is replaced, not added to: the answer below leaves [5, 1], not [3, 10].
    setDeckMember(a, "revToday", OJson::array({ 3, 9 })); // an earlier day
    setDeckMember(ab, "revToday", nullptr); // a record without the counter
    DecksModel model = loadModel(a);
    Scheduler scheduler(model, group(a), AppCore::instance().db(), AppCore::instance().sp());
    // This copy of the cached row, taken before any answer, is used below to make the cache stale.
    const QVariantMap stale = *CollectionChanges::cachedRow();

    QVariantMap current = model.todayRevCardList[0];
    ASSERT_EQ(current["id"].toLongLong(), inSub);
    ASSERT_TRUE(answer(scheduler, current, "一般").ok());
    EXPECT_EQ(counter(a, "revToday"), OJson::array({ 5, 1 }));
    EXPECT_EQ(counter(ab, "revToday"), OJson::array({ 5, 1 }));
    EXPECT_EQ(counter(aPlusB, "revToday"), OJson::array({ 5, 0 }));

    // A second answer right after, even from a stale cached row, loses no count.
    const qint64 other = addCard(a, 2, 2, 4, 3);
    model.todayRevCardList.append(card(other));
    // Rolls the cache back to the state before both answers. Had the update been built from it,
    // A's count would have dropped back to 1 instead of reaching 2.
    CollectionChanges::keep(stale);
    current = model.todayRevCardList.last();
    ASSERT_TRUE(answer(scheduler, current, "简单").ok());
    EXPECT_EQ(counter(a, "revToday"), OJson::array({ 5, 2 }));
    EXPECT_EQ(counter(ab, "revToday"), OJson::array({ 5, 2 }));
    EXPECT_EQ(CollectionChanges::cachedRow(), colRow());

    // Studying the sub-deck counts it alone.
    DecksModel sub = loadModel(ab);
    Scheduler subScheduler(sub, group(ab), AppCore::instance().db(), AppCore::instance().sp());
    // Called on the sub-deck's scheduler, it raises A::B from 2 to 3 and leaves A at 2.
    ASSERT_TRUE(subScheduler.reduceRevCount().ok());
    EXPECT_EQ(counter(a, "revToday"), OJson::array({ 5, 2 }));
    EXPECT_EQ(counter(ab, "revToday"), OJson::array({ 5, 3 }));
    ASSERT_TRUE(subScheduler.reduceNewCount().ok());
    EXPECT_EQ(counter(ab, "newToday"), OJson::array({ 5, 1 }));
}

TEST_F(SchedulerTest, EveryCardIsScheduledWithTheStudiedDecksGroup)
{
    setGroupMember(ab, "new", "delays", OJson::array({ 5 })); // alone it would graduate at once
    const qint64 id = addCard(ab, 0);
    DecksModel model = loadModel(a);
    Scheduler scheduler(model, group(a), AppCore::instance().db(), AppCore::instance().sp());
    QVariantMap current = model.todayNwCardList[0];
    // The sub-deck card follows A's group: a 600-second step with left 1001, as in
    // NewCardThroughLearning.
    ASSERT_TRUE(answer(scheduler, current, "一般").ok());
    EXPECT_EQ(card(id)["queue"], 1);
    EXPECT_EQ(card(id)["left"], 1001);
    EXPECT_EQ(card(id)["due"], nowSecond() + 600);
}

TEST_F(SchedulerTest, LeechIsSuspendedWhenLeechActionIsOne)
{
    for (int action : { 0, 1 }) {
        SCOPED_TRACE(action);
        // Two lapses already stored with a threshold of 2, so this 忘记 (the third lapse) makes the
        // card a leech.
        setGroupMember(a, "lapse", "leechAction", action);
        setGroupMember(a, "lapse", "leechFails", 2);
        const qint64 id = addCard(a, 2, 2, 4, 20);
        setColumns(id, { { "lapses", 2 } });
        DecksModel model = loadModel(a);
        Scheduler scheduler(model, group(a), AppCore::instance().db(), AppCore::instance().sp());
        QVariantMap current = model.todayRevCardList[0];
        ASSERT_TRUE(answer(scheduler, current, "忘记").ok());

        const QVariantMap row = card(id);
        EXPECT_EQ(row["lapses"], 3);
        EXPECT_EQ(row["odue"], 4);
        // With action 1 the card is suspended (queue -1) and keeps due 4. With action 0 it enters
        // relearning for 600 s, and in both cases the old due goes to odue.
        EXPECT_EQ(row["queue"], action == 1 ? -1 : 1);
        EXPECT_EQ(row["due"], action == 1 ? 4 : nowSecond() + 600);
        // Log type 2 is written only for the suspended leech; relearning logs 1.
        EXPECT_EQ(revlog().last()["type"], action == 1 ? 2 : 1);
        EXPECT_EQ(ids(model.todayLearningList), action == 1 ? QList<qint64>() : QList<qint64>({ id }));
        EXPECT_TRUE(model.todayRevCardList.isEmpty());
        db().deleteRows("cards");
    }
    // Rows are deleted between runs but counters are not, so the two answers add up to 2.
    EXPECT_EQ(counter(a, "revToday"), OJson::array({ 5, 2 }));
}

TEST_F(SchedulerTest, RelearningEndsWithOdueCleared)
{
    const qint64 id = addCard(a, 2, 2, 2, 10); // three days late
    DecksModel model = loadModel(a);
    Scheduler scheduler(model, group(a), AppCore::instance().db(), AppCore::instance().sp());
    QVariantMap current = model.todayRevCardList[0];
    ASSERT_TRUE(answer(scheduler, current, "忘记").ok());
    // During relearning odue holds the review due of day 2.
    EXPECT_EQ(card(id)["odue"], 2);
    EXPECT_EQ(card(id)["left"], 2002);

    ASSERT_TRUE(answer(scheduler, current, "一般").ok()); // steps remain: graduates with a new factor
    const QVariantMap row = card(id);
    EXPECT_EQ(row["queue"], 2);
    EXPECT_EQ(row["odue"], 0);
    EXPECT_EQ(row["factor"], 2500);
    // With odue cleared, the preview no longer counts the graduated card as late.
    EXPECT_EQ(
        IntervalPreview(CardSchedule::fromRow(row), DeckOptions::fromMap(group(a)), today()).daysLate(), 0);
}

TEST_F(SchedulerTest, MasteryLogKeepsOneEntryPerDayWithTheLatestCounts)
{
    // An entry for an earlier day, which must survive unchanged.
    AppCore::instance().sp().setString("studyGraspLog", R"({"2024-05-14":{"totalCount":1,"graspCount":0}})");
    addCard(a, 2, 2, 5, 9);
    addCard(a, 2, 2, 5, 30);
    addCard(aPlusB, 2, 2, 5, 40);
    addCard(a, 0);
    DecksModel model = loadModel(a);
    Scheduler scheduler(model, group(a), AppCore::instance().db(), AppCore::instance().sp());

    for (int i = 0; i < 2; ++i) {
        // Index 0 each time, since the answered card leaves the review list.
        QVariantMap current = model.todayRevCardList[0];
        ASSERT_TRUE(answer(scheduler, current, "一般").ok());
    }
    // Counted from the database, so the check holds whatever intervals the answers gave.
    const qint64 grasp = db().count("cards", "type = 2 and ivl >= 10");
    EXPECT_EQ(grasp, 3); // the 9-day card crossed ten days
    // totalCount 4 counts every card in the collection, including AB's card and the new one. The
    // second answer replaced today's entry rather than adding another.
    EXPECT_EQ(AppCore::instance().sp().getString("studyGraspLog"),
        QStringLiteral(
            R"({"2024-05-14":{"totalCount":1,"graspCount":0},"2024-05-15":{"totalCount":4,"graspCount":%1}})")
            .arg(grasp));
}

TEST_F(SchedulerTest, AFailingReviewLogInsertLeavesEverythingAsItWas)
{
    const qint64 id = addCard(a, 0);
    DecksModel model = loadModel(a);
    Scheduler scheduler(model, group(a), AppCore::instance().db(), AppCore::instance().sp());
    // Any review-log insert now aborts, as a failing disk write would.
    db().execute("CREATE TRIGGER no_log BEFORE INSERT ON revlog BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const QVariantMap before = card(id);
    const QVariantMap colBefore = colRow();

    QVariantMap current = model.todayNwCardList[0];
    const QVariantMap entry = current;
    // Collects log output, so the test can tell what was only logged from what was returned.
    testsupport::LogCapture log;
    const ResultOf<QVariantMap> r = answer(scheduler, current, "忘记");
    EXPECT_FALSE(r.ok());
    // The failure comes back as a Storage error carrying the save-failed message for the screen to
    // show.
    EXPECT_EQ(r.message, changeLangeString("答案保存失败，请重试"));
    EXPECT_EQ(r.kind, ErrorKind::Storage);
    EXPECT_EQ(r.shownMessage(), changeLangeString("答案保存失败，请重试")); // the screen toasts it
    EXPECT_FALSE(log.contains("errrorText:")); // the core itself toasts nothing
    EXPECT_TRUE(log.contains("disk full"));
    // The card row, collection row, log, caller's row and model lists all stay as they were, and
    // no undo is recorded.
    EXPECT_EQ(card(id), before);
    EXPECT_EQ(colRow(), colBefore);
    EXPECT_TRUE(revlog().isEmpty());
    EXPECT_EQ(current, entry);
    EXPECT_EQ(model.todayNwCardList, QList<QVariantMap>({ entry }));
    EXPECT_TRUE(model.todayLearningList.isEmpty());
    EXPECT_FALSE(scheduler.canUndo());

    // The counters fail the same way: nothing of the answer is stored.
    db().execute("DROP TRIGGER no_log");
    // Now the counter write on the col row aborts. The card row is still unchanged, so the card,
    // log and counters are written together or not at all.
    db().execute("CREATE TRIGGER no_col BEFORE UPDATE ON col BEGIN SELECT RAISE(ABORT, 'locked'); END");
    EXPECT_FALSE(answer(scheduler, current, "忘记").ok());
    EXPECT_EQ(card(id), before);
    EXPECT_TRUE(revlog().isEmpty());

    db().execute("DROP TRIGGER no_col");
    // Once the triggers are gone the same answer succeeds, so the failures left nothing behind
    // that blocks a retry.
    ASSERT_TRUE(answer(scheduler, current, "忘记").ok());
    EXPECT_EQ(revlog().size(), 1);
    EXPECT_EQ(ids(model.todayLearningList), QList<qint64>({ id }));
}

TEST_F(SchedulerTest, ReviewLogIdsDifferWithinOneMillisecond)
{
    addCard(a, 0);
    addCard(a, 0);
    DecksModel model = loadModel(a);
    Scheduler scheduler(model, group(a), AppCore::instance().db(), AppCore::instance().sp());
    for (int i = 0; i < 2; ++i) {
        QVariantMap current = model.todayNwCardList[0];
        ASSERT_TRUE(answer(scheduler, current, "一般").ok());
    }
    const QList<QVariantMap> log = revlog();
    ASSERT_EQ(log.size(), 2);
    // The test clock does not advance between the two answers. The first id is exactly now(), and
    // the second is moved above it so the ids stay distinct.
    EXPECT_EQ(log[0]["id"].toLongLong(), now());
    EXPECT_GT(log[1]["id"].toLongLong(), log[0]["id"].toLongLong());
}

TEST_F(SchedulerTest, UndoTakesBackTheWholeAnswer)
{
    const qint64 first = addCard(a, 0);
    const qint64 second = addCard(ab, 0);
    DecksModel model = loadModel(a);
    Scheduler scheduler(model, group(a), AppCore::instance().db(), AppCore::instance().sp());
    const QVariantMap before = card(first);
    const QVariantMap colBefore = colRow();
    const QList<QVariantMap> listBefore = model.todayNwCardList;

    QVariantMap current = model.todayNwCardList[0];
    testsupport::LogCapture log;
    // Undo with no answer yet gives NotFound and the nothing-to-do message.
    const ResultOf<QVariantMap> nothing = scheduler.undoLastAnswer(current);
    EXPECT_EQ(nothing.shownMessage(), changeLangeString("没有可执行的操作"));
    EXPECT_EQ(nothing.kind, ErrorKind::NotFound);

    setNow(now() + 3000);
    ASSERT_TRUE(answer(scheduler, current, "忘记").ok());
    ASSERT_EQ(revlog().size(), 1);
    ASSERT_TRUE(scheduler.canUndo());

    // A flag set after the answer is not the answer's, and stays.
    setColumns(first, { { "flags", 2 } });
    const ResultOf<QVariantMap> undone = scheduler.undoLastAnswer(current);
    ASSERT_TRUE(undone.ok()) << undone.message.toStdString();
    QVariantMap expected = before;
    expected["flags"] = 2;
    EXPECT_EQ(card(first), expected);
    EXPECT_EQ(current, expected);
    EXPECT_TRUE(revlog().isEmpty());
    // Both counters raised by the answer return to 0.
    EXPECT_EQ(counter(a, "newToday"), OJson::array({ 5, 0 }));
    EXPECT_EQ(counter(ab, "newToday"), OJson::array({ 5, 0 }));
    // Compared as parsed JSON so key order does not matter; undo leaves the options groups
    // untouched.
    EXPECT_EQ(*OrderedJson::parse(colRow()["dconf"].toString()),
        *OrderedJson::parse(colBefore["dconf"].toString()));
    EXPECT_EQ(CollectionChanges::cachedRow(), colRow());
    // The card returns to the new list at its old place, holding the restored row.
    EXPECT_EQ(ids(model.todayNwCardList), ids(listBefore));
    EXPECT_EQ(model.todayNwCardList[0], expected);
    EXPECT_TRUE(model.todayLearningList.isEmpty());

    // One level.
    log.clear();
    // A second undo finds nothing and leaves the card as the first undo left it.
    EXPECT_EQ(scheduler.undoLastAnswer(current).shownMessage(), changeLangeString("没有可执行的操作"));
    EXPECT_EQ(card(first), expected);
    (void)second;
}

TEST_F(SchedulerTest, AFailedUndoChangesNothingAndCanBeRetried)
{
    const qint64 id = addCard(a, 0);
    DecksModel model = loadModel(a);
    Scheduler scheduler(model, group(a), AppCore::instance().db(), AppCore::instance().sp());
    QVariantMap current = model.todayNwCardList[0];
    ASSERT_TRUE(answer(scheduler, current, "一般").ok());
    const QVariantMap answered = card(id);
    const QVariantMap colAnswered = colRow();

    // Deleting review-log rows now aborts, so undo cannot remove the answer's entry.
    db().execute("CREATE TRIGGER keep_log BEFORE DELETE ON revlog BEGIN SELECT RAISE(ABORT, 'busy'); END");
    const ResultOf<QVariantMap> failed = scheduler.undoLastAnswer(current);
    // Undo reports failure with the undo-failed message, and the card, collection row, log,
    // caller's row and lists all stay as they were after the answer.
    EXPECT_EQ(failed.message, changeLangeString("撤销失败，请重试"));
    EXPECT_EQ(card(id), answered);
    EXPECT_EQ(colRow(), colAnswered);
    EXPECT_EQ(revlog().size(), 1);
    EXPECT_EQ(current, answered);
    EXPECT_EQ(ids(model.todayLearningList), QList<qint64>({ id }));
    EXPECT_TRUE(model.todayNwCardList.isEmpty());

    db().execute("DROP TRIGGER keep_log");
    // The same undo succeeds once the trigger is gone: the card is new again (queue 0) and back in
    // the new list.
    ASSERT_TRUE(scheduler.undoLastAnswer(current).ok());
    EXPECT_EQ(card(id)["queue"], 0);
    EXPECT_TRUE(revlog().isEmpty());
    EXPECT_EQ(ids(model.todayNwCardList), QList<qint64>({ id }));
}

TEST_F(SchedulerTest, UndoPutsALearningCardBackInItsPlace)
{
    // Two learning cards due 50 and 40 seconds ago, with l1 first.
    const qint64 l1 = addCard(a, 1, 1, nowSecond() - 50);
    const qint64 l2 = addCard(a, 1, 1, nowSecond() - 40);
    setColumns(l1, { { "left", 2002 } });
    setColumns(l2, { { "left", 2002 } });
    DecksModel model = loadModel(a);
    // Sets the list order explicitly so the test does not depend on how the model sorts learning
    // cards.
    model.todayLearningList = { card(l1), card(l2) };
    Scheduler scheduler(model, group(a), AppCore::instance().db(), AppCore::instance().sp());

    QVariantMap current = model.todayLearningList[0];
    ASSERT_TRUE(answer(scheduler, current, "一般").ok());
    // After 一般, l1 is due later and moves behind l2.
    EXPECT_EQ(ids(model.todayLearningList), QList<qint64>({ l2, l1 }));
    ASSERT_TRUE(scheduler.undoLastAnswer(current).ok());
    // Undo puts l1 back at index 0, with the left value it had before the answer.
    EXPECT_EQ(ids(model.todayLearningList), QList<qint64>({ l1, l2 }));
    EXPECT_EQ(model.todayLearningList[0]["left"], 2002);
    EXPECT_EQ(card(l1)["left"], 2002);
}

TEST_F(SchedulerTest, UndoOfACardDeletedSinceHasNothingToDo)
{
    const qint64 id = addCard(a, 0);
    DecksModel model = loadModel(a);
    Scheduler scheduler(model, group(a), AppCore::instance().db(), AppCore::instance().sp());
    QVariantMap current = model.todayNwCardList[0];
    ASSERT_TRUE(answer(scheduler, current, "简单").ok());
    // The card is deleted behind the scheduler's back.
    db().deleteRows("cards", "id = ?", { id });
    // Undo then has nothing to restore: it returns the nothing-to-do message, drops the undo
    // record and leaves the log row in place.
    EXPECT_EQ(scheduler.undoLastAnswer(current).message, changeLangeString("没有可执行的操作"));
    EXPECT_FALSE(scheduler.canUndo());
    EXPECT_EQ(revlog().size(), 1);
}

// A card rescheduled by another connection (a sync) while the screen held it: neither an answer
// nor the undo of an earlier one writes over what that connection stored.
class SchedulerElsewhereTest : public SchedulerTest {
protected:
    // Writes what another device did to the card, as the sync's own connection does.
    QVariantMap changedElsewhere(qint64 id, QVariantMap columns)
    {
        // A second connection on the same file, separate from the program's.
        std::unique_ptr<DbService> other = DbService::open(db().path()).data;
        EXPECT_TRUE(other);
        if (!other)
            return {};
        // mod is set one second past the test clock, as that connection's write stamps it.
        columns["mod"] = nowSecond() + 1;
        other->update("cards", columns, "id = ?", { id });
        // Returns the row as the other connection reads it back, or an empty map if the open
        // failed.
        return other->queryOne("cards", "id = ?", { id }).value_or(QVariantMap());
    }
    QVariantMap reviewedElsewhere(qint64 id)
    {
        // Due 30 days ahead, so the card is not studied today.
        return changedElsewhere(id,
            { { "type", 2 }, { "queue", 2 }, { "ivl", 30 }, { "reps", 7 }, { "due", today() + 30 },
                { "factor", 2650 }, { "left", 0 } });
    }
};

// The answer given to the state the screen showed is refused; the card stays in today's lists,
// in the list of its stored state, only while that state is studied today. A card that is not
// (suspended, or reviewed until a later day) is never answered again nor counted twice today.
TEST_F(SchedulerElsewhereTest, AnAnswerLeavesTheStoredCardAndKeepsItOnlyWhileItIsStudiedToday)
{
    using List = AnswerOutcome::List;
    struct Case {
        const char* name;
        QVariantMap columns;
        List listedIn; // None: left today's lists
    };
    // Each case gives the state written elsewhere and the list, if any, that state belongs in
    // today.
    const Case cases[] = {
        { "reviewed until a later day",
            { { "type", 2 }, { "queue", 2 }, { "ivl", 30 }, { "reps", 7 }, { "due", today() + 30 },
                { "factor", 2650 }, { "left", 0 } },
            List::None },
        { "suspended", { { "queue", -1 } }, List::None },
        { "buried", { { "queue", -2 } }, List::None },
        { "learning until tomorrow",
            { { "type", 1 }, { "queue", 1 }, { "reps", 1 }, { "due", nowSecond() + kDay }, { "left", 1001 } },
            List::None },
        { "reviewed, due again today",
            { { "type", 2 }, { "queue", 2 }, { "ivl", 30 }, { "reps", 7 }, { "due", today() },
                { "factor", 2650 }, { "left", 0 } },
            List::Review },
        { "relearning in ten minutes",
            { { "type", 2 }, { "queue", 1 }, { "ivl", 3 }, { "reps", 7 }, { "lapses", 1 },
                { "due", nowSecond() + 600 }, { "factor", 2300 }, { "left", 1001 } },
            List::Learning },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().deleteRows("cards");
        db().deleteRows("revlog");
        const qint64 id = addCard(a, 0);
        const qint64 other = addCard(a, 0);
        DecksModel model = loadModel(a);
        Scheduler scheduler(model, group(a), AppCore::instance().db(), AppCore::instance().sp());
        // Set false so the check below shows that a refused answer does not set it.
        AppCore::instance().sp().setBool("syncStates", false);
        const QVariantMap colBefore = colRow();
        QVariantMap current = model.todayNwCardList[0];
        ASSERT_EQ(current["id"], id);
        // Written after the model was loaded and the card taken as current, so the screen holds a
        // row that is now out of date.
        const QVariantMap stored = changedElsewhere(id, c.columns);

        // The answer is built on the outdated row. It is refused as Invalid, and the message
        // depends on whether the card is shown again or skipped.
        const ResultOf<QVariantMap> refused = scheduler.onAnswerSelected(current, 600, "一般", 4 * kDay);
        EXPECT_FALSE(refused.ok());
        EXPECT_EQ(refused.kind, ErrorKind::Invalid);
        EXPECT_EQ(refused.shownMessage(),
            changeLangeString(c.listedIn == List::None ? "卡片已在别处更改，已跳过" : "卡片已在别处更改，已重新显示"));
        EXPECT_EQ(card(id), stored);
        EXPECT_TRUE(revlog().isEmpty());
        EXPECT_EQ(colRow()["decks"], colBefore["decks"]);
        EXPECT_EQ(AppCore::instance().sp().getBool("syncStates"), false);
        EXPECT_FALSE(scheduler.canUndo());
        // The caller's row and the returned data both become the stored row.
        EXPECT_EQ(current, stored);
        EXPECT_EQ(refused.data, stored);
        // Listed once at most, in the list of its stored state; the other card as it was.
        EXPECT_EQ(ids(model.todayNwCardList), QList<qint64>({ other }));
        const QList<QVariantMap> learning = c.listedIn == List::Learning ? QList { stored } : QList<QVariantMap>();
        const QList<QVariantMap> review = c.listedIn == List::Review ? QList { stored } : QList<QVariantMap>();
        EXPECT_EQ(model.todayLearningList, learning);
        EXPECT_EQ(model.todayRevCardList, review);
        if (c.listedIn == List::None)
            continue;

        // Rated again, the answer starts from the stored state, and the card leaves the list.
        setNow(now() + 1000);
        const ResultOf<QVariantMap> answered = answer(scheduler, current, "一般");
        ASSERT_TRUE(answered.ok()) << answered.message.toStdString();
        const QVariantMap row = card(id);
        // reps 7 is the stored value, not the new card's, showing that the answer started from
        // what the other connection wrote.
        EXPECT_EQ(row["reps"], 7);
        EXPECT_EQ(revlog().size(), 1);
        EXPECT_TRUE(model.todayRevCardList.isEmpty());
        EXPECT_EQ(ids(model.todayNwCardList), QList<qint64>({ other }));
        if (c.listedIn == List::Review) {
            // Growing past the stored 30 days while keeping factor 2650 shows the review math used
            // the stored row.
            EXPECT_GT(row["ivl"].toInt(), 30);
            EXPECT_EQ(row["factor"], 2650);
            EXPECT_EQ(counter(a, "revToday"), OJson::array({ 5, 1 }));
        }
        setNow(now() - 1000);
    }
}

// The scheduler itself never rates a card that is not studied, whatever the screen holds.
TEST_F(SchedulerElsewhereTest, ASuspendedCardIsNeverAnswered)
{
    const qint64 id = addCard(a, 0);
    DecksModel model = loadModel(a);
    Scheduler scheduler(model, group(a), AppCore::instance().db(), AppCore::instance().sp());
    // Suspended after the model was loaded. The current row equals the stored one, so the refusal
    // comes from its state, not from a mismatch.
    setColumns(id, { { "queue", -1 } });
    const QVariantMap suspended = card(id);
    QVariantMap current = suspended;
    const ResultOf<QVariantMap> refused = scheduler.onAnswerSelected(current, 600, "一般", 4 * kDay);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(card(id), suspended);
    EXPECT_TRUE(revlog().isEmpty());
    EXPECT_EQ(counter(a, "newToday"), OJson::array({ 5, 0 }));
    // The refused card is also taken out of the new list.
    EXPECT_TRUE(model.todayNwCardList.isEmpty());
}

TEST_F(SchedulerElsewhereTest, AnUndoLeavesACardRescheduledSinceTheAnswer)
{
    const qint64 id = addCard(a, 0);
    DecksModel model = loadModel(a);
    Scheduler scheduler(model, group(a), AppCore::instance().db(), AppCore::instance().sp());
    QVariantMap current = model.todayNwCardList[0];
    ASSERT_TRUE(answer(scheduler, current, "忘记").ok());
    ASSERT_TRUE(scheduler.canUndo());
    // Both the clock move and the write elsewhere happen after the answer, so the stored row
    // differs from the one the undo would replace.
    setNow(now() + 5000);
    const QVariantMap stored = reviewedElsewhere(id);
    const QVariantMap answeredCard = current;

    const ResultOf<QVariantMap> refused = scheduler.undoLastAnswer(current);
    EXPECT_FALSE(refused.ok());
    // Undo is refused with the changed-elsewhere message. The stored review state, the log row,
    // the caller's row and the learning list all stay, and the undo record is dropped.
    EXPECT_EQ(refused.shownMessage(), changeLangeString("卡片已在别处更改，无法撤销"));
    EXPECT_EQ(card(id), stored);
    EXPECT_EQ(revlog().size(), 1);
    EXPECT_EQ(current, answeredCard);
    EXPECT_FALSE(scheduler.canUndo());
    EXPECT_EQ(ids(model.todayLearningList), QList<qint64>({ id }));
}

TEST(NextCardPickerTest, PicksByTheStudyScreensRules)
{
    using List = AnswerOutcome::List;
    // Rows carry only id and due, the two fields the picker reads in these cases.
    const auto row = [](qint64 id, qint64 due) { return QVariantMap { { "id", id }, { "due", due } }; };
    // Learning due values are compared against this time.
    const qint64 now = 1000;
    struct Case {
        const char* name;
        QList<QVariantMap> fresh, review, learning;
        int newSpread;
        int draw;
        std::optional<std::pair<List, int>> expected;
    };
    // In these cases a learning card is taken only when due before 1000: rows due 999 and 10
    // qualify, and the last of them (index 2) wins, while a row due exactly 1000 does not.
    // Otherwise, newSpread 2 puts new first, 1 puts review first, and 0 mixes by draw parity, with
    // even giving new. With nothing else left, a learning card not yet due is still picked at
    // index 0.
    const Case cases[] = {
        { "all empty", {}, {}, {}, 0, 0, std::nullopt },
        { "last due learning card wins", { row(1, 0) }, { row(2, 0) },
            { row(3, 999), row(4, 1000), row(5, 10) }, 2, 0, std::pair { List::Learning, 2 } },
        { "new first", { row(1, 0) }, { row(2, 0) }, { row(3, 1000) }, 2, 1, std::pair { List::New, 0 } },
        { "review first", { row(1, 0) }, { row(2, 0) }, {}, 1, 0, std::pair { List::Review, 0 } },
        { "mixed, even draw", { row(1, 0) }, { row(2, 0) }, {}, 0, 42, std::pair { List::New, 0 } },
        { "mixed, odd draw", { row(1, 0) }, { row(2, 0) }, {}, 0, 43, std::pair { List::Review, 0 } },
        { "only reviews", {}, { row(2, 0) }, { row(3, 5000) }, 2, 0, std::pair { List::Review, 0 } },
        { "learning not yet due", {}, {}, { row(3, 5000), row(4, 6000) }, 0, 0,
            std::pair { List::Learning, 0 } },
    };
    for (const Case& c : cases) {
        DecksModel model;
        model.todayNwCardList = c.fresh;
        model.todayRevCardList = c.review;
        model.todayLearningList = c.learning;
        // The draw is fixed per case so the mixed choice is deterministic; the picker must ask for
        // a number below 100.
        const auto pick = NextCardPicker::pick(model, c.newSpread, now, [&](int bound) {
            EXPECT_EQ(bound, 100);
            return c.draw;
        });
        // Only the all-empty case picks nothing.
        ASSERT_EQ(pick.has_value(), c.expected.has_value()) << c.name;
        if (pick) {
            EXPECT_EQ(pick->list, c.expected->first) << c.name;
            EXPECT_EQ(pick->index, c.expected->second) << c.name;
        }
    }
}

} // namespace scheduler_test

/*
 * Checks SchedulingRules::answer. It takes a card's schedule, a button label, the previewed
 * seconds, the deck options and the current moment and day. It returns the updated card plus the
 * list the card leaves, whether it joins learning, the counter it counts toward, the ease and the
 * revlog type. Options come from one JSON group that a per-case lambda may edit first. Every
 * answer runs at the frozen kNow and kToday, so expected rows are exact numbers. Table cases go
 * through expectCell, which compares every outcome field; the lapse test calls answer directly and
 * checks only interval and factor.
 */
#include "service/study/SchedulingRules.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace scheduling_rules_test {

namespace {

// Expected due values for minute-scale steps are written relative to this instant, e.g. a
// 600-second step gives due kNow + 600.
constexpr qint64 kNow = 1700000000; // frozen epoch seconds of the answer
// Review due values count days, so kReview's due of 498 is two days overdue and a card graduating
// with a one-day interval lands on 501.
constexpr int kToday = 500;
// Previews are passed as multiples of this, and the expected interval is the preview in whole
// days: 25 * kDay gives ivl 25 and due kToday + 25.
constexpr qint64 kDay = 86400;

using List = AnswerOutcome::List;
using Counter = AnswerOutcome::Counter;

// Parsed afresh on each call, so an edit made by one case never reaches the next; the state table
// depends on its delays [1, 10] and ints [1, 4, 7].
QVariantMap defaultGroup()
{
    return QJsonDocument::fromJson(R"({"name":"Default",
        "lapse":{"minInt":1,"delays":[10],"mult":0,"leechAction":0,"leechFails":8},
        "rev":{"perDay":200,"ivlFct":1,"fuzz":0.05,"minSpace":1,"maxIvl":36500,"hardFactor":1.2,"bury":false,"ease4":1.3},
        "new":{"delays":[1,10],"initialFactor":2500,"perDay":20,"ints":[1,4,7],"order":1,"separate":true,"bury":false}})")
        .object()
        .toVariantMap();
}

// A default-constructed std::function is empty, so calling with no argument returns the untouched
// default group.
DeckOptions options(const std::function<void(QVariantMap&)>& change = {})
{
    QVariantMap group = defaultGroup();
    if (change)
        change(group);
    return DeckOptions::fromMap(group);
}

// QVariantMap holds the nested section by value, so it is copied out, edited and written back;
// editing only the copy would leave the group unchanged. A missing section becomes a map holding
// just this key.
void setMember(QVariantMap& group, const QString& section, const QString& key, const QVariant& value)
{
    QVariantMap inner = group.value(section).toMap();
    inner.insert(key, value);
    group.insert(section, inner);
}

// queue, type, due, ivl, factor, left, reps, lapses, odue (mod is the answer's moment)
CardSchedule row(int queue, int type, qint64 due, int ivl, int factor, int left, int reps, int lapses,
    qint64 odue, qint64 mod = kNow)
{
    CardSchedule c;
    c.id = 42;
    c.queue = queue;
    c.type = type;
    c.due = due;
    c.ivl = ivl;
    c.factor = factor;
    c.left = left;
    c.reps = reps;
    c.lapses = lapses;
    c.odue = odue;
    // mod defaults to kNow because each expected row should carry the answer's moment, while the
    // input fixtures pass 1, so an answer that never stamps mod shows up as a mismatch.
    c.mod = mod;
    return c;
}

// Spells out every field so that a failed comparison of two CardSchedule values shows which field
// differs.
std::string describe(const CardSchedule& c)
{
    return QString("queue %1 type %2 due %3 ivl %4 factor %5 left %6 reps %7 lapses %8 odue %9 mod %10")
        .arg(c.queue)
        .arg(c.type)
        .arg(c.due)
        .arg(c.ivl)
        .arg(c.factor)
        .arg(c.left)
        .arg(c.reps)
        .arg(c.lapses)
        .arg(c.odue)
        .arg(c.mod)
        .toStdString();
}

// All starting rows carry mod 1. Learning and relearning rows fell due 30 seconds before kNow, and
// the relearning rows hold odue 480, which 忘记 keeps and the graduating answers clear to 0.
const CardSchedule kNew = row(0, 0, 7, 0, 0, 0, 0, 0, 0, 1);
const CardSchedule kLearning = row(1, 1, kNow - 30, 0, 0, 2002, 2, 0, 0, 1);
const CardSchedule kLearningLast = row(1, 1, kNow - 30, 0, 0, 1001, 3, 0, 0, 1);
const CardSchedule kRelearning = row(1, 2, kNow - 30, 1, 2300, 2002, 9, 1, 480, 1);
const CardSchedule kRelearningLast = row(1, 2, kNow - 30, 1, 2300, 1001, 10, 1, 480, 1);
// Review shape used by most review, lapse and leech cases: ivl 10, factor 2500, due day 498, eight
// reps and one earlier lapse.
const CardSchedule kReview = row(2, 2, 498, 10, 2500, 0, 8, 1, 0, 1);

// One expected transition: the input card, label and previewed seconds, then every AnswerOutcome
// field, with an optional edit applied to the default options before answering.
struct Cell {
    const char* name;
    CardSchedule before;
    const char* label;
    qint64 seconds;
    CardSchedule after;
    List removeFrom;
    bool appendToLearning;
    Counter counter;
    int ease;
    int revlogType;
    std::function<void(QVariantMap&)> group = {};
};

// Cells run in a loop, so the trace attaches each cell's name to any failure inside it.
void expectCell(const Cell& c)
{
    SCOPED_TRACE(c.name);
    const AnswerOutcome out = SchedulingRules::answer(
        c.before, QString::fromUtf8(c.label), c.seconds, options(c.group), kNow, kToday);
    EXPECT_EQ(out.card, c.after) << "got      " << describe(out.card) << "\nexpected " << describe(c.after);
    EXPECT_EQ(out.removeFrom, c.removeFrom);
    EXPECT_EQ(out.appendToLearning, c.appendToLearning);
    EXPECT_EQ(out.counter, c.counter);
    EXPECT_EQ(out.ease, c.ease);
    EXPECT_EQ(out.revlogType, c.revlogType);
}

} // namespace

// Every offered cell of the state table, with the default options group (delays [1, 10],
// ints [1, 4, 7]) and the seconds the answer bar previews for that button.
TEST(SchedulingRulesTest, StateTable)
{
    // Worked numbers: review 困难 lowers factor 2500 by 150 to 2350 and turns the 12-day preview
    // into ivl 12. Review 忘记 lowers factor by 200 to 2300, counts a second lapse and keeps the old
    // due 498 in odue. The unknown label leaves every field but mod as it was and reports
    // List::None.
    const Cell cells[] = {
        { "new 忘记", kNew, "忘记", 60, row(1, 1, kNow + 60, 0, 0, 2002, 1, 0, 0), List::New, true,
            Counter::New, 1, 0 },
        { "new 一般", kNew, "一般", 600, row(1, 1, kNow + 600, 0, 0, 1001, 1, 0, 0), List::New, true,
            Counter::New, 3, 0 },
        { "new 一般, one delay: graduates", kNew, "一般", kDay, row(2, 2, kToday + 1, 1, 2500, 1001, 1, 0, 0),
            List::New, false, Counter::New, 3, 1,
            [](QVariantMap& g) { setMember(g, "new", "delays", QVariantList { 1 }); } },
        { "new 一般, no delays: left stays", kNew, "一般", kDay, row(1, 1, kNow + kDay, 0, 0, 0, 1, 0, 0),
            List::New, true, Counter::New, 3, 0,
            [](QVariantMap& g) { setMember(g, "new", "delays", QVariantList {}); } },
        { "new 简单", kNew, "简单", 4 * kDay, row(2, 2, kToday + 4, 4, 2500, 2002, 0, 0, 0), List::New, false,
            Counter::New, 4, 1 },

        { "learning 忘记", kLearning, "忘记", 60, row(1, 1, kNow + 60, 0, 0, 2002, 3, 0, 0), List::Learning,
            true, Counter::None, 1, 0 },
        { "learning 一般, one step further", kLearning, "一般", 600,
            row(1, 1, kNow + 600, 0, 0, 1001, 2, 0, 0), List::Learning, true, Counter::None, 3, 0 },
        { "learning 一般, step of a day keeps due", kLearning, "一般", kDay,
            row(1, 1, kNow - 30, 0, 0, 1001, 2, 0, 0), List::Learning, true, Counter::None, 3, 0,
            [](QVariantMap& g) {
                // The second step is 1440 minutes, a full day; the expected row keeps due at kNow
                // - 30 instead of moving it by the one-day preview.
                setMember(g, "new", "delays", QVariantList { 1, 1440 });
            } },
        { "learning 一般, last step graduates", kLearningLast, "一般", kDay,
            row(2, 2, kToday + 1, 1, 2500, 2002, 3, 0, 0), List::Learning, false, Counter::None, 3, 1 },
        { "learning 简单", kLearning, "简单", 4 * kDay, row(2, 2, kToday + 4, 4, 2500, 2002, 2, 0, 0),
            List::Learning, false, Counter::None, 4, 1 },

        { "relearning 忘记", kRelearning, "忘记", 60, row(1, 2, kNow + 60, 1, 2300, 2002, 10, 1, 480),
            List::Learning, true, Counter::None, 1, 1 },
        { "relearning 一般, more steps: new factor, odue cleared", kRelearning, "一般", kDay,
            row(2, 2, kToday + 1, 1, 2500, 2002, 9, 1, 0), List::Learning, false, Counter::None, 3, 1 },
        { "relearning 一般, last step keeps factor and left", kRelearningLast, "一般", kDay,
            row(2, 2, kToday + 1, 1, 2300, 1001, 10, 1, 0), List::Learning, false, Counter::None, 3, 1 },
        { "relearning 简单: odue cleared", kRelearning, "简单", 4 * kDay,
            row(2, 2, kToday + 4, 4, 2500, 2002, 9, 1, 0), List::Learning, false, Counter::None, 4, 1 },

        { "review 忘记", kReview, "忘记", 600, row(1, 2, kNow + 600, 1, 2300, 2002, 8, 2, 498), List::Review,
            true, Counter::Review, 1, 1 },
        { "review 困难", kReview, "困难", 12 * kDay, row(2, 2, kToday + 12, 12, 2350, 2002, 8, 1, 0),
            List::Review, false, Counter::Review, 2, 1 },
        { "review 一般", kReview, "一般", 25 * kDay, row(2, 2, kToday + 25, 25, 2500, 2002, 8, 1, 0),
            List::Review, false, Counter::Review, 3, 1 },
        { "review 简单", kReview, "简单", 32 * kDay, row(2, 2, kToday + 32, 32, 2500, 2002, 8, 1, 0),
            List::Review, false, Counter::Review, 4, 1 },

        { "unknown label changes nothing but mod", kReview, "跳过", 600, row(2, 2, 498, 10, 2500, 0, 8, 1, 0),
            List::None, false, Counter::None, 1, 1 },
    };
    for (const Cell& cell : cells)
        expectCell(cell);
}

TEST(SchedulingRulesTest, ReviewIntervalsAreAtLeastOneDayLongerAndCapped)
{
    // maxIvl 20 caps the interval but not the due day: a 25-day preview gives ivl 20 with due
    // kToday + 25. The last case has 困难 take 150 from 1350 to reach 1200, below the 1300 that
    // lapses stop at.
    const Cell cells[] = {
        // A shorter preview than ivl + 1 still gives ivl + 1; due follows the preview.
        { "一般 below ivl + 1", kReview, "一般", 5 * kDay, row(2, 2, kToday + 5, 11, 2500, 2002, 8, 1, 0),
            List::Review, false, Counter::Review, 3, 1 },
        { "简单 below ivl + 1", kReview, "简单", 11 * kDay, row(2, 2, kToday + 11, 11, 2500, 2002, 8, 1, 0),
            List::Review, false, Counter::Review, 4, 1 },
        // 困难 compares the real number of days: 11.5 days is more than 11.
        { "困难 with part days", kReview, "困难", 11 * kDay + kDay / 2,
            row(2, 2, kToday + 11, 11, 2350, 2002, 8, 1, 0), List::Review, false, Counter::Review, 2, 1 },
        { "maxIvl caps 一般", kReview, "一般", 25 * kDay, row(2, 2, kToday + 25, 20, 2500, 2002, 8, 1, 0),
            List::Review, false, Counter::Review, 3, 1,
            [](QVariantMap& g) { setMember(g, "rev", "maxIvl", 20); } },
        { "maxIvl caps 困难", kReview, "困难", 30 * kDay, row(2, 2, kToday + 30, 20, 2350, 2002, 8, 1, 0),
            List::Review, false, Counter::Review, 2, 1,
            [](QVariantMap& g) { setMember(g, "rev", "maxIvl", 20); } },
        { "困难 has no factor floor", row(2, 2, 498, 10, 1350, 0, 8, 1, 0), "困难", 12 * kDay,
            row(2, 2, kToday + 12, 12, 1200, 2002, 8, 1, 0), List::Review, false, Counter::Review, 2, 1 },
    };
    for (const Cell& cell : cells)
        expectCell(cell);
}

// Factor drops by 200 on a lapse but stops at 1300: 2500 gives 2300, 1400 and 1300 both give 1300,
// and 1501 gives 1301. The interval is the old one times mult, raised to minInt.
TEST(SchedulingRulesTest, LapseIntervalAndFactor)
{
    struct Case {
        double mult;
        int minInt;
        int ivl;
        int factor;
        int expectedIvl;
        int expectedFactor;
    };
    const Case cases[] = {
        { 0, 1, 10, 2500, 1, 2300 }, { 0, 1, 10, 1400, 1, 1300 }, { 0, 1, 10, 1300, 1, 1300 },
        { 0, 1, 10, 1501, 1, 1301 }, { 1.0, 1, 10, 2500, 10, 2300 }, // mult 1 keeps the interval
        { 1.0, 15, 10, 2500, 15, 2300 }, // unless minInt is larger
        { 0.5, 3, 10, 2500, 3, 2300 }, // a fraction truncates to 0: minInt
        { 2.7, 1, 10, 2500, 20, 2300 }, // truncated to 2
    };
    // Only mult and minInt change; every case answers 忘记 on the same review shape with a
    // 600-second preview.
    for (const Case& c : cases) {
        const DeckOptions opts = options([&](QVariantMap& g) {
            setMember(g, "lapse", "mult", c.mult);
            setMember(g, "lapse", "minInt", c.minInt);
        });
        const AnswerOutcome out = SchedulingRules::answer(
            row(2, 2, 498, c.ivl, c.factor, 0, 8, 1, 0), "忘记", 600, opts, kNow, kToday);
        EXPECT_EQ(out.card.ivl, c.expectedIvl) << c.mult << " " << c.minInt;
        EXPECT_EQ(out.card.factor, c.expectedFactor) << c.factor;
    }
}

// before already has 8 lapses, so 忘记 makes it 9. That passes leechFails 8 but not 9. A suspended
// card gets queue -1, keeps due 498, is not appended to learning and logs revlog type 2 instead of
// 1.
TEST(SchedulingRulesTest, LeechIsSuspendedOnlyWithLeechActionOne)
{
    const CardSchedule before = row(2, 2, 498, 10, 2500, 0, 20, 8, 0);
    struct Case {
        const char* name;
        QVariant leechAction;
        QVariant leechFails;
        CardSchedule after;
        bool appendToLearning;
        int revlogType;
    };
    const Case cases[] = {
        { "leechAction 1, ninth lapse", 1, 8, row(-1, 2, 498, 1, 2300, 2002, 20, 9, 498), false, 2 },
        { "leechAction 1, threshold not passed", 1, 9, row(1, 2, kNow + 600, 1, 2300, 2002, 20, 9, 498), true,
            1 },
        { "leechAction 0 never suspends", 0, 8, row(1, 2, kNow + 600, 1, 2300, 2002, 20, 9, 498), true, 1 },
        { "no leechFails never suspends", 1, QVariant(), row(1, 2, kNow + 600, 1, 2300, 2002, 20, 9, 498),
            true, 1 },
    };
    for (const Case& c : cases) {
        // An invalid QVariant removes leechFails from the lapse section, which tests the key being
        // absent rather than set to some value.
        const auto leechSettings = [&](QVariantMap& g) {
            QVariantMap lapse = g.value("lapse").toMap();
            lapse.insert("leechAction", c.leechAction);
            if (c.leechFails.isValid())
                lapse.insert("leechFails", c.leechFails);
            else
                lapse.remove("leechFails");
            g.insert("lapse", lapse);
        };
        expectCell({ c.name, before, "忘记", 600, c.after, List::Review, c.appendToLearning, Counter::Review,
            1, c.revlogType, leechSettings });
    }
}

// A new card learned through to review with the default group, each answer with the
// previewed seconds: 一般 (10 minutes), 一般 (1 day) graduates it.
TEST(SchedulingRulesTest, NewCardGraduatesAfterTwoGoodAnswers)
{
    // The second answer comes 700 seconds in, after the 600-second step fell due. reps stays 1
    // through it, just as the state table's learning 一般 rows keep their reps.
    const DeckOptions opts = options();
    const AnswerOutcome first = SchedulingRules::answer(kNew, "一般", 600, opts, kNow, kToday);
    EXPECT_EQ(first.card.left, 1001);
    EXPECT_EQ(first.card.due, kNow + 600);
    const AnswerOutcome second = SchedulingRules::answer(first.card, "一般", kDay, opts, kNow + 700, kToday);
    EXPECT_EQ(second.card.queue, 2);
    EXPECT_EQ(second.card.type, 2);
    EXPECT_EQ(second.card.factor, 2500);
    EXPECT_EQ(second.card.due, kToday + 1);
    EXPECT_EQ(second.card.reps, 1);
}

} // namespace scheduling_rules_test

/*
 * Tests IntervalPreview, which works from a card's schedule fields, its deck options and today's
 * day number. From these it computes how many answer buttons to show and the interval in seconds
 * each button would give. The file also covers the text for an interval and the answer-button
 * layouts. Every case starts from the default options group, lets a lambda change one member and
 * builds DeckOptions with fromMap, so missing or oddly typed members go through the same path.
 */
#include "service/study/IntervalPreview.h"
#include "common/Translations.h"
#include "service/study/AnswerButton.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace interval_preview_test {

namespace {

// Day number used as today; review due and odue values are set relative to it.
constexpr int kToday = 500;
constexpr qint64 kDay = 86400;

// The options group a new collection receives.
QVariantMap defaultGroup()
{
    return QJsonDocument::fromJson(R"({"name":"Default",
        "lapse":{"minInt":1,"delays":[10],"mult":0,"leechAction":0,"leechFails":8},
        "rev":{"perDay":200,"ivlFct":1,"fuzz":0.05,"minSpace":1,"maxIvl":36500,"hardFactor":1.2,"bury":false,"ease4":1.3},
        "usn":0,"id":1,"autoplay":true,"maxTaken":60,"replayq":true,"mod":0,"timer":0,
        "new":{"delays":[1,10],"initialFactor":2500,"perDay":20,"ints":[1,4,7],"order":1,"separate":true,"bury":false}})")
        .object()
        .toVariantMap();
}

// value() returns a copy, so the section is read, changed and inserted back; a missing section
// starts as an empty map.
void setMember(QVariantMap& group, const QString& section, const QString& key, const QVariant& value)
{
    QVariantMap inner = group.value(section).toMap();
    inner.insert(key, value);
    group.insert(section, inner);
}

// Builds a schedule from the columns the preview reads; odue defaults to 0, which the tests treat
// as unset.
CardSchedule card(int queue, int type, qint64 due, int ivl, int factor, int left, qint64 odue = 0)
{
    CardSchedule c;
    c.queue = queue;
    c.type = type;
    c.due = due;
    c.ivl = ivl;
    c.factor = factor;
    c.left = left;
    c.odue = odue;
    return c;
}

struct PreviewCase {
    const char* name;
    CardSchedule card;
    // Changes the default group before DeckOptions reads it.
    std::function<void(QVariantMap&)> options;
    int buttons;
    std::vector<qint64> seconds; // buttons 1 to 4
};

} // namespace

// The review cases show the arithmetic: ivl 10 with factor 2500 gives 12 days for hard (times
// 1.2), 25 for good (times 2.5) and 32 for easy (25 times 1.3 is 32.5). Four days late gives 13,
// 30 and 45, which fits intervals of 11, 12 and 14 days before those factors.
TEST(IntervalPreviewTest, ButtonCountsAndSecondsByCardState)
{
    const auto none = [](QVariantMap&) {};
    // In three-button cases, button 3 takes the second new.ints entry and button 4 the first; with
    // ints empty they become 10 and 1 days. A lapse delay of 5.7 minutes gives 300 seconds, while
    // a first new delay of 0.5 gives 30. An ivlFct of 0 behaves as 1, the text "2" doubles the
    // days, and maxIvl 20 caps good and easy.
    const PreviewCase cases[] = {
        { "new card", card(0, 0, 7, 0, 0, 0), none, 3, { 60, 600, 4 * kDay, kDay } },
        { "learning, two steps left", card(1, 1, 0, 0, 0, 2002), none, 3, { 60, 600, 4 * kDay, kDay } },
        { "learning, last step", card(1, 1, 0, 0, 0, 1001), none, 3, { 60, kDay, 4 * kDay, kDay } },
        { "learning, more steps left than delays", card(1, 1, 0, 0, 0, 3003), none, 3,
            { 60, kDay, 4 * kDay, kDay } },
        { "three delays, two steps left", card(1, 1, 0, 0, 0, 2002),
            [](QVariantMap& g) {
                setMember(g, "new", "delays", QVariantList { 1, 10, 60 });
            },
            3, { 60, 3600, 4 * kDay, kDay } },
        { "three delays, three steps left", card(1, 1, 0, 0, 0, 3003),
            [](QVariantMap& g) {
                setMember(g, "new", "delays", QVariantList { 1, 10, 60 });
            },
            3, { 60, 600, 4 * kDay, kDay } },
        { "relearning at the full step count", card(1, 2, 0, 1, 2300, 2002, 480), none, 2,
            { 60, kDay, 4 * kDay, kDay } },
        { "relearning one step on", card(1, 2, 0, 1, 2300, 1001, 480), none, 3,
            { 60, kDay, 4 * kDay, kDay } },
        { "review on time", card(2, 2, kToday, 10, 2500, 0), none, 4,
            { 600, 12 * kDay, 25 * kDay, 32 * kDay } },
        { "review not yet due", card(2, 2, kToday + 3, 10, 2500, 0), none, 4,
            { 600, 12 * kDay, 25 * kDay, 32 * kDay } },
        { "review 4 days late by due", card(2, 2, kToday - 4, 10, 2500, 0), none, 4,
            { 600, 13 * kDay, 30 * kDay, 45 * kDay } },
        { "review 4 days late by odue", card(2, 2, kToday + 9, 10, 2500, 0, kToday - 4), none, 4,
            { 600, 13 * kDay, 30 * kDay, 45 * kDay } },
        { "maxIvl caps every review button", card(2, 2, kToday, 10, 2500, 0),
            [](QVariantMap& g) { setMember(g, "rev", "maxIvl", 20); }, 4,
            { 600, 12 * kDay, 20 * kDay, 20 * kDay } },
        { "factor 0 takes new.initialFactor", card(2, 2, kToday, 10, 0, 0),
            [](QVariantMap& g) { setMember(g, "new", "initialFactor", 2000); }, 4,
            { 600, 12 * kDay, 20 * kDay, 26 * kDay } },
        { "low factor: each button at least one day above the one before", card(2, 2, kToday, 1, 1300, 0),
            none, 4, { 600, 2 * kDay, 3 * kDay, 4 * kDay } },
        { "ivlFct 0 counts as 1", card(2, 2, kToday, 10, 2500, 0),
            [](QVariantMap& g) { setMember(g, "rev", "ivlFct", 0); }, 4,
            { 600, 12 * kDay, 25 * kDay, 32 * kDay } },
        { "ivlFct stored as text", card(2, 2, kToday, 10, 2500, 0),
            [](QVariantMap& g) { setMember(g, "rev", "ivlFct", "2"); }, 4,
            { 600, 24 * kDay, 50 * kDay, 65 * kDay } },
        { "empty lapse delays", card(2, 2, kToday, 10, 2500, 0),
            [](QVariantMap& g) { setMember(g, "lapse", "delays", QVariantList {}); }, 4,
            { 600, 12 * kDay, 25 * kDay, 32 * kDay } },
        { "lapse delay 5 minutes", card(2, 2, kToday, 10, 2500, 0),
            [](QVariantMap& g) { setMember(g, "lapse", "delays", QVariantList { 5.7 }); }, 4,
            { 300, 12 * kDay, 25 * kDay, 32 * kDay } },
        { "first delay as text is a whole number", card(0, 0, 1, 0, 0, 0),
            [](QVariantMap& g) {
                setMember(g, "new", "delays", QVariantList { "3", 10 });
            },
            3, { 180, 600, 4 * kDay, kDay } },
        { "first delay of half a minute", card(0, 0, 1, 0, 0, 0),
            [](QVariantMap& g) {
                setMember(g, "new", "delays", QVariantList { 0.5, 10 });
            },
            3, { 30, 600, 4 * kDay, kDay } },
        { "single delay: good graduates", card(0, 0, 1, 0, 0, 0),
            [](QVariantMap& g) { setMember(g, "new", "delays", QVariantList { 1 }); }, 3,
            { 60, kDay, 4 * kDay, kDay } },
        { "no new.ints gives [1, 10]", card(0, 0, 1, 0, 0, 0),
            [](QVariantMap& g) { setMember(g, "new", "ints", QVariantList {}); }, 3,
            { 60, 600, 10 * kDay, kDay } },
        { "empty new.delays", card(0, 0, 1, 0, 0, 0),
            [](QVariantMap& g) { setMember(g, "new", "delays", QVariantList {}); }, 3,
            { 60, kDay, 4 * kDay, kDay } },
        { "single new.ints entry", card(0, 0, 1, 0, 0, 0),
            [](QVariantMap& g) { setMember(g, "new", "ints", QVariantList { 3 }); }, 3,
            { 60, 600, 10 * kDay, 3 * kDay } },
        { "group without rev and lapse members", card(2, 2, kToday, 10, 2500, 0),
            [](QVariantMap& g) {
                g.remove("rev");
                g.remove("lapse");
            },
            4, { 600, 12 * kDay, 25 * kDay, 32 * kDay } },
    };
    // Each case gets a fresh default group, so one case's changes never reach the next; the
    // low-factor case shows ivl 1 with factor 1300 pushed to 2, 3 and 4 days.
    for (const PreviewCase& c : cases) {
        QVariantMap group = defaultGroup();
        c.options(group);
        // Today comes from kToday, so due and odue are compared against it and not against the
        // clock.
        const IntervalPreview preview(c.card, DeckOptions::fromMap(group), kToday);
        EXPECT_EQ(preview.loadBtnCount(), c.buttons) << c.name;
        for (int b = 1; b <= 4; ++b)
            EXPECT_EQ(preview.ivlTimeForBtn(b), c.seconds[size_t(b - 1)]) << c.name << " button " << b;
    }
}

// A nonzero odue replaces due as the reference: odue 30 days back gives 30 while due is today, and
// a date after today gives 0 either way.
TEST(IntervalPreviewTest, DaysLateCountsFromOdueWhenSet)
{
    const DeckOptions options = DeckOptions::fromMap(defaultGroup());
    EXPECT_EQ(IntervalPreview(card(2, 2, kToday - 4, 10, 2500, 0), options, kToday).daysLate(), 4);
    EXPECT_EQ(IntervalPreview(card(2, 2, kToday + 4, 10, 2500, 0), options, kToday).daysLate(), 0);
    EXPECT_EQ(IntervalPreview(card(2, 2, kToday, 10, 2500, 0, kToday - 30), options, kToday).daysLate(), 30);
    EXPECT_EQ(
        IntervalPreview(card(2, 2, kToday - 9, 10, 2500, 0, kToday + 1), options, kToday).daysLate(), 0);
}

// The button count picks the layout: the four-button layout alone splits eases 2 and 3, and a
// count above four falls back to it. An unknown label maps to ease 1.
TEST(IntervalPreviewTest, LayoutsByButtonCount)
{
    const auto labels = [](int count) {
        QStringList result;
        for (const AnswerButton& b : AnswerButton::layout(count))
            result << QString::number(b.number) + b.label;
        return result;
    };
    EXPECT_EQ(labels(2), (QStringList { "1忘记", "2一般" }));
    EXPECT_EQ(labels(3), (QStringList { "1忘记", "2一般", "3简单" }));
    EXPECT_EQ(labels(4), (QStringList { "1忘记", "2困难", "3一般", "4简单" }));
    EXPECT_EQ(labels(7), labels(4));
    EXPECT_EQ(AnswerButton::easeForLabel("忘记"), 1);
    EXPECT_EQ(AnswerButton::easeForLabel("困难"), 2);
    EXPECT_EQ(AnswerButton::easeForLabel("一般"), 3);
    EXPECT_EQ(AnswerButton::easeForLabel("简单"), 4);
    EXPECT_EQ(AnswerButton::easeForLabel("其他"), 1);
}

// Reloads English after each test so the Chinese table one test loads does not reach the others.
class IntervalTextTest : public testing::Test {
protected:
    void TearDown() override { Translations::load("en"); }
};

TEST_F(IntervalTextTest, ChineseTextsByRange)
{
    Translations::load("zh");
    // Anything under two minutes, including negative and zero seconds, shows as one minute; larger
    // values are cut to whole units, so 3599 seconds is 59 minutes and 4 days plus 5 seconds is 4
    // days.
    const std::pair<qint64, const char*> cases[] = {
        { -5, "1分钟后" },
        { 0, "1分钟后" },
        { 59, "1分钟后" },
        { 60, "1分钟后" },
        { 119, "1分钟后" },
        { 600, "10分钟后" },
        { 3599, "59分钟后" },
        { 3600, "1小时后 " },
        { 86399, "23小时后 " },
        { 86400, "1天后" },
        { 4 * 86400 + 5, "4天后" },
        { 36500 * kDay, "36500天后" },
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(IntervalPreview::ivlToTimeString(seconds), QString(text)) << seconds;
}

// With English loaded, the same ranges give the short English units, and 30 seconds still shows as
// one minute.
TEST_F(IntervalTextTest, TextsAreLookedUp)
{
    Translations::load("en");
    EXPECT_EQ(IntervalPreview::ivlToTimeString(30), "1 min");
    EXPECT_EQ(IntervalPreview::ivlToTimeString(600), "10 min");
    EXPECT_EQ(IntervalPreview::ivlToTimeString(7200), "2 h");
    EXPECT_EQ(IntervalPreview::ivlToTimeString(4 * kDay), "4 d");
}

} // namespace interval_preview_test

/*
 * Exercises DeckOptionsEditor on options group "1" of the col row's dconf member. Covered are
 * applying learning plans, detecting which plan a group matches, parsing and validating the text
 * entered for each advanced member, daily limits, pausing, leech action, and the queue order kept
 * in conf. Each write is checked against the whole stored dconf text, rebuilt by parsing the text
 * from before and changing only the expected keys. Any other member that changes, or that switches
 * JSON kind such as 1.0 to 1, therefore fails. Refusals must return a specific kind and message
 * and leave the col row unchanged. SetUp advances the clock 5 s, so group mod stamps written by
 * edits differ from the ones already stored.
 */
#include "CollectionFixture.h"
#include "service/collection/CollectionChanges.h"

#include "common/Translations.h"
#include "service/decks/DeckOptionsEditor.h"
#include "service/decks/DecksService.h"

namespace {

using Member = DeckOptionsEditor::Member;

// A collection made by the program: its default options group "1" is the one edited.
class DeckOptionsEditorTest : public CollectionTest {
protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        openCollection();
        DecksService(AppCore::instance().db()).getAllTopDecks();
        setNow(now() + 5000);
    }

    // The dconf member is returned as the stored text, so comparisons see key order and number
    // kinds, not just values.
    QString dconfText() { return colRow().value("dconf").toString(); }
    // The stored options groups with one member replaced by a JSON literal, and the group's
    // mod stamped now: what an edit of that one member must leave.
    QString expectedAfter(const QString& before, const char* section, const char* key, const char* literal)
    {
        // The result can equal the stored text only if OrderedJson's parse and dump keep the
        // member order and number kinds of the group.
        OJson dconf = *OrderedJson::parse(before);
        dconf["1"][section][key] = OJson::parse(literal);
        // A group's mod is stamped in seconds, while the col row's mod is in milliseconds.
        dconf["1"]["mod"] = now() / 1000;
        return OrderedJson::dump(dconf);
    }
    // Gives the compact JSON text, such as [3] or 0, so a stored 1.0 and 1 compare unequal.
    std::string json(const OJson& value) { return value.dump(); }
};

TEST_F(DeckOptionsEditorTest, EachPlanWritesItsStepsFactorAndMaximumAndKeepsEverythingElse)
{
    struct Case {
        int plan;
        const char* ints; // the ints before
        const char* delays;
        const char* intsAfter;
        const char* ivlFct; // as the JSON text holds it
        const char* maxIvl;
    };
    // Plan 0 sets the second entry of ints to 4, and plans 1 and 2 set it to 1. Lists with fewer
    // than two entries are left as they are. ivlFct is expected as the integer 1 after plan 0 but
    // as the real 1.0 after plan 2, and the text comparison tells these apart.
    const Case cases[] = {
        { 0, "[1,3,7]", "[1,10]", "[1,4,7]", "1", "36500" },
        { 1, "[1,4,7]", "[1,5,10]", "[1,1,7]", "0.7", "10" },
        { 2, "[1,4,7]", "[1,3,5,7,10,15,20]", "[1,1,7]", "1.0", "1" },
        { 1, "[1]", "[1,5,10]", "[1]", "0.7", "10" }, // a single interval stays as it is
        { 2, "[]", "[1,3,5,7,10,15,20]", "[]", "1.0", "1" },
    };
    for (const Case& c : cases) {
        OJson dconf = colMember("dconf");
        dconf["1"]["new"]["ints"] = OJson::parse(c.ints);
        // ease4 belongs to no plan, so its 1.15 must survive. The earlier ivlFct of 2.5, by
        // contrast, is overwritten by every plan.
        dconf["1"]["rev"]["ease4"] = 1.15; // an advanced edit made earlier
        dconf["1"]["rev"]["ivlFct"] = 2.5;
        setColMember("dconf", dconf);
        const QString before = dconfText();

        const ResultOf<bool> r = DeckOptionsEditor::applyLearningPlan(db(), 1, c.plan);
        ASSERT_TRUE(r.ok()) << r.message.toStdString();

        OJson expected = *OrderedJson::parse(before);
        expected["1"]["new"]["delays"] = OJson::parse(c.delays);
        expected["1"]["new"]["ints"] = OJson::parse(c.intsAfter);
        expected["1"]["rev"]["ivlFct"] = OJson::parse(c.ivlFct);
        expected["1"]["rev"]["maxIvl"] = OJson::parse(c.maxIvl);
        expected["1"]["mod"] = now() / 1000;
        EXPECT_EQ(dconfText(), OrderedJson::dump(expected)) << "plan " << c.plan << " ints " << c.ints;
        EXPECT_EQ(colRow()["mod"].toLongLong(), now());
        EXPECT_EQ(*CollectionChanges::cachedRow(), colRow());
        // Detection on the group just written must return the plan that wrote it.
        EXPECT_EQ(DeckOptionsEditor::detectPlan(colMember("dconf")["1"]), c.plan);
    }
}

TEST_F(DeckOptionsEditorTest, PlanDetectionLooksAtStepsAndMaximumIntervalOnly)
{
    struct Case {
        const char* delays;
        const char* maxIvl;
        DeckOptionsEditor::Plan plan;
    };
    // Step order does not matter ([10,1] is LongTerm), and reals equal to the integers still
    // match. maxIvl must match exactly: 36499 and 11 are Custom. Duplicates are not merged
    // ([1,10,10] is Custom), and a missing step or an empty list also gives Custom.
    const Case cases[] = {
        { "[1,10]", "36500", DeckOptionsEditor::LongTerm },
        { "[10,1]", "36500", DeckOptionsEditor::LongTerm },
        { "[1.0,10.0]", "36500", DeckOptionsEditor::LongTerm },
        { "[1,10]", "36499", DeckOptionsEditor::Custom },
        { "[5,10,1]", "10", DeckOptionsEditor::MediumTerm },
        { "[1,5,10]", "11", DeckOptionsEditor::Custom },
        { "[20,15,10,7,5,3,1]", "1", DeckOptionsEditor::Cramming },
        { "[1,3,5,7,10,15]", "1", DeckOptionsEditor::Custom },
        { "[]", "36500", DeckOptionsEditor::Custom },
        { "[1,10,10]", "36500", DeckOptionsEditor::Custom },
    };
    for (const Case& c : cases) {
        OJson group = colMember("dconf")["1"];
        group["new"]["delays"] = OJson::parse(c.delays);
        group["rev"]["maxIvl"] = OJson::parse(c.maxIvl);
        // ints are set to values no plan writes, so the detected plan cannot depend on them.
        group["new"]["ints"] = OJson::array({ 9, 9, 9 });
        EXPECT_EQ(DeckOptionsEditor::detectPlan(group), c.plan) << c.delays << " " << c.maxIvl;
    }
}

TEST_F(DeckOptionsEditorTest, EveryAdvancedMemberIsStoredWithItsKindAndShownAgain)
{
    struct Case {
        Member member;
        const char* text;
        const char* section;
        const char* key;
        const char* stored; // the JSON text of the member afterwards
        const char* shown;
    };
    // Learning steps collapse extra spaces. "2 3" for the graduating interval stores 3 as the
    // first entry of ints, and empty text keeps 1. Starting ease is stored times ten (230 becomes
    // 2300). Percentages are stored over 100 and rounded to two decimals: 57 becomes 0.57, 100
    // becomes the real 1.0, and 55.555 becomes 0.56, which is shown as 56. A leading plus sign is
    // accepted (+4 becomes 4).
    const Case cases[] = {
        { Member::LearningSteps, "1  10 ", "new", "delays", "[1,10]", "1 10" },
        { Member::LearningSteps, "5", "new", "delays", "[5]", "5" },
        { Member::GraduatingInterval, "2 3", "new", "ints", "[3,4,7]", "3" },
        { Member::GraduatingInterval, "", "new", "ints", "[1,4,7]", "1" },
        { Member::EasyInterval, "6", "new", "ints", "[1,6,7]", "6" },
        { Member::StartingEase, "230", "new", "initialFactor", "2300", "230" },
        { Member::MaximumInterval, "30", "rev", "maxIvl", "30", "30" },
        { Member::EasyBonus, "115", "rev", "ease4", "1.15", "115" },
        { Member::EasyBonus, "130", "rev", "ease4", "1.3", "130" },
        { Member::IntervalFactor, "57", "rev", "ivlFct", "0.57", "57" },
        { Member::IntervalFactor, "100", "rev", "ivlFct", "1.0", "100" },
        { Member::IntervalFactor, "55.555", "rev", "ivlFct", "0.56", "56" },
        { Member::RelearningStep, "15", "lapse", "delays", "[15]", "15" },
        { Member::LapseMultiplier, "50", "lapse", "mult", "0.5", "50" },
        { Member::LapseMultiplier, "57", "lapse", "mult", "0.57", "57" },
        { Member::LapseMultiplier, "0", "lapse", "mult", "0.0", "0" },
        { Member::MinimumInterval, "3", "lapse", "minInt", "3", "3" },
        { Member::LeechThreshold, "+4", "lapse", "leechFails", "4", "4" },
    };
    for (const Case& c : cases) {
        // Every other member keeps its kind: a real 1.0 stays 1.0, an integer stays one.
        OJson dconf = colMember("dconf");
        dconf["1"]["rev"]["ivlFct"] = 1.0;
        dconf["1"]["rev"]["ease4"] = 1.3;
        dconf["1"]["new"]["delays"] = OJson::array({ 1.0, 10 });
        dconf["1"]["new"]["ints"] = OJson::array({ 1, 4, 7 });
        // Two relearning steps are stored, so the RelearningStep case shows that one entered step
        // replaces the whole list.
        dconf["1"]["lapse"]["delays"] = OJson::array({ 10, 20 });
        setColMember("dconf", dconf);
        const QString before = dconfText();

        const ResultOf<bool> r = DeckOptionsEditor::setMember(db(), 1, c.member, c.text);
        ASSERT_TRUE(r.ok()) << c.text << ": " << r.message.toStdString();
        // The expected text changes only section.key, to the stored literal, and stamps the
        // group's mod.
        EXPECT_EQ(dconfText(), expectedAfter(before, c.section, c.key, c.stored)) << c.key << " '" << c.text << "'";
        // The shown text is read back from what was stored, so it checks the conversion both ways.
        EXPECT_EQ(DeckOptionsEditor::shownText(colMember("dconf")["1"], c.member), c.shown) << c.key << " " << c.text;
    }
}

TEST_F(DeckOptionsEditorTest, ShownTextsOfTheDefaultGroupAndOfStoredReals)
{
    const OJson group = colMember("dconf")["1"];
    const QStringList shown = {
        DeckOptionsEditor::shownText(group, Member::LearningSteps),
        DeckOptionsEditor::shownText(group, Member::GraduatingInterval),
        DeckOptionsEditor::shownText(group, Member::EasyInterval),
        DeckOptionsEditor::shownText(group, Member::StartingEase),
        DeckOptionsEditor::shownText(group, Member::MaximumInterval),
        DeckOptionsEditor::shownText(group, Member::EasyBonus),
        DeckOptionsEditor::shownText(group, Member::IntervalFactor),
        DeckOptionsEditor::shownText(group, Member::RelearningStep),
        DeckOptionsEditor::shownText(group, Member::LapseMultiplier),
        DeckOptionsEditor::shownText(group, Member::MinimumInterval),
        DeckOptionsEditor::shownText(group, Member::LeechThreshold),
    };
    // The defaults of a new collection in the order listed above; for example, ease4 is shown as
    // 130 and ivlFct as 100.
    EXPECT_EQ(shown, QStringList({ "1 10", "1", "4", "250", "36500", "130", "100", "10", "0", "1", "8" }));
    EXPECT_FALSE(DeckOptionsEditor::leechSuspends(group));

    OJson reals = group;
    reals["new"]["delays"] = OJson::array({ 1.0, 10 });
    reals["new"]["initialFactor"] = 2505;
    reals["rev"]["ease4"] = 1.15;
    reals["lapse"]["delays"] = OJson::array({ 10, 20 });
    reals["lapse"]["leechAction"] = 2;
    // A step stored as the real 1.0 is shown as "1.0", while 10 stays "10".
    EXPECT_EQ(DeckOptionsEditor::shownText(reals, Member::LearningSteps), "1.0 10");
    // An initialFactor of 2505 is shown as 250.
    EXPECT_EQ(DeckOptionsEditor::shownText(reals, Member::StartingEase), "250");
    EXPECT_EQ(DeckOptionsEditor::shownText(reals, Member::EasyBonus), "115");
    EXPECT_EQ(DeckOptionsEditor::shownText(reals, Member::RelearningStep), "10");
    // A leechAction of 2 does not count as suspending; the switch test below stores 1 for that.
    EXPECT_FALSE(DeckOptionsEditor::leechSuspends(reals));
}

TEST_F(DeckOptionsEditorTest, RefusedEntriesWriteNothingAndSayWhy)
{
    struct Case {
        Member member;
        const char* text;
        const char* message;
    };
    const char* notNumber = DeckOptionsEditor::kNotANumber;
    const char* notPositive = DeckOptionsEditor::kNotPositive;
    // Learning steps take only positive integers, so "1.0" and "1.5" are refused as not numbers. A
    // zero or negative step is refused as not positive. A too-large starting ease, exponent
    // notation and more than one relearning step or leech threshold are also refused as not
    // numbers. An empty maximum interval is refused, unlike an empty graduating interval.
    const Case cases[] = {
        { Member::LearningSteps, "", DeckOptionsEditor::kEmptySteps },
        { Member::LearningSteps, "   ", DeckOptionsEditor::kEmptySteps },
        { Member::LearningSteps, "1 x", notNumber },
        { Member::LearningSteps, "1.5", notNumber },
        { Member::LearningSteps, "1.0", notNumber },
        { Member::LearningSteps, "1 0", notPositive },
        { Member::LearningSteps, "-5 10", notPositive },
        { Member::GraduatingInterval, "0", notPositive },
        { Member::GraduatingInterval, "2 a", notNumber },
        { Member::EasyInterval, "-1", notPositive },
        { Member::StartingEase, "0", notPositive },
        { Member::StartingEase, "25.5", notNumber },
        { Member::StartingEase, "999999999", notNumber },
        { Member::MaximumInterval, "0", notPositive },
        { Member::MaximumInterval, "", notNumber },
        { Member::EasyBonus, "0", notPositive },
        { Member::EasyBonus, "0.1", notPositive }, // 0.001 is 0.00 with two decimals
        { Member::EasyBonus, "1e3", notNumber },
        { Member::IntervalFactor, "-20", notPositive },
        { Member::IntervalFactor, "abc", notNumber },
        { Member::RelearningStep, "10 20", notNumber },
        { Member::RelearningStep, "0", notPositive },
        { Member::LapseMultiplier, "-10", notPositive },
        { Member::LapseMultiplier, "50.5", notNumber },
        { Member::MinimumInterval, "0", notPositive },
        { Member::LeechThreshold, "-3", notPositive },
        { Member::LeechThreshold, "8 9", notNumber },
    };
    for (const Case& c : cases) {
        const QVariantMap before = colRow();
        const ResultOf<bool> r = DeckOptionsEditor::setMember(db(), 1, c.member, c.text);
        EXPECT_FALSE(r.ok()) << "'" << c.text << "'";
        // Every refusal is of kind Invalid, and the col row must equal the one read before the
        // call.
        EXPECT_EQ(r.kind, ErrorKind::Invalid) << c.text;
        EXPECT_EQ(r.shownMessage(), changeLangeString(c.message)) << "'" << c.text << "'";
        EXPECT_EQ(colRow(), before) << "'" << c.text << "'";
    }

    // An interval the group's list does not reach.
    OJson dconf = colMember("dconf");
    // With a single entry in ints there is no second entry for EasyInterval to write.
    // GraduatingInterval writes the first entry, so [2] becomes [3].
    dconf["1"]["new"]["ints"] = OJson::array({ 2 });
    setColMember("dconf", dconf);
    const QVariantMap before = colRow();
    EXPECT_FALSE(DeckOptionsEditor::setMember(db(), 1, Member::EasyInterval, "3").ok());
    EXPECT_EQ(colRow(), before);
    EXPECT_TRUE(DeckOptionsEditor::setMember(db(), 1, Member::GraduatingInterval, "3").ok());
    EXPECT_EQ(json(colMember("dconf")["1"]["new"]["ints"]), "[3]");
}

TEST_F(DeckOptionsEditorTest, DailyLimitsOrderPauseAndQueueOrder)
{
    struct Limit {
        int kind;
        const char* text;
        bool stored;
        const char* newPerDay;
        const char* revPerDay;
    };
    // Kind 0 is new cards per day and kind 1 is reviews per day. The rows run in order on one
    // group, so each row's expected values include the earlier rows' writes. Surrounding spaces
    // are trimmed and 0 is accepted. Negative, fractional, empty and non-numeric entries leave
    // both limits as they were.
    const Limit limits[] = {
        { 0, "35", true, "35", "200" },
        { 1, " 150 ", true, "35", "150" },
        { 0, "0", true, "0", "150" },
        { 0, "-1", false, "0", "150" },
        { 1, "1.5", false, "0", "150" },
        { 1, "", false, "0", "150" },
        { 1, "x", false, "0", "150" },
    };
    for (const Limit& l : limits) {
        const ResultOf<bool> r = DeckOptionsEditor::setDailyLimit(db(), 1, l.kind, l.text);
        EXPECT_EQ(r.ok(), l.stored) << l.text;
        // Only the negative entry has its message checked; the other refusals are only checked as
        // failing.
        if (QString(l.text) == "-1") {
            EXPECT_EQ(r.shownMessage(), changeLangeString(DeckOptionsEditor::kNegativeLimit));
        }
        const OJson group = colMember("dconf")["1"];
        EXPECT_EQ(json(group["new"]["perDay"]), l.newPerDay) << l.text;
        EXPECT_EQ(json(group["rev"]["perDay"]), l.revPerDay) << l.text;
    }

    ASSERT_TRUE(DeckOptionsEditor::setNewOrder(db(), 1, 0).ok());
    EXPECT_EQ(json(colMember("dconf")["1"]["new"]["order"]), "0");

    ASSERT_TRUE(DeckOptionsEditor::setPaused(db(), 1, true).ok());
    EXPECT_TRUE(DeckOptionsEditor::isPaused(colMember("dconf")["1"]));
    ASSERT_TRUE(DeckOptionsEditor::setPaused(db(), 1, false).ok());
    const OJson resumed = colMember("dconf")["1"];
    // After resuming, the limits are 20 and 200, not the 0 and 150 set before the pause, while the
    // new order set earlier stays 0.
    EXPECT_EQ(json(resumed["new"]["perDay"]), "20");
    EXPECT_EQ(json(resumed["rev"]["perDay"]), "200");
    EXPECT_EQ(json(resumed["new"]["order"]), "0");

    // The queue order is written into the settings as stored now, not as a screen read them.
    OJson conf = colMember("conf");
    // curDeck is changed first, so the write must start from conf as it is now stored and keep
    // this change.
    conf["curDeck"] = 42;
    setColMember("conf", conf);
    ASSERT_TRUE(DeckOptionsEditor::setQueueOrder(db(), 2).ok());
    conf["newSpread"] = 2;
    // The whole conf text is compared: only newSpread differs from the changed conf.
    EXPECT_EQ(colRow()["conf"].toString(), OrderedJson::dump(conf));
    EXPECT_EQ(DeckOptionsEditor::newSpread(db()), 2);
    EXPECT_EQ(colRow()["mod"].toLongLong(), now());
}

TEST_F(DeckOptionsEditorTest, AMissingGroupAndAFailedWriteAreReported)
{
    const QVariantMap before = colRow();
    // 777 is an id that no options group has here.
    const ResultOf<bool> missing = DeckOptionsEditor::setMember(db(), 777, Member::MaximumInterval, "30");
    EXPECT_EQ(missing.kind, ErrorKind::NotFound);
    EXPECT_EQ(missing.shownMessage(), changeLangeString(DeckOptionsEditor::kMissingGroup));
    EXPECT_FALSE(DeckOptionsEditor::group(db(), 777));
    EXPECT_FALSE(DeckOptionsEditor::applyLearningPlan(db(), 777, 0).ok());
    EXPECT_EQ(colRow(), before);

    // The trigger aborts every update of the col table, so every later write fails at the
    // database.
    db().execute("CREATE TRIGGER refuse BEFORE UPDATE ON col BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const ResultOf<bool> failed = DeckOptionsEditor::setMember(db(), 1, Member::MaximumInterval, "30");
    // A database failure is reported as Storage with kSaveFailed, distinct from Invalid and
    // NotFound.
    EXPECT_EQ(failed.kind, ErrorKind::Storage);
    EXPECT_EQ(failed.shownMessage(), changeLangeString(DeckOptionsEditor::kSaveFailed));
    EXPECT_FALSE(DeckOptionsEditor::setQueueOrder(db(), 1).ok());
    EXPECT_FALSE(DeckOptionsEditor::setLeechSuspends(db(), 1, true).ok());
    EXPECT_EQ(colRow(), before);
}

TEST_F(DeckOptionsEditorTest, LeechSwitchStoresOneOrZero)
{
    // true stores 1 and false stores 0, as compact JSON integers.
    ASSERT_TRUE(DeckOptionsEditor::setLeechSuspends(db(), 1, true).ok());
    EXPECT_EQ(json(colMember("dconf")["1"]["lapse"]["leechAction"]), "1");
    EXPECT_TRUE(DeckOptionsEditor::leechSuspends(colMember("dconf")["1"]));
    ASSERT_TRUE(DeckOptionsEditor::setLeechSuspends(db(), 1, false).ok());
    EXPECT_EQ(json(colMember("dconf")["1"]["lapse"]["leechAction"]), "0");
}

} // namespace

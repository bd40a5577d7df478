#include "App.h"
#include "common/EventBusUtils.h"
#include "common/Global.h"
#include "common/Translations.h"
#include "component/LxChoiceMenuWidget.h"
#include "component/Navigator.h"
#include "component/OverlayRoute.h"
#include "core/CollectionFixture.h"
#include "page/edit/LxSelectDecksWidget.h"
#include "page/home/DeckSettingRow.h"
#include "page/home/LxDeckDetailSettingWidget.h"
#include "page/home/LxDeckMoreSettingWidget.h"
#include "service/collection/CollectionChanges.h"
#include "service/decks/DeckMaintenance.h"
#include "service/decks/DeckOptionsEditor.h"
#include "service/decks/DecksService.h"
#include "support/LogCapture.h"
#include "support/QtWait.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using Member = DeckOptionsEditor::Member;

// A collection with the deck "Words" (its own options group) and a second top-level deck, and
// a window with a page stack in which the options screen is pushed as the deck page pushes it.
class DeckSettingTest : public CollectionTest {
protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        openEmptyCollection();
        wordsId = createDeck("Words");
        otherId = createDeck("Other");
        window.resize(480, 860);
        navigator = new Navigator(&window);
        navigator->resize(480, 860);
        navigator->push(new QWidget); // the tab shell
        window.show();
        // What the deck list and the deck page refresh from: the announced changes.
        QObject::connect(&CollectionChanges::instance(), &CollectionChanges::changed, &window,
            [this](const ChangeSet& changes) {
                // Only change sets marked as options changes are counted, so refreshEvents counts
                // stored option writes. Two limit edits must yield 2.
                if (changes.options)
                    ++refreshEvents;
            });
    }
    void TearDown() override
    {
        // Deleting the navigator here destroys the pages on it before the base teardown runs.
        // Without it the window member would delete them only after the fixture's teardown.
        delete navigator;
        navigator = nullptr;
        CollectionTest::TearDown();
    }

    LxDeckDetailSettingWidget* open(qint64 deckId)
    {
        auto* page = new LxDeckDetailSettingWidget(deckId);
        // Pushed from the navigator's top page, the same way the deck page opens the options
        // screen.
        app().routerPush(navigator->top(), page);
        return page;
    }
    template <typename Page> DeckSettingRow* row(Page* page, const QString& name)
    {
        // `template` is needed because Page is a dependent type.
        return page->template findChild<DeckSettingRow*>(name);
    }
    // The open confirm dialog's text field gets the text, then its confirm button is pressed.
    void confirmWith(const QString* text)
    {
        OverlayRoute* dialog = nullptr;
        // Polls until a visible overlay with a "confirmOk" button exists, since the dialog appears
        // after the tap. The last match in findChildren order is kept.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            for (OverlayRoute* route : window.findChildren<OverlayRoute*>())
                if (route->isVisible() && route->findChild<QPushButton*>("confirmOk"))
                    dialog = route;
            return dialog != nullptr;
        }));
        // A null text only presses confirm. Otherwise the field's current content is selected
        // first, so the typed text replaces any prefilled value.
        if (text) {
            auto* field = dialog->findChild<QLineEdit*>("entryField");
            ASSERT_NE(field, nullptr);
            field->selectAll();
            QTest::keyClicks(field, *text);
        }
        QTest::mouseClick(dialog->findChild<QPushButton*>("confirmOk"), Qt::LeftButton);
    }
    void tapAndEnter(DeckSettingRow* target, const QString& text)
    {
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton);
        confirmWith(&text);
    }
    void tapAndConfirm(DeckSettingRow* target)
    {
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton);
        confirmWith(nullptr);
    }
    // Reloads the deck list from the database on each call, so the counts reflect what is stored
    // right now. A missing deck records a test failure and returns an empty model.
    DecksModel loadedModel(qint64 deckId)
    {
        for (const DecksModel& model : DecksService(AppCore::instance().db()).loadDeckList())
            if (model.deckMap.value("id").toLongLong() == deckId)
                return model;
        ADD_FAILURE() << "deck " << deckId << " not in the deck list";
        return {};
    }
    // The options group is looked up in the collection's dconf under the deck's own id as a string
    // key.
    OJson groupOf(qint64 deckId) { return colMember("dconf")[std::to_string(deckId)]; }
    QStringList toasts() const { return log.toasts(); }

    DecksService decks() { return DecksService(AppCore::instance().db()); }
    qint64 wordsId = 0;
    qint64 otherId = 0;
    QWidget window;
    Navigator* navigator = nullptr;
    int refreshEvents = 0;
    testsupport::LogCapture log;
};

TEST_F(DeckSettingTest, LimitsChangedInTheOptionsApplyAtTheNextDeckListLoad)
{
    // 30 new cards and 12 reviews due today. With the default limits the list shows 20 new
    // (capped) and all 12 reviews.
    for (int i = 0; i < 30; ++i)
        addCard(wordsId, 0);
    for (int i = 0; i < 12; ++i)
        addCard(wordsId, 2, 2, db().studyDay().index, 3);
    EXPECT_EQ(loadedModel(wordsId).todayNwCount, 20);
    EXPECT_EQ(loadedModel(wordsId).todayRevCout, 12);

    auto* page = open(wordsId);
    // Entering limits of 5 new and 3 reviews must show in the rows at once and, after the two
    // announcements, in the loaded model.
    tapAndEnter(row(page, "newLimitRow"), "5");
    tapAndEnter(row(page, "revLimitRow"), "3");
    EXPECT_EQ(row(page, "newLimitRow")->value(), "5");
    EXPECT_EQ(row(page, "revLimitRow")->value(), "3");
    ASSERT_TRUE(testsupport::waitUntil([&] { return refreshEvents == 2; }));
    DecksModel model = loadedModel(wordsId);
    EXPECT_EQ(model.todayNwCount, 5);
    EXPECT_EQ(model.dueNew(), 5);
    EXPECT_EQ(model.todayRevCout, 3);
    // The other deck has its own group and keeps its limits.
    EXPECT_EQ(groupOf(otherId)["new"]["perDay"], 20);

    // A negative limit is refused with a message and nothing changes.
    tapAndEnter(row(page, "newLimitRow"), "-4");
    // The refusal message is the first toast, and the row keeps 5.
    EXPECT_EQ(toasts().value(0), changeLangeString(DeckOptionsEditor::kNegativeLimit));
    EXPECT_EQ(row(page, "newLimitRow")->value(), "5");

    // Pausing stops the deck; resuming gives 20 new cards and 200 reviews a day.
    EXPECT_EQ(row(page, "pauseRow")->label(), changeLangeString("暂停学习"));
    // Pausing flips the row label and drops both of today's counts to 0. Resuming brings back 20
    // new and all 12 reviews under the restored limits.
    tapAndConfirm(row(page, "pauseRow"));
    EXPECT_EQ(row(page, "pauseRow")->label(), changeLangeString("恢复学习"));
    model = loadedModel(wordsId);
    EXPECT_EQ(model.todayNwCount, 0);
    EXPECT_EQ(model.todayRevCout, 0);
    tapAndConfirm(row(page, "pauseRow"));
    model = loadedModel(wordsId);
    EXPECT_EQ(model.todayNwCount, 20);
    EXPECT_EQ(model.todayRevCout, 12);
    // After resuming, the rows show the restored limits 20 and 200, not the earlier 5 and 3.
    EXPECT_EQ(row(page, "newLimitRow")->value(), "20");
    EXPECT_EQ(row(page, "revLimitRow")->value(), "200");
}

TEST_F(DeckSettingTest, AdvancedEditsSurviveLaterChangesOnTheOptionsScreen)
{
    auto* page = open(wordsId);
    QTest::mouseClick(row(page, "advancedRow"), Qt::LeftButton);
    auto* advanced = qobject_cast<LxDeckMoreSettingWidget*>(navigator->top());
    ASSERT_NE(advanced, nullptr);
    // The interval factor is shown as a percentage, 100 by default.
    EXPECT_EQ(advanced->shownValue(Member::IntervalFactor), "100");

    // Each entry is the member edited, the text typed and the value the screen must then show.
    const struct {
        Member member;
        const char* text;
        const char* shown;
    } entries[] = {
        { Member::IntervalFactor, "57", "57" },
        { Member::EasyBonus, "115", "115" },
        { Member::LapseMultiplier, "50", "50" },
        { Member::StartingEase, "230", "230" },
    };
    for (const auto& e : entries) {
        // Advanced rows are named "row_" followed by the member's integer value.
        tapAndEnter(row(advanced, QStringLiteral("row_%1").arg(int(e.member))), e.text);
        EXPECT_EQ(advanced->shownValue(e.member), e.shown) << e.text;
    }
    // An empty step list is refused with a message; the row keeps its steps.
    tapAndEnter(row(advanced, QStringLiteral("row_%1").arg(int(Member::LearningSteps))), " ");
    EXPECT_EQ(toasts(), QStringList { changeLangeString(DeckOptionsEditor::kEmptySteps) });
    EXPECT_EQ(advanced->shownValue(Member::LearningSteps), "1 10");
    // The leech switch stores leechAction 1 immediately, without a confirm.
    QTest::mouseClick(advanced->findChild<QWidget*>("leechSwitch"), Qt::LeftButton);
    EXPECT_EQ(groupOf(wordsId)["lapse"]["leechAction"], 1);
    App::routerPop(advanced);

    // A plan and a limit saved afterwards keep what the advanced screen stored.
    page->applyLearningPlan(DeckOptionsEditor::Cramming);
    EXPECT_EQ(page->memoType(), DeckOptionsEditor::Cramming);
    EXPECT_EQ(row(page, "planRow")->value(), changeLangeString("突击记忆模式"));
    tapAndEnter(row(page, "newLimitRow"), "7");
    const OJson group = groupOf(wordsId);
    EXPECT_EQ(group["rev"]["ease4"].dump(), "1.15");
    EXPECT_EQ(group["lapse"]["mult"].dump(), "0.5");
    EXPECT_EQ(group["new"]["initialFactor"].dump(), "2300");
    EXPECT_EQ(group["lapse"]["leechAction"].dump(), "1");
    // The interval factor entered earlier (57) is replaced by the plan's own value. The plan also
    // sets the learning steps checked below.
    EXPECT_EQ(group["rev"]["ivlFct"].dump(), "1.0"); // the plan's own factor
    EXPECT_EQ(group["new"]["perDay"].dump(), "7");
    EXPECT_EQ(group["new"]["delays"].dump(), "[1,3,5,7,10,15,20]");
}

TEST_F(DeckSettingTest, QueueOrderAndNewOrderComeFromTheirMenus)
{
    auto* page = open(wordsId);
    QTest::mouseClick(row(page, "queueOrderRow"), Qt::LeftButton);
    EXPECT_NE(window.findChild<LxChoiceMenuWidget*>(), nullptr);
    // The queue order is written to the collection's conf as newSpread 2. The new-card order is
    // written to the deck's group as new.order 0.
    page->chooseQueueOrder(2);
    page->chooseNewOrder(0);
    EXPECT_EQ(row(page, "queueOrderRow")->value(), changeLangeString("新卡优先学习"));
    EXPECT_EQ(row(page, "newOrderRow")->value(), changeLangeString("随机顺序"));
    EXPECT_EQ(colMember("conf")["newSpread"], 2);
    EXPECT_EQ(groupOf(wordsId)["new"]["order"], 0);
    // The queue order belongs to the collection: another deck's screen shows it too.
    auto* other = open(otherId);
    EXPECT_EQ(row(other, "queueOrderRow")->value(), changeLangeString("新卡优先学习"));
    EXPECT_EQ(row(other, "newOrderRow")->value(), changeLangeString("添加顺序"));
}

TEST_F(DeckSettingTest, AFailedWriteIsReportedAndTheScreenShowsWhatIsStored)
{
    auto* page = open(wordsId);
    ASSERT_EQ(page->memoType(), DeckOptionsEditor::LongTerm);
    // This trigger aborts any update of the col table, so the plan save fails.
    db().execute("CREATE TRIGGER refuse BEFORE UPDATE ON col BEGIN SELECT RAISE(ABORT, 'refused'); END");
    page->applyLearningPlan(DeckOptionsEditor::MediumTerm);
    EXPECT_EQ(toasts(), QStringList { changeLangeString(DeckOptionsEditor::kSaveFailed) });
    // After the failure the screen shows the stored long-term plan, and no options change is
    // announced.
    EXPECT_EQ(page->memoType(), DeckOptionsEditor::LongTerm);
    EXPECT_EQ(row(page, "planRow")->value(), changeLangeString("长期记忆模式"));
    EXPECT_EQ(refreshEvents, 0);
}

namespace {

// Taps a deck in the picker's tree, opening its parents first.
void pick(LxSelectDecksWidget* picker, const QString& name)
{
    // "Words::Verbs" gives the levels ["Words", "Verbs"]. Each ancestor ("Words") that is not yet
    // expanded is expanded so the wanted row exists.
    const QStringList levels = name.split("::");
    for (int i = 1; i < levels.size(); ++i) {
        const QString parent = levels.mid(0, i).join("::");
        if (!picker->tree().isExpanded(parent))
            picker->expandOrCollapse(parent);
    }
    // Widgets scheduled for deletion during expansion are destroyed now, so they cannot be the row
    // that matches below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QWidget* row = nullptr;
    // The row is found by its "deckName" property holding the full name; the last match wins.
    for (QWidget* candidate : picker->findChildren<QWidget*>())
        if (candidate->property("deckName").toString() == name)
            row = candidate;
    ASSERT_NE(row, nullptr) << name.toStdString();
    QTest::mouseClick(row, Qt::LeftButton);
}

}

TEST_F(DeckSettingTest, MoveGoesThroughThePickerAndRefusesItsOwnTree)
{
    // Picking the deck itself as the target is refused with a toast, and the name stays
    // "Words::Verbs".
    const qint64 sub = createDeck("Verbs", "Words");
    auto* page = open(sub);
    QTest::mouseClick(row(page, "moveRow"), Qt::LeftButton);
    auto* picker = qobject_cast<LxSelectDecksWidget*>(navigator->top());
    ASSERT_NE(picker, nullptr);
    pick(picker, "Words::Verbs");
    confirmWith(nullptr);
    EXPECT_EQ(toasts(), QStringList { changeLangeString(DeckMaintenance::kMoveIntoItself) });
    EXPECT_EQ(DeckMaintenance::deckRecord(db(), sub)->value("name"), "Words::Verbs");

    QTest::mouseClick(row(page, "moveRow"), Qt::LeftButton);
    picker = qobject_cast<LxSelectDecksWidget*>(navigator->top());
    ASSERT_NE(picker, nullptr);
    pick(picker, "Other");
    QLabel* title = nullptr;
    // Polls for a visible confirm title, since the confirm for a valid target opens as an overlay.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        for (QLabel* label : window.findChildren<QLabel*>("confirmTitle"))
            if (label->isVisible())
                title = label;
        return title != nullptr;
    }));
    EXPECT_EQ(title->text(), QStringLiteral("确定要将当前记忆库移动到：Other"));
    confirmWith(nullptr);
    // Moving keeps the last name level under the new parent: "Words::Verbs" to "Other" gives
    // "Other::Verbs".
    EXPECT_EQ(DeckMaintenance::deckRecord(db(), sub)->value("name"), "Other::Verbs");
    // The home's list is not told: the toast sends the user there.
    EXPECT_EQ(toasts().value(1), changeLangeString("移动成功，请在首页刷新查看～"));
    // The open screen's own deck map and name label follow the move.
    EXPECT_EQ(page->deckMap().value("name"), "Other::Verbs");
    EXPECT_EQ(page->findChild<QLabel*>("deckName")->text(), "Other::Verbs");
}

TEST_F(DeckSettingTest, RenameThenDeleteWorkOnTheRenamedDeck)
{
    const qint64 sub = createDeck("Verbs", "Words");
    const qint64 card = addCard(sub, 0);
    auto* page = open(wordsId);
    // Renaming the parent renames its child as well, "Words::Verbs" → "Vocabulary::Verbs".
    tapAndEnter(row(page, "renameRow"), "Vocabulary");
    EXPECT_EQ(page->deckMap().value("name"), "Vocabulary");
    EXPECT_EQ(DeckMaintenance::deckRecord(db(), sub)->value("name"), "Vocabulary::Verbs");

    // Deleting the renamed parent removes both decks and the child's card, with no toast.
    tapAndConfirm(row(page, "deleteRow"));
    EXPECT_TRUE(toasts().isEmpty()) << toasts().join(",").toStdString();
    EXPECT_FALSE(DeckMaintenance::deckRecord(db(), wordsId));
    EXPECT_FALSE(DeckMaintenance::deckRecord(db(), sub));
    EXPECT_EQ(db().count("cards", "id = ?", { card }), 0);
    // Back on the tab shell.
    EXPECT_TRUE(testsupport::waitUntil([&] { return navigator->count() == 1; }));
}

TEST_F(DeckSettingTest, DeletingADeckThatIsAlreadyGoneIsAnError)
{
    auto* page = open(otherId);
    // The deck is deleted behind the screen's back, so its own delete hits a missing deck. It
    // toasts kDeckMissing and the screen stays on top.
    ASSERT_TRUE(decks().deletedecks("Other").ok());
    tapAndConfirm(row(page, "deleteRow"));
    EXPECT_EQ(toasts(), QStringList { changeLangeString(DeckMaintenance::kDeckMissing) });
    EXPECT_EQ(navigator->top(), page);
}

} // namespace

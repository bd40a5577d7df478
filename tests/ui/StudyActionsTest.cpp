/*
 * Drives the actions of the study screen as a user does: the settings sheet's tiles with their
 * confirmations, and the collect, remark, flag and style controls, full screen, flip animation,
 * reset and undo, each checked in the database and on screen. A shared helper finds whichever
 * overlay sheet is visible. Another taps a tile and, when asked, the confirmation button. Two
 * fixtures build the screen's starting state: a session with a deletable review card whose note
 * has a second card, and a session whose single card has a tagged note and a conflicting remark.
 */
#include "StudyFixture.h"

#include "common/Translations.h"
#include "component/CardView.h"
#include "component/OverlayRoute.h"
#include "page/study/LxStudyFlagPopOverWidget.h"
#include "page/study/LxStudyMoreSettingWidget.h"
#include "page/study/LxStudyNoteAddWidget.h"
#include "page/study/LxStudyStyleSettingWidget.h"

#include <QCheckBox>
#include <QFrame>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QToolButton>

namespace study_actions_test {

namespace {

// The id of the card the study page currently holds, or 0 when it holds none.
qint64 shownId(LxStudyWidget* page)
{
    return page->currentCard().value("id").toLongLong();
}

}

class StudyActionsTest : public StudyTest {
protected:
    // Returns content of type T from the first visible overlay that has it, or nullptr when none
    // does; tests wait for nullptr to know a sheet has closed.
    template <typename T> T* sheetOf()
    {
        for (OverlayRoute* route : window.findChildren<OverlayRoute*>())
            if (route->isVisible())
                if (T* content = route->findChild<T*>())
                    return content;
        return nullptr;
    }
    // Opens the settings sheet and taps a tile; confirms when the tile asks.
    void sheetAction(LxStudyWidget* page, const char* tile, bool confirm)
    {
        QTest::mouseClick(page->findChild<QToolButton*>("moreButton"), Qt::LeftButton);
        auto* sheet = sheetOf<LxStudyMoreSettingWidget>();
        ASSERT_NE(sheet, nullptr);
        QTest::mouseClick(sheet->findChild<QPushButton*>(QString("tile_") + tile), Qt::LeftButton);
        if (!confirm)
            return;
        QPushButton* ok = nullptr;
        for (OverlayRoute* route : window.findChildren<OverlayRoute*>())
            if (route->isVisible() && route->findChild<QPushButton*>("confirmOk"))
                ok = route->findChild<QPushButton*>("confirmOk");
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
    }
    // Adds a review card in the fixture's deck and sets the tags of its note, not of the card.
    qint64 addNoteWithTags(const QString& tags)
    {
        const qint64 id = addReview(deckId);
        db().update("notes", { { "tags", tags } }, "id = ?", { card(id)["nid"] });
        return id;
    }
};

// A review card whose note has a second card not due today, and a due learning card.
class StudyDeleteSuspendTest : public StudyActionsTest {
protected:
    // The learning card was due a minute ago and counts as learning. The sibling shares the review
    // card's note but is due five study days ahead, so it is not in today's counts. The review log
    // row lets the delete test check that the card's log goes with it.
    void SetUp() override
    {
        StudyActionsTest::SetUp();
        learning = addLearning(deckId, nowSecond() - 60);
        review = addReview(deckId);
        nid = card(review)["nid"].toLongLong();
        sibling = addCardOfNote(nid, deckId, 2, 2, db().studyDay().index + 5, 5);
        db().insert("revlog",
            { { "id", 1 }, { "cid", review }, { "usn", 0 }, { "ease", 3 }, { "ivl", 3 }, { "lastIvl", 0 },
                { "factor", 2500 }, { "time", 0 }, { "type", 1 } });
        page = open(deckId);
        // Although the learning card is due, the session is expected to open on the review card,
        // with counters 0/1/1.
        ASSERT_EQ(shownId(page), review); // a session opens with a review or new card
        EXPECT_EQ(counters(page), "0/1/1");
    }

    qint64 learning = 0;
    qint64 review = 0;
    qint64 nid = 0;
    qint64 sibling = 0;
    // QPointer becomes null when the page is destroyed, which is how closed() can tell that the
    // session ended.
    QPointer<LxStudyWidget> page;
};

TEST_F(StudyDeleteSuspendTest, DeleteKeepsASharedNoteAndShowsTheNextCard)
{
    // Only the card goes: its log rows go too, while the note stays because its sibling still uses
    // it. The review count falls to 0 and the learning card takes the screen.
    sheetAction(page, "delete", true);
    EXPECT_TRUE(card(review).isEmpty());
    EXPECT_EQ(revlogRows(review), 0);
    // The note lives on with its other card.
    EXPECT_EQ(db().count("notes", "id = ?", { nid }), 1);
    EXPECT_EQ(card(sibling)["nid"].toLongLong(), nid);
    EXPECT_EQ(toasts().last(), changeLangeString("删除成功"));
    EXPECT_EQ(counters(page), "0/1/0");
    EXPECT_EQ(shownId(page), learning);
    EXPECT_EQ(page->cardViewController()->cardId(), learning);
}

TEST_F(StudyDeleteSuspendTest, SuspendingTheLastCardEndsTheSession)
{
    sheetAction(page, "delete", true);
    ASSERT_EQ(shownId(page), learning);
    // Suspending the last card, a learning one, empties the lists and ends the session.
    sheetAction(page, "suspend", true);
    EXPECT_EQ(card(learning)["queue"].toInt(), -1);
    EXPECT_EQ(toasts().mid(toasts().size() - 2).join("|").toStdString(),
        (changeLangeString("暂停成功") + "|" + changeLangeString("今日任务已经完成")).toStdString());
    ASSERT_TRUE(closed(page));
    EXPECT_EQ(backCalls, 1);
}

// A review card whose note is tagged "remarked::t1", shown once its card view has the card;
// another note's remark already holds the id a new remark of this card would take.
class StudyCardOnScreenTest : public StudyActionsTest {
protected:
    // The remark row takes the card's id but belongs to another note (cid and nid 7), so a remark
    // saved under the card id would collide with it. The wait ensures the card view has loaded the
    // card before any action.
    void SetUp() override
    {
        StudyActionsTest::SetUp();
        id = addNoteWithTags("remarked::t1");
        nid = card(id)["nid"].toLongLong();
        db().insert("remarks",
            { { "id", id }, { "cid", 7 }, { "nid", 7 }, { "marks", "other" }, { "voices", "" }, { "data", "" },
                { "mod", 0 } });
        page = open(deckId);
        ASSERT_EQ(shownId(page), id);
        ASSERT_TRUE(testsupport::waitUntil([&] { return page->cardView()->viewCard().has_value(); }));
    }

    qint64 id = 0;
    qint64 nid = 0;
    QPointer<LxStudyWidget> page;
};

TEST_F(StudyCardOnScreenTest, CollectTogglesTheFavouriteTagAndTheIconFollowsAtOnce)
{
    // Collect: "remarked" is not the favourite tag; the icon follows at once.
    auto* collect = page->findChild<QToolButton*>("collectButton");
    EXPECT_FALSE(page->isCollected());
    QTest::mouseClick(collect, Qt::LeftButton);
    EXPECT_TRUE(collect->property("filled").toBool());
    // The favourite tag is prepended with "::". Tags that merely contain "marked", like
    // "remarked", are not taken for it, and a second tap removes only the prefix.
    EXPECT_EQ(db().queryOne("notes", "id = ?", { nid })->value("tags").toString(), "marked::remarked::t1");
    QTest::mouseClick(collect, Qt::LeftButton);
    EXPECT_FALSE(collect->property("filled").toBool());
    EXPECT_EQ(db().queryOne("notes", "id = ?", { nid })->value("tags").toString(), "remarked::t1");
}

TEST_F(StudyCardOnScreenTest, RemarkIsSavedUnderAFreshIdAndGoesWhenEmptied)
{
    // Remark: saved under a fresh id, the other note's remark untouched; emptied, it goes.
    auto* remark = page->findChild<QToolButton*>("remarkButton");
    QTest::mouseClick(remark, Qt::LeftButton);
    auto* editor = sheetOf<LxStudyNoteAddWidget>();
    ASSERT_NE(editor, nullptr);
    editor->textBox()->setPlainText("记住它");
    editor->save();
    const auto saved = db().queryOne("remarks", "nid = ?", { nid });
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->value("marks").toString(), "记住它");
    EXPECT_EQ(saved->value("cid").toLongLong(), id);
    // The new remark gets its own id, not the card id, and the other note's row keeps its text.
    EXPECT_NE(saved->value("id").toLongLong(), id);
    EXPECT_EQ(db().queryOne("remarks", "id = ?", { id })->value("marks").toString(), "other");
    EXPECT_TRUE(remark->property("filled").toBool());
    ASSERT_TRUE(testsupport::waitUntil([&] { return sheetOf<LxStudyNoteAddWidget>() == nullptr; }));
    QTest::mouseClick(remark, Qt::LeftButton);
    editor = sheetOf<LxStudyNoteAddWidget>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->textBox()->toPlainText(), "记住它");
    editor->textBox()->clear();
    // Saving an empty text deletes the note's remark instead of storing an empty one.
    editor->save();
    EXPECT_EQ(db().count("remarks", "nid = ?", { nid }), 0);
    EXPECT_FALSE(remark->property("filled").toBool());
}

// A remark whose save fails (the table gone) is said, and the sheet stays open with the text:
// saved once the table is back, it closes.
TEST_F(StudyCardOnScreenTest, ARemarkWhoseSaveFailedStaysInItsOpenSheet)
{
    auto* remark = page->findChild<QToolButton*>("remarkButton");
    QTest::mouseClick(remark, Qt::LeftButton);
    QPointer<LxStudyNoteAddWidget> editor = sheetOf<LxStudyNoteAddWidget>();
    ASSERT_NE(editor, nullptr);
    editor->textBox()->setPlainText("我写的笔记");
    // Renaming the table makes the save fail. It is renamed back before the checks, so the second
    // save works and nothing carries into the next test.
    db().execute("ALTER TABLE remarks RENAME TO remarks_away");
    QTest::mouseClick(editor->findChild<QPushButton*>("remarkSave"), Qt::LeftButton);
    db().execute("ALTER TABLE remarks_away RENAME TO remarks");
    EXPECT_EQ(toasts().last(), changeLangeString("操作失败，请重试"));
    // QPointer shows the editor was not destroyed by the failure; it stays the visible sheet with
    // the typed text.
    ASSERT_TRUE(editor);
    EXPECT_EQ(sheetOf<LxStudyNoteAddWidget>(), editor.data());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->textBox()->toPlainText(), "我写的笔记");
    EXPECT_EQ(db().count("remarks", "nid = ?", { nid }), 0);

    QTest::mouseClick(editor->findChild<QPushButton*>("remarkSave"), Qt::LeftButton);
    EXPECT_EQ(db().queryOne("remarks", "nid = ?", { nid }).value_or(QVariantMap()).value("marks").toString(),
        "我写的笔记");
    EXPECT_TRUE(testsupport::waitUntil([&] { return sheetOf<LxStudyNoteAddWidget>() == nullptr; }));
}

TEST_F(StudyCardOnScreenTest, FlagIsSetThroughThePopOversMenu)
{
    auto* flag = page->findChild<LxStudyFlagPopOverWidget*>();
    flag->openMenu();
    QTest::mouseClick(flag->popOver()->findChild<QWidget*>("flagRow3"), Qt::LeftButton);
    // The flag is written to the database asynchronously, hence the wait. The control and the
    // page's current card must then agree on 3.
    ASSERT_TRUE(testsupport::waitUntil([&] { return card(id)["flags"].toInt() == 3; }));
    EXPECT_EQ(flag->flag(), 3);
    EXPECT_EQ(page->currentCard()["flags"].toInt(), 3);
    // The pop-over is hidden so it does not stay open after the test.
    flag->popOver()->hide();
}

TEST_F(StudyCardOnScreenTest, TheStylePanelShowsTheCardAgain)
{
    QSignalSpy shown(page->cardView(), &CardView::sideShown);
    sheetAction(page, "styleSettings", false);
    auto* style = sheetOf<LxStudyStyleSettingWidget>();
    ASSERT_NE(style, nullptr);
    // A font size change re-renders the card, which emits sideShown exactly once.
    style->setFontSize(20);
    EXPECT_EQ(shown.count(), 1);
    OverlayRoute::of(style)->close();
}

TEST_F(StudyCardOnScreenTest, FullScreenFloatsTheCountersOverTheCard)
{
    // Full screen: the bars give way, the counters float over the card.
    QTest::mouseClick(page->findChild<QToolButton*>("moreButton"), Qt::LeftButton);
    sheetOf<LxStudyMoreSettingWidget>()->setFullScreen(true);
    EXPECT_FALSE(page->findChild<QWidget*>("studyTopBar")->isVisible());
    EXPECT_FALSE(page->findChild<QWidget*>("studyToolbar")->isVisible());
    EXPECT_TRUE(page->findChild<QWidget*>("fullScreenOverlay")->isVisible());
    // The floating counters mirror the one review card of this session.
    EXPECT_EQ(page->findChild<QLabel*>("overlayReview")->text(), "1");
    sheetOf<LxStudyMoreSettingWidget>()->setFullScreen(false);
    EXPECT_TRUE(page->findChild<QWidget*>("studyTopBar")->isVisible());
    EXPECT_FALSE(page->findChild<QWidget*>("fullScreenOverlay")->isVisible());
    OverlayRoute::of(sheetOf<LxStudyMoreSettingWidget>())->close();
}

TEST_F(StudyCardOnScreenTest, TheFlipAnimationSwitchedInTheSheetTurnsTheCardOnTheOpenScreen)
{
    const auto switchInSheet = [&](bool on) {
        QTest::mouseClick(page->findChild<QToolButton*>("moreButton"), Qt::LeftButton);
        auto* sheet = sheetOf<LxStudyMoreSettingWidget>();
        ASSERT_NE(sheet, nullptr);
        auto* box = sheet->findChild<QCheckBox*>("switch_flipAnimation");
        // The switch starts off, so turning it on expects it unchecked and turning it off expects
        // it checked.
        ASSERT_EQ(box->isChecked(), !on);
        box->click();
        OverlayRoute::of(sheet)->close();
        ASSERT_TRUE(testsupport::waitUntil([&] { return sheetOf<LxStudyMoreSettingWidget>() == nullptr; }));
    };
    CardView* view = page->cardView();
    switchInSheet(true);
    tapKey(page, Qt::Key_Space);
    EXPECT_TRUE(view->isFlipAnimating());
    ASSERT_TRUE(testsupport::waitUntil([&] { return !view->isFlipAnimating(); }));

    // The card is turned back to its front before the animation is switched off, so the next
    // flipBack is a real flip that would animate if the setting were still on.
    page->cardViewController()->flipFront();
    switchInSheet(false);
    page->cardViewController()->flipBack();
    EXPECT_FALSE(view->isFlipAnimating());
}

TEST_F(StudyCardOnScreenTest, ResetMakesItANewCardThatStaysOnScreen)
{
    // Reset: a new card, listed once among today's new cards, and still shown.
    tapKey(page, Qt::Key_Space);
    // A review card's answer offers four buttons. After the reset, the same card is new, counted
    // once among new cards, and offers three.
    ASSERT_EQ(page->answerBar()->btnCount(), 4);
    sheetAction(page, "reset", true);
    EXPECT_EQ(toasts().last(), changeLangeString("重置成功"));
    const QVariantMap reset = card(id);
    EXPECT_EQ(reset["queue"].toInt(), 0);
    EXPECT_EQ(reset["type"].toInt(), 0);
    EXPECT_EQ(reset["ivl"].toInt(), 0);
    EXPECT_EQ(reset["due"].toInt(), 0);
    EXPECT_EQ(counters(page), "1/0/0");
    EXPECT_EQ(shownId(page), id);
    EXPECT_EQ(page->currentCard()["queue"].toInt(), 0);
    ASSERT_NE(page->answerBar(), nullptr);
    EXPECT_EQ(page->answerBar()->btnCount(), 3);
}

TEST_F(StudyCardOnScreenTest, UndoFromTheSheetTakesAnAnswerBack)
{
    tapKey(page, Qt::Key_Space);
    sheetAction(page, "reset", true);
    ASSERT_EQ(page->currentCard()["queue"].toInt(), 0);
    // Undo from the sheet takes an answer back.
    answer(page, "忘记");
    ASSERT_EQ(card(id)["queue"].toInt(), 1);
    ASSERT_EQ(revlogRows(id), 1);
    tapKey(page, Qt::Key_Space);
    sheetAction(page, "undo", false);
    EXPECT_EQ(card(id)["queue"].toInt(), 0);
    EXPECT_EQ(revlogRows(id), 0);
    EXPECT_FALSE(page->isAnswerShown());
    EXPECT_EQ(page->currentCard()["queue"].toInt(), 0);
}

} // namespace study_actions_test

/*
 * Exercises the review pager, LxReviewCardsWidget, on top of the study fixture's database. Each
 * test fills a shared list of card rows and pushes a pager onto the navigator. It then drives the
 * pager through keys, clicks and direct calls, and checks the shown index, the card views kept
 * alive, the database rows and the caller's list. openPager and openList share the list member, so
 * a test either fills it from ids or builds it by hand before calling openList. closedCalls counts
 * the close callback handed to the pager.
 */
#include "StudyFixture.h"

#include "common/Translations.h"
#include "component/CardView.h"
#include "component/CardViewController.h"
#include "component/LxAudioHandler.h"
#include "component/LxPlayAudioSectionWidget.h"
#include "component/LxPlayAudioWidget.h"
#include "component/OverlayRoute.h"
#include "page/deck/LxReviewCardsWidget.h"
#include "page/edit/LxCreatCardsWidget.h"
#include "page/study/LxStudyMoreSettingWidget.h"
#include "service/study/StudyPreferences.h"

#include <QToolButton>
#include <QWebEngineView>

class ReviewPagerTest : public StudyTest
{
protected:
    void TearDown() override
    {
        // One test points this global at a handler it owns through a unique_ptr; clearing it here
        // keeps later tests from reaching that object after it is freed.
        globals::audioHandler = nullptr;
        StudyTest::TearDown();
    }

    // Replaces the fixture's list with fresh rows read by card() for each id, in order, so a
    // repeated id gives repeated rows. The index may lie outside the list, as it does with 5 on a
    // one-card list.
    LxReviewCardsWidget* openPager(const QList<qint64>& ids, int index = 0)
    {
        list = std::make_shared<QList<QVariantMap>>();
        for (qint64 id : ids)
            list->append(card(id));
        return openList(index);
    }
    LxReviewCardsWidget* openList(int index)
    {
        LxReviewCardsWidget::Options options;
        // Both delays are zeroed, and the tests check turns and readings right after the key
        // events or calls without waiting for them.
        options.readDelayMs = 0;
        options.turnMs = 0;
        // The pager gets a CardRows over the same shared list, so rows it rewrites or removes show
        // up in list, which the tests read as the caller's list. The lambda counts each time the
        // pager reports that it closed.
        auto* page = new LxReviewCardsWidget(std::make_shared<CardRows>(list), index, [this] { ++closedCalls; }, options);
        // Pushed over whatever the navigator shows on top; the single event pass lets the page set
        // itself up before the test inspects it.
        app().routerPush(navigator->top(), page);
        QCoreApplication::processEvents();
        return page;
    }
    // Counts the web views among the page's descendants; the pager is checked to hold no more than
    // three, the shown card and its two neighbours.
    static int webViews(LxReviewCardsWidget* page) { return int(page->findChildren<QWebEngineView*>().size()); }
    static QString position(LxReviewCardsWidget* page)
    {
        // A one-based position over the list size, for example "4/5000" at index 3, and "6/1" for
        // index 5 on a one-card list.
        return page->findChild<QLabel*>("reviewPosition")->text();
    }
    // The shown card is the one at the index: its row, its view and its neighbours' views.
    void expectShown(LxReviewCardsWidget* page, int index)
    {
        ASSERT_EQ(page->currentIndex(), index);
        EXPECT_EQ(page->currentCardMap(), list->at(index));
        ASSERT_NE(page->controllerAt(index), nullptr);
        EXPECT_EQ(page->controllerAt(index)->cardId(), list->at(index).value("id").toLongLong());
        // A neighbour exists only inside the list: at index 4999 of 5000 the view at 4998 is kept
        // but none at 5000, and at index 0 there is none at -1.
        EXPECT_EQ(page->controllerAt(index + 1) != nullptr, index + 1 < list->size());
        EXPECT_EQ(page->controllerAt(index - 1) != nullptr, index > 0);
        // Every move lands on the question side, so the answer is never showing right after a
        // turn.
        EXPECT_FALSE(page->backShown());
        EXPECT_LE(webViews(page), 3);
    }
    // Imitates a held key: one press, then repeats release/press pairs sent with sendKey's extra
    // flag set, then one plain release. The first test expects a whole hold of Right to turn a
    // single card.
    static void holdKey(QWidget* target, Qt::Key key, int repeats)
    {
        sendKey(target, QEvent::KeyPress, key);
        for (int i = 0; i < repeats; ++i) {
            sendKey(target, QEvent::KeyRelease, key, true);
            sendKey(target, QEvent::KeyPress, key, true);
        }
        sendKey(target, QEvent::KeyRelease, key);
    }
    // Opens the more sheet through moreButton, finds the visible overlay route that holds the
    // settings sheet, clicks the tile named "tile_" plus tile, then confirms. A missing sheet or
    // confirmation fails the test; the ASSERT inside this void helper ends only the helper.
    void sheetAction(LxReviewCardsWidget* page, const char* tile)
    {
        QTest::mouseClick(page->findChild<QToolButton*>("moreButton"), Qt::LeftButton);
        LxStudyMoreSettingWidget* sheet = nullptr;
        for (OverlayRoute* route : window.findChildren<OverlayRoute*>())
            if (route->isVisible() && route->findChild<LxStudyMoreSettingWidget*>())
                sheet = route->findChild<LxStudyMoreSettingWidget*>();
        ASSERT_NE(sheet, nullptr);
        QTest::mouseClick(sheet->findChild<QPushButton*>(QString("tile_") + tile), Qt::LeftButton);
        // The confirmation is searched for again after the tile click because it comes up as its
        // own overlay; the first visible route with a confirmOk button is used, and the helper
        // returns there.
        for (OverlayRoute* route : window.findChildren<OverlayRoute*>())
            if (route->isVisible())
                if (auto* ok = route->findChild<QPushButton*>("confirmOk")) {
                    QTest::mouseClick(ok, Qt::LeftButton);
                    return;
                }
        FAIL() << "no confirmation";
    }
    // The card row's nid column gives the note the card belongs to.
    qint64 noteOf(qint64 cardId) { return card(cardId).value("nid").toLongLong(); }
    // Gives an empty map when no notes row has the id, which lets deletions be checked with
    // isEmpty.
    QVariantMap note(qint64 nid) { return db().queryOne("notes", "id = ?", { nid }).value_or(QVariantMap()); }
    // One review log row for the card with fixed values; the delete test counts these rows per
    // card to see which logs went with a deleted card.
    void addRevlog(qint64 cardId)
    {
        db().insert("revlog",
            { { "id", db().newId("revlog") }, { "cid", cardId }, { "usn", 0 }, { "ease", 3 }, { "ivl", 1 },
                { "lastIvl", 0 }, { "factor", 2500 }, { "time", 0 }, { "type", 1 } });
    }

    // Shared with the pager through CardRows; after deletions and writes the tests read it as the
    // list the opener holds.
    std::shared_ptr<QList<QVariantMap>> list;
    // Raised by the pager's close callback; tests expect exactly one call once the pager is gone.
    int closedCalls = 0;
};

// Ten real cards repeat to fill 5000 rows, so row i holds card real[i % 10]; for example row 4999
// holds real[9]. Opened at index 3, the position reads "4/5000", and exactly three views exist for
// the whole list.
TEST_F(ReviewPagerTest, AFiveThousandCardListTurnsWithKeysOnThreeCardViews)
{
    QList<qint64> real;
    for (int i = 0; i < 10; ++i)
        real << addReview(deckId);
    list = std::make_shared<QList<QVariantMap>>();
    for (int i = 0; i < 5000; ++i)
        list->append(card(real[i % real.size()]));
    QPointer<LxReviewCardsWidget> page = openList(3);
    EXPECT_EQ(position(page), "4/5000");
    expectShown(page, 3);
    EXPECT_EQ(webViews(page), 3);

    // Space held down turns nothing until it is let go; then the card shows its answer.
    sendKey(page, QEvent::KeyPress, Qt::Key_Space);
    EXPECT_FALSE(page->backShown());
    sendKey(page, QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_TRUE(page->backShown());
    // The button's label changes once the answer shows; comparing through changeLangeString keeps
    // the check tied to the current language.
    EXPECT_EQ(page->findChild<QPushButton*>("showAnswerButton")->text(), changeLangeString("显示问题"));

    // Left and Right turn one card per release; a held Right turns once.
    tapKey(page, Qt::Key_Left);
    expectShown(page, 2);
    EXPECT_EQ(page->findChild<QPushButton*>("showAnswerButton")->text(), changeLangeString("查看答案"));
    // Five repeat pairs of a held Right move from index 2 to 3 and no further.
    holdKey(page, Qt::Key_Right, 5);
    expectShown(page, 3);
    // Thirty taps from index 3 land on 33, the position reads "34/5000", and there are still three
    // views.
    for (int i = 0; i < 30; ++i)
        tapKey(page, Qt::Key_Right);
    expectShown(page, 33);
    EXPECT_EQ(position(page), "34/5000");
    EXPECT_EQ(webViews(page), 3);
    // Modified keys are not the pager's.
    QKeyEvent ctrlRight(QEvent::KeyRelease, Qt::Key_Right, Qt::ControlModifier);
    QApplication::sendEvent(page, &ctrlRight);
    EXPECT_EQ(page->currentIndex(), 33);

    // The ends of the list stop the keys.
    page->animateToPage(4999);
    expectShown(page, 4999);
    // At 4999 there is no next card: Right leaves both the index and "5000/5000" as they were.
    tapKey(page, Qt::Key_Right);
    EXPECT_EQ(page->currentIndex(), 4999);
    EXPECT_EQ(position(page), "5000/5000");
    EXPECT_EQ(webViews(page), 3);
    page->animateToPage(0);
    tapKey(page, Qt::Key_Left);
    expectShown(page, 0);
    // At index 0 there is no left neighbour, so the check is that no more than three views exist
    // rather than exactly three.
    EXPECT_LE(webViews(page), 3);
}

// For each setting of the global doubleTapFlipEnabled, a double click on the shown card view is
// expected to turn the card only when the setting is on.
TEST_F(ReviewPagerTest, DoubleTapTurnsTheCardOnlyWhenSwitchedOn)
{
    QPointer<LxReviewCardsWidget> page = openPager({ addReview(deckId), addReview(deckId) });
    CardView* view = page->shownCardView();
    ASSERT_NE(view, nullptr);
    for (bool enabled : { false, true }) {
        globals::doubleTapFlipEnabled = enabled;
        // The event is sent straight to the card view at a point inside it, and the following
        // event pass lets the turn take effect before backShown is read.
        QMouseEvent tap(QEvent::MouseButtonDblClick, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &tap);
        QCoreApplication::processEvents();
        EXPECT_EQ(page->backShown(), enabled) << enabled;
    }
    // After the enabled pass the answer is showing, so clicking the button turns the card back to
    // its question.
    QTest::mouseClick(page->findChild<QPushButton*>("showAnswerButton"), Qt::LeftButton);
    EXPECT_FALSE(page->backShown());
}

// Index 5 on a one-card list: the position reads "6/1", there is no web view and the answer button
// is hidden. The play shortcut, delete and reset calls then change nothing: no playback, the pager
// stays on top, and the card row is kept.
TEST_F(ReviewPagerTest, WithoutACardTheKeysAndActionsDoNothing)
{
    const qint64 id = addReview(deckId);
    QPointer<LxReviewCardsWidget> page = openPager({ id }, 5);
    EXPECT_EQ(position(page), "6/1");
    EXPECT_FALSE(page->findChild<QPushButton*>("showAnswerButton")->isVisible());
    EXPECT_EQ(webViews(page), 0);
    int played = 0;
    QObject shortcutOwner;
    // The callback's lambda captures the local counter, so the global is cleared at the end,
    // before the counter goes out of scope.
    globals::playShortcutCallback = GuardedCallback(&shortcutOwner, [&] { ++played; });
    for (Qt::Key key : { Qt::Key_E, Qt::Key_P, Qt::Key_Space, Qt::Key_Right })
        tapKey(page, key);
    page->deleteCard();
    page->resetCard();
    EXPECT_EQ(played, 0);
    EXPECT_EQ(navigator->top(), page.data());
    EXPECT_FALSE(card(id).isEmpty());
    globals::playShortcutCallback = nullptr;
}

// Each case sets audioReadAutoToBackEnable, opens a fresh pager on two cards, shows the answer if
// asked, ends a reading from the play button or from the play bar, then checks the side and the
// index. For example "button, answer, auto on" ends on index 1 with the question showing, while
// "button, answer, auto off" keeps the answer on index 0.
TEST_F(ReviewPagerTest, TheEndOfAReadingTurnsAndMovesOnAsThePreferencesSay)
{
    struct Case {
        const char* name;
        bool autoToBack;
        bool fromPlayBar;
        bool startOnBack;
        bool backAfter;
        int indexAfter;
    };
    const Case cases[] = {
        { "button, question, auto on", true, false, false, true, 0 },
        { "button, answer, auto on", true, false, true, false, 1 },
        { "button, question, auto off", false, false, false, false, 0 },
        { "button, answer, auto off", false, false, true, true, 0 },
        { "bar, question, auto off", false, true, false, false, 0 },
        { "bar, answer, auto off", false, true, true, false, 1 },
        { "bar, question, auto on", true, true, false, true, 0 },
    };
    const QList<qint64> ids { addReview(deckId), addReview(deckId) };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app().sp().setBool("audioReadAutoToBackEnable", c.autoToBack);
        QPointer<LxReviewCardsWidget> page = openPager(ids);
        if (c.startOnBack)
            page->onTapShowAnswer();
        if (c.fromPlayBar)
            page->onPlayBarFinished();
        else
            page->playButton()->finishReading();
        EXPECT_EQ(page->backShown(), c.backAfter);
        EXPECT_EQ(page->currentIndex(), c.indexAfter);
        // Each pager is left and awaited until it is destroyed, so the next case's pager is not
        // pushed over it.
        page->leave();
        ASSERT_TRUE(testsupport::waitUntil([&] { return page.isNull(); }));
    }
    // On the last card's answer the pager stays.
    app().sp().setBool("audioReadAutoToBackEnable", true);
    // On the last card's answer with auto on there is no next card to move to, so the index stays
    // at 1.
    QPointer<LxReviewCardsWidget> page = openPager(ids, 1);
    page->onTapShowAnswer();
    page->playButton()->finishReading();
    EXPECT_EQ(page->currentIndex(), 1);
}

// P reads the side on screen wherever the pager went, both ways: pressed at once after a move,
// before the shown card has handed over its text, and pressed once it has; on the question and
// on the answer. A neighbour's view loaded its card before it was shown.
TEST_F(ReviewPagerTest, PReadsTheSideOnScreenAfterMovesBothWays)
{
    QList<qint64> ids;
    for (int i = 0; i < 8; ++i)
        ids << addReview(deckId);
    QPointer<LxReviewCardsWidget> page = openPager(ids, 0);
    LxPlayAudioWidget* button = page->playButton();
    // The expected question text is "q" followed by the note id of the shown row, for example
    // "q42" for note 42.
    const auto question = [&] {
        return QStringLiteral("q%1").arg(noteOf(list->at(page->currentIndex()).value("id").toLongLong()));
    };
    // The text P asked to be read: the last request, once a new one came.
    const auto readOnP = [&]() -> QString {
        const qsizetype before = button->readRequests().size();
        tapKey(page, Qt::Key_P);
        // Waits for the request count to grow; the marker string stands in for no new request,
        // which makes a failed EXPECT print something readable.
        if (!testsupport::waitUntil([&] { return button->readRequests().size() > before; }))
            return QStringLiteral("<nothing read>");
        return button->readRequests().constLast().text;
    };
    // Over eight cards the moves go 0 to 4, then 1, then 7, then 0, then 1, so both ends of the
    // list and both directions are covered.
    const struct {
        const char* name;
        Qt::Key key;
        int steps;
    } moves[] = {
        { "right to the fifth card", Qt::Key_Right, 4 },
        { "left back to the second", Qt::Key_Left, 3 },
        { "right to the last", Qt::Key_Right, 6 },
        { "left to the first", Qt::Key_Left, 7 },
        { "right once", Qt::Key_Right, 1 },
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(move.name);
        for (int i = 0; i < move.steps; ++i)
            tapKey(page, move.key);
        // At once: the shown card's text is taken now.
        EXPECT_EQ(readOnP(), question());
        // Once the shown card handed its text over by itself.
        ASSERT_TRUE(testsupport::waitUntil([&] { return button->readText() == question(); }));
        EXPECT_EQ(readOnP(), question());
        // The answer, at once after the turn.
        tapKey(page, Qt::Key_Space);
        ASSERT_TRUE(page->backShown());
        const QString answer = readOnP();
        // The answer's reading holds the question text and ends with "a".
        EXPECT_TRUE(answer.endsWith(QStringLiteral("a"))) << answer.toStdString();
        EXPECT_TRUE(answer.contains(question())) << answer.toStdString();
        // Reading on the answer leaves the play button no longer on the front side.
        EXPECT_FALSE(button->isFront());
        // Turning back to the question makes each move start from the front.
        tapKey(page, Qt::Key_Space);
        ASSERT_FALSE(page->backShown());
    }
}

TEST_F(ReviewPagerTest, ReadingInTheBackgroundFollowsTheListAndStaysInsideIt)
{
    // The test owns this handler and makes it global; TearDown clears the global before the
    // handler is freed.
    auto handler = std::make_unique<LxAudioHandler>();
    globals::audioHandler = handler.get();
    // With media play control switched on, playAction is expected to give the pager a play bar.
    StudyPreferences(app().sp()).setShowMediaPlayControl(true);
    QList<qint64> ids;
    for (int i = 0; i < 6; ++i)
        ids << addReview(deckId);
    QPointer<LxReviewCardsWidget> page = openPager(ids, 1);
    // The play bar reads on from the shown card through the pager's list.
    page->playButton()->playAction();
    ASSERT_NE(page->playBar(), nullptr);
    // The bar's card index follows the pager: 1 at the start and 2 after a Right.
    EXPECT_EQ(page->playBar()->cardIndex(), 1);
    tapKey(page, Qt::Key_Right);
    EXPECT_EQ(page->playBar()->cardIndex(), 2);

    // Back in front: the pager shows the card the reading reached.
    handler->listIndex = 4;
    page->didChangeAppLifecycleState(Qt::ApplicationActive);
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->currentIndex() == 4; }));
    EXPECT_EQ(handler->listIndex, 0);
    expectShown(page, 4);

    // Cards deleted meanwhile: the place reached is kept inside the shorter list.
    page->deleteCard();
    page->deleteCard();
    ASSERT_EQ(list->size(), 4);
    EXPECT_EQ(page->playBar()->cardIndex(), 3);
    // A reached index of 5 on a four-row list is expected to come out as 3, the last row. The
    // pager is sent to 0 first so that the move can be seen.
    handler->listIndex = 5;
    page->animateToPage(0);
    page->didChangeAppLifecycleState(Qt::ApplicationActive);
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->currentIndex() == 3; }));
    expectShown(page, 3);

    // A follow-up due after the pager closed does nothing.
    handler->listIndex = 2;
    page->didChangeAppLifecycleState(Qt::ApplicationActive);
    page->leave();
    ASSERT_TRUE(testsupport::waitUntil([&] { return page.isNull(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(handler->listIndex, 2);
    EXPECT_EQ(closedCalls, 1);
}

TEST_F(ReviewPagerTest, FlagFavouriteResetAndSuspensionWriteTheirRowsAndTheCallersList)
{
    // A learning card with reps, lapses, a known mod and a hierarchical tag; moving the clock a
    // minute forward makes any change to mod visible.
    const qint64 learning = addCard(deckId, 1, 1, nowSecond() + 600, 0);
    db().update("cards", { { "reps", 4 }, { "lapses", 1 }, { "mod", 7 } }, "id = ?", { learning });
    db().update("notes", { { "tags", "a::b" } }, "id = ?", { noteOf(learning) });
    QPointer<LxReviewCardsWidget> page = openPager({ learning });
    setNow(now() + 60 * 1000);

    // Flagging writes flags to both the row and the list, but mod stays at 7.
    page->onFlagSelected(2);
    EXPECT_EQ(card(learning).value("flags").toInt(), 2);
    EXPECT_EQ(card(learning).value("mod").toLongLong(), 7);
    EXPECT_EQ(list->at(0).value("flags").toInt(), 2);

    // Collecting puts "marked" in front of the note's tag ("a::b" becomes "marked::a::b") and
    // stamps the note's and the card's mod with the current second; a second click gives back
    // "a::b".
    QTest::mouseClick(page->findChild<QToolButton*>("collectButton"), Qt::LeftButton);
    EXPECT_EQ(note(noteOf(learning)).value("tags").toString(), "marked::a::b");
    EXPECT_EQ(note(noteOf(learning)).value("mod").toLongLong(), nowSecond());
    EXPECT_EQ(card(learning).value("mod").toLongLong(), nowSecond());
    EXPECT_TRUE(page->isCollected());
    QTest::mouseClick(page->findChild<QToolButton*>("collectButton"), Qt::LeftButton);
    EXPECT_EQ(note(noteOf(learning)).value("tags").toString(), "a::b");
    EXPECT_FALSE(page->isCollected());

    // Suspending moves the queue between -1 and the card's earlier queue 1, in both the row and
    // the list, and each direction shows its own toast.
    sheetAction(page, "suspend");
    EXPECT_EQ(card(learning).value("queue").toInt(), -1);
    EXPECT_EQ(list->at(0).value("queue").toInt(), -1);
    EXPECT_EQ(toasts().last(), changeLangeString("暂停成功"));
    sheetAction(page, "suspend");
    EXPECT_EQ(card(learning).value("queue").toInt(), 1);
    EXPECT_EQ(list->at(0).value("queue").toInt(), 1);
    EXPECT_EQ(toasts().last(), changeLangeString("恢复成功"));

    // Reset after another minute zeroes queue, type, due and ivl, keeps reps, lapses and flags,
    // stamps mod, and leaves the list row equal to the database row.
    setNow(now() + 60 * 1000);
    sheetAction(page, "reset");
    const QVariantMap after = card(learning);
    for (const char* column : { "queue", "type", "due", "ivl" })
        EXPECT_EQ(after.value(column).toLongLong(), 0) << column;
    EXPECT_EQ(after.value("reps").toInt(), 4);
    EXPECT_EQ(after.value("lapses").toInt(), 1);
    EXPECT_EQ(after.value("flags").toInt(), 2);
    EXPECT_EQ(after.value("mod").toLongLong(), nowSecond());
    EXPECT_EQ(list->at(0), after);
    EXPECT_EQ(toasts().last(), changeLangeString("重置成功"));
}

TEST_F(ReviewPagerTest, RemarksAreSavedUpdatedAndDeletedWithoutLosingAnother)
{
    const qint64 first = addReview(deckId);
    const qint64 second = addReview(deckId);
    // Another note's remark already holds the first card's id.
    db().insert("remarks", { { "id", first }, { "cid", 1 }, { "nid", 99 }, { "marks", "other" }, { "voices", "" },
                               { "data", "" }, { "mod", 0 } });
    QPointer<LxReviewCardsWidget> page = openPager({ first, second });

    // The remark is saved against the card's note, so the other row, whose id equals the first
    // card's id, keeps its "other" text.
    page->saveRemark("mine");
    ASSERT_TRUE(page->currentRemarksMap());
    EXPECT_EQ(page->currentRemarksMap()->value("marks").toString(), "mine");
    EXPECT_EQ(page->currentRemarksMap()->value("nid").toLongLong(), noteOf(first));
    EXPECT_EQ(db().queryOne("remarks", "id = ?", { first })->value("marks").toString(), "other");
    // The remark button's filled property shows that the note now has a remark.
    EXPECT_TRUE(page->findChild<QToolButton*>("remarkButton")->property("filled").toBool());

    // A second save updates the same row: exactly one row for the note holds "changed".
    page->saveRemark("changed");
    EXPECT_EQ(db().count("remarks", "nid = ? AND marks = 'changed'", { noteOf(first) }), 1);
    // Emptied without a recording: the row goes.
    page->saveRemark("");
    EXPECT_FALSE(page->currentRemarksMap());
    EXPECT_EQ(db().count("remarks", "nid = ?", { noteOf(first) }), 0);

    // On the next card, a remark with a recording keeps its row when emptied.
    tapKey(page, Qt::Key_Right);
    page->saveRemark("spoken");
    // A recording is set straight in the database, and loadNoteData reads it back before the text
    // is emptied.
    db().update("remarks", { { "voices", "clip.mp3" } }, "nid = ?", { noteOf(second) });
    page->loadNoteData();
    page->saveRemark("");
    ASSERT_TRUE(page->currentRemarksMap());
    EXPECT_EQ(db().queryOne("remarks", "nid = ?", { noteOf(second) })->value("marks").toString(), "");
    // The other note's row, nid 99, survives all of these saves and deletes.
    EXPECT_EQ(db().count("remarks", "nid = 99"), 1);
}

TEST_F(ReviewPagerTest, DeletingTakesTheCardOutOfTheListAndKeepsASharedNote)
{
    // The first two cards share a note.
    const qint64 a = addReview(deckId);
    // Card b shares card a's note; each of the five cards gets one review log row below.
    const qint64 b = addCardOfNote(noteOf(a), deckId, 2, 2, db().studyDay().index, 3);
    QList<qint64> ids { a, b };
    for (int i = 0; i < 3; ++i)
        ids << addReview(deckId);
    for (qint64 id : ids)
        addRevlog(id);
    QPointer<LxReviewCardsWidget> page = openPager(ids);

    // Deleting a removes its card and its log, but keeps b's log and the shared note. The list
    // drops to four, and b is now shown at index 0 as "1/4".
    sheetAction(page, "delete");
    EXPECT_TRUE(card(a).isEmpty());
    EXPECT_EQ(revlogRows(a), 0);
    EXPECT_EQ(revlogRows(b), 1);
    EXPECT_FALSE(note(noteOf(b)).isEmpty());
    EXPECT_EQ(toasts().last(), changeLangeString("删除成功"));
    ASSERT_EQ(list->size(), 4);
    EXPECT_EQ(position(page), "1/4");
    expectShown(page, 0);
    EXPECT_EQ(page->currentNoteMap()->value("id").toLongLong(), noteOf(b));

    // The last card deleted: the one before it is shown.
    page->animateToPage(3);
    const qint64 lastNote = noteOf(ids.last());
    page->deleteCard();
    EXPECT_TRUE(note(lastNote).isEmpty());
    EXPECT_EQ(position(page), "3/3");
    expectShown(page, 2);

    // The only card left deleted: the pager closes and tells its opener once.
    page->deleteCard();
    page->deleteCard();
    ASSERT_EQ(list->size(), 1);
    EXPECT_EQ(closedCalls, 0);
    page->deleteCard();
    ASSERT_TRUE(testsupport::waitUntil([&] { return page.isNull(); }));
    EXPECT_TRUE(list->isEmpty());
    EXPECT_EQ(closedCalls, 1);
}

TEST_F(ReviewPagerTest, TheEditorOpensForTheShownCardAndClosingTurnsRandomCoverOff)
{
    const qint64 id = addReview(deckId);
    // The card under test is the shown one, at index 1 behind another card.
    QPointer<LxReviewCardsWidget> page = openPager({ addReview(deckId), id }, 1);
    // The random cover button sets the global mode; E opens the card editor on top, and popping it
    // returns to the pager.
    QTest::mouseClick(page->findChild<QToolButton*>("randomCoverButton"), Qt::LeftButton);
    EXPECT_TRUE(globals::randomCoverMode);
    tapKey(page, Qt::Key_E);
    ASSERT_TRUE(testsupport::waitUntil([&] { return qobject_cast<LxCreatCardsWidget*>(navigator->top()); }));
    App::routerPop(navigator->top());
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigator->top() == page.data(); }));
    // Leaving through reviewBack destroys the pager, switches random cover off and calls the
    // opener once.
    QTest::mouseClick(page->findChild<QToolButton*>("reviewBack"), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return page.isNull(); }));
    EXPECT_FALSE(globals::randomCoverMode);
    EXPECT_EQ(closedCalls, 1);
}

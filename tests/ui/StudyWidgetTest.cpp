#include "StudyFixture.h"

#include "common/Translations.h"
#include "component/CardView.h"
#include "component/CardViewController.h"
#include "component/LxPlayAudioWidget.h"
#include "page/deck/LxDeckDetailWidget.h"
#include "page/edit/LxCreatCardsWidget.h"
#include "page/home/Sarvi_HomeWidget.h"
#include "page/study/LxStudyPracticeWidget.h"
#include "service/collection/CollectionChanges.h"

#include <QListWidget>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QWebEngineView>

namespace study_widget_test {

namespace {

qint64 shownId(LxStudyWidget* page)
{
    return page->currentCard().value("id").toLongLong();
}

}

TEST_F(StudyTest, DeckStudiedToTheEndWithKeysAndEveryAnswerStored)
{
    setNewSpread(1);
    const qint64 fresh = addNew(deckId);
    const qint64 learning = addLearning(deckId, nowSecond() - 60);
    const qint64 review = addReview(deckId, 3);
    QPointer<LxStudyWidget> page = open(deckId);

    // The session opens with a review card (newSpread 1); after it the due learning card.
    EXPECT_EQ(shownId(page), review);
    EXPECT_EQ(page->cardViewController()->cardId(), review);
    EXPECT_EQ(counters(page), "1/1/1");
    EXPECT_TRUE(page->findChild<QPushButton*>("showAnswerButton")->isVisible());

    tapKey(page, Qt::Key_Space);
    ASSERT_NE(page->answerBar(), nullptr);
    EXPECT_EQ(page->answerBar()->btnCount(), 4);
    EXPECT_FALSE(page->findChild<QPushButton*>("showAnswerButton")->isVisible());
    answer(page, "简单");
    EXPECT_EQ(card(review)["queue"].toInt(), 2);
    EXPECT_GT(card(review)["ivl"].toInt(), 3);
    EXPECT_EQ(card(review)["due"].toInt(), db().studyDay().index + card(review)["ivl"].toInt());
    EXPECT_EQ(revlogRows(review), 1);
    EXPECT_EQ(shownId(page), learning);
    EXPECT_EQ(page->cardViewController()->cardId(), learning);
    EXPECT_FALSE(page->isAnswerShown());
    EXPECT_EQ(page->answerBar(), nullptr);
    EXPECT_EQ(counters(page), "1/1/0");

    answer(page, "一般"); // the last step: graduates
    EXPECT_EQ(card(learning)["queue"].toInt(), 2);
    EXPECT_EQ(card(learning)["type"].toInt(), 2);
    EXPECT_EQ(revlogRows(learning), 1);
    EXPECT_EQ(shownId(page), fresh);
    EXPECT_EQ(counters(page), "1/0/0");

    answer(page, "忘记"); // back in a minute: the only card left, shown again though not due
    EXPECT_EQ(card(fresh)["queue"].toInt(), 1);
    EXPECT_EQ(card(fresh)["due"].toLongLong(), nowSecond() + 60);
    EXPECT_EQ(shownId(page), fresh);
    EXPECT_EQ(counters(page), "0/1/0");
    EXPECT_EQ(page->answerBar(), nullptr);

    answer(page, "简单");
    EXPECT_EQ(card(fresh)["queue"].toInt(), 2);
    EXPECT_EQ(revlogRows(fresh), 2);
    EXPECT_EQ(toasts().last(), changeLangeString("今日任务已经完成"));
    ASSERT_TRUE(closed(page));
    EXPECT_EQ(backCalls, 1);
    EXPECT_EQ(db().count("revlog"), 4);
}

TEST_F(StudyTest, CardOrderFollowsNewSpreadAndDueLearningCardsComeFirst)
{
    struct Case {
        const char* name;
        int newSpread;
        QList<int> draws;
        bool withLearning;
        QStringList order;
        int drawsUsed;
    };
    const Case cases[] = {
        { "new first", 2, {}, false, { "N1", "N2", "R1", "R2" }, 0 },
        { "review first", 1, {}, false, { "R1", "R2", "N1", "N2" }, 0 },
        // The first card: a draw from [0, 2), 1 tries the review list first. Later cards: odd
        // draws from [0, 100) take a review card, even ones a new card; none once a list is empty.
        { "mixed", 0, { 1, 4, 8, 5 }, false, { "R1", "N1", "N2", "R2" }, 3 },
        { "mixed, new first", 0, { 0, 3 }, false, { "N1", "R1", "N2", "R2" }, 2 },
        // The session opens by newSpread; then the later of two due learning cards first; one not
        // yet due comes when nothing else is left.
        { "learning", 2, {}, true, { "N1", "L2", "L1", "N2", "R1", "R2", "L3" }, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().deleteRows("cards");
        setNewSpread(c.newSpread);
        QHash<qint64, QString> names;
        names[addNew(deckId, 1)] = "N1";
        names[addNew(deckId, 2)] = "N2";
        names[addReview(deckId)] = "R1";
        names[addReview(deckId)] = "R2";
        if (c.withLearning) {
            names[addLearning(deckId, nowSecond() - 600)] = "L1";
            names[addLearning(deckId, nowSecond() - 60)] = "L2";
            names[addLearning(deckId, nowSecond() + 300)] = "L3";
        }
        int drawn = 0;
        LxStudyWidget::Options options;
        options.randomDraw = [&drawn, draws = c.draws](int bound) {
            EXPECT_EQ(bound, drawn == 0 ? 2 : 100);
            return drawn < draws.size() ? draws[drawn++] : 0;
        };
        QPointer<LxStudyWidget> page = open(deckId, options);
        QStringList shown;
        while (page && navigator->top() == page && shown.size() < 10) {
            shown << names.value(page->currentCard().value("id").toLongLong());
            answer(page, "简单");
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(shown.join(" ").toStdString(), c.order.join(" ").toStdString());
        EXPECT_EQ(drawn, c.drawsUsed);
        EXPECT_TRUE(closed(page));
    }
}

// A card of a sub-deck, with a back voice stored for its top-level deck and a front voice for
// the sub-deck (which does not count: voices are the top-level deck's).
class StudyKeysTest : public StudyTest {
protected:
    void SetUp() override
    {
        StudyTest::SetUp();
        sub = createDeck("Sub", "Words");
        id = addNew(sub);
        app().sp().setString(QStringLiteral("huoShanPerson_%1_back").arg(deckId), "BV700_streaming");
        app().sp().setString(QStringLiteral("huoShanPerson_%1_front").arg(sub), "not-the-voice");
        page = open(deckId);
        ASSERT_EQ(shownId(page), id);
    }
    // Shows the back and waits until its text was handed to the reader.
    void showBackAndItsText()
    {
        tapKey(page, Qt::Key_Space);
        ASSERT_TRUE(page->isAnswerShown());
        ASSERT_TRUE(testsupport::waitUntil([&] { return page->readingVoice() == "BV700_streaming"; }));
    }

    qint64 sub = 0;
    qint64 id = 0;
    QPointer<LxStudyWidget> page;
};

TEST_F(StudyKeysTest, TheFrontIsHandedToTheReaderWithTheDefaultVoice)
{
    // The front is read with the default voice: the top-level deck stores none for it.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->readingText().isEmpty(); }));
    const QString front = page->readingText();
    EXPECT_TRUE(front.startsWith("q")) << front.toStdString();
    EXPECT_EQ(page->readingVoice(), "BV001_streaming");
    EXPECT_TRUE(page->playAudioWidget()->isFront());
}

TEST_F(StudyKeysTest, HeldSpaceFlipsOnceOnTheFinalRelease)
{
    // Held space: the presses and the repeated releases do nothing, the final release flips once.
    sendKey(page, QEvent::KeyPress, Qt::Key_Space);
    for (int i = 0; i < 3; ++i) {
        sendKey(page, QEvent::KeyRelease, Qt::Key_Space, true);
        sendKey(page, QEvent::KeyPress, Qt::Key_Space, true);
        EXPECT_FALSE(page->isAnswerShown());
    }
    sendKey(page, QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_TRUE(page->isAnswerShown());
    EXPECT_NE(page->answerBar(), nullptr);
}

TEST_F(StudyKeysTest, TheBackIsReadWithTheTopLevelDecksBackVoiceAndPAsksForIt)
{
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->readingText().isEmpty(); }));
    const QString front = page->readingText();

    // The back is read with the top-level deck's back voice.
    showBackAndItsText();
    EXPECT_NE(page->readingText(), front);
    EXPECT_FALSE(page->playAudioWidget()->isFront());

    // P asks the read-aloud button to read what is shown.
    tapKey(page, Qt::Key_P);
    ASSERT_EQ(page->playAudioWidget()->readRequests().size(), 1);
    EXPECT_EQ(page->playAudioWidget()->readRequests()[0],
        (LxPlayAudioWidget::ReadRequest { page->readingText(), "BV700_streaming" }));
}

TEST_F(StudyKeysTest, SpaceAgainShowsTheQuestionAndArrowsOnlyScroll)
{
    tapKey(page, Qt::Key_Space);
    ASSERT_TRUE(page->isAnswerShown());
    // Space again: the question, and the answer bar is gone. Arrows only scroll.
    tapKey(page, Qt::Key_Space);
    EXPECT_FALSE(page->isAnswerShown());
    EXPECT_EQ(page->answerBar(), nullptr);
    for (Qt::Key key : { Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right })
        tapKey(page, key);
    EXPECT_FALSE(page->isAnswerShown());
    EXPECT_EQ(shownId(page), id);
}

TEST_F(StudyKeysTest, ADoubleClickFlipsTheCardOnceWhenSwitchedOn)
{
    // A double click on the card flips it, once, when that is switched on.
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->cardView()->webView()->focusProxy() != nullptr; }));
    QWidget* surface = page->cardView()->webView()->focusProxy();
    QTest::mouseDClick(surface, Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitForQueued());
    EXPECT_FALSE(page->isAnswerShown());
    globals::doubleTapFlipEnabled = true;
    QTest::mouseDClick(surface, Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitForQueued());
    EXPECT_TRUE(page->isAnswerShown());
}

TEST_F(StudyKeysTest, EEditsTheCardInItsOwnDeckAndTheToolbarInTheStudiedDeck)
{
    // E edits the card in its own deck; the toolbar's 编辑 in the studied deck.
    tapKey(page, Qt::Key_E);
    auto* editor = qobject_cast<LxCreatCardsWidget*>(navigator->top());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->deck()->value("id").toLongLong(), sub);
    EXPECT_EQ(editor->card()->value("id").toLongLong(), id);
    // Keys while the editor is on top are not the study page's.
    tapKey(editor, Qt::Key_Space);
    EXPECT_FALSE(page->isAnswerShown());
    editor->close();
    QTest::mouseClick(page->findChild<QToolButton*>("editButton"), Qt::LeftButton);
    editor = qobject_cast<LxCreatCardsWidget*>(navigator->top());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->deck()->value("id").toLongLong(), deckId);
    editor->close();
    EXPECT_EQ(navigator->top(), page);
}

TEST_F(StudyTest, ACardDeletedElsewhereDuringTheSessionIsSkipped)
{
    setNewSpread(2);
    const qint64 first = addNew(deckId, 1);
    const qint64 second = addNew(deckId, 2);
    QPointer<LxStudyWidget> page = open(deckId);
    ASSERT_EQ(shownId(page), first);
    db().deleteRows("cards", "id = ?", { first }); // as a sync might
    answer(page, "一般");
    EXPECT_EQ(shownId(page), second);
    EXPECT_EQ(counters(page), "1/0/0");
    EXPECT_EQ(db().count("revlog"), 0);
}

// A sync, on a connection of its own, stores what another device did to the shown card: the
// answer given here writes nothing over it. A card still to be studied today comes back as
// stored, front first; one that is not (suspended, or reviewed until a later day) makes way
// for the next card and is neither answered again nor counted again. Either way with a word
// on why.
TEST_F(StudyTest, AnAnswerToACardChangedElsewhereShowsItAgainOnlyWhileItIsStudiedToday)
{
    setNewSpread(2);
    struct Case {
        const char* name;
        QVariantMap columns;
        bool shownAgain;
    };
    const int today = db().studyDay().index;
    const Case cases[] = {
        { "reviewed until a later day",
            { { "type", 2 }, { "queue", 2 }, { "ivl", 30 }, { "reps", 7 }, { "factor", 2500 }, { "due", today + 30 } },
            false },
        { "suspended", { { "queue", -1 } }, false },
        { "reviewed, due again today",
            { { "type", 2 }, { "queue", 2 }, { "ivl", 30 }, { "reps", 7 }, { "factor", 2500 }, { "due", today } },
            true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        const qint64 deck = createDeck(QStringLiteral("Deck %1").arg(&c - cases));
        const qint64 first = addNew(deck, 1);
        const qint64 second = addNew(deck, 2);
        QPointer<LxStudyWidget> page = open(deck);
        ASSERT_EQ(shownId(page), first);
        tapKey(page, Qt::Key_Space);
        ASSERT_TRUE(page->isAnswerShown());
        QVariantMap synced;
        {
            std::unique_ptr<DbService> sync = DbService::open(db().path()).data;
            ASSERT_TRUE(sync);
            QVariantMap columns = c.columns;
            columns["mod"] = nowSecond() + 1;
            sync->update("cards", columns, "id = ?", { first });
            synced = sync->queryOne("cards", "id = ?", { first }).value_or(QVariantMap());
        }

        answer(page, "一般");
        EXPECT_EQ(card(first), synced);
        EXPECT_EQ(revlogRows(first), 0);
        ASSERT_FALSE(page.isNull());
        EXPECT_FALSE(page->isAnswerShown());
        if (!c.shownAgain) {
            EXPECT_EQ(toasts(), QStringList({ changeLangeString("卡片已在别处更改，已跳过") }));
            EXPECT_EQ(shownId(page), second);
            EXPECT_EQ(counters(page), "1/0/0");
            // The last card answered, the day is done: the changed one never comes back.
            answer(page, "简单");
            EXPECT_EQ(revlogRows(second), 1);
            ASSERT_TRUE(closed(page));
            EXPECT_EQ(card(first), synced);
            EXPECT_EQ(revlogRows(first), 0);
            continue;
        }
        EXPECT_EQ(toasts(), QStringList({ changeLangeString("卡片已在别处更改，已重新显示") }));
        EXPECT_EQ(shownId(page), first);
        EXPECT_EQ(page->currentCard(), synced);
        EXPECT_EQ(counters(page), "1/0/1");

        // Rated again, from the review it is now.
        answer(page, "一般");
        EXPECT_EQ(revlogRows(first), 1);
        EXPECT_GT(card(first)["ivl"].toInt(), 30);
        EXPECT_EQ(card(first)["reps"], 7);
        EXPECT_EQ(counters(page), "1/0/0");
        App::routerPop(page);
        ASSERT_TRUE(closed(page));
    }
}

// A card edited from the study screen and deleted while the editor was open above it: coming
// back, the screen shows the next card, or closes with the notice when it was the last one. It
// never stays open on a card that is gone, nor with nothing in it.
TEST_F(StudyTest, ACardDeletedWhileTheEditorIsOpenMakesWayWhenTheScreenShowsAgain)
{
    setNewSpread(2);
    QWidget* shell = navigator->top();
    for (const bool wasLast : { false, true }) {
        SCOPED_TRACE(wasLast ? "the last card" : "one more card");
        log.clear();
        backCalls = 0;
        const qint64 deck = createDeck(wasLast ? "Last" : "More");
        const qint64 first = addNew(deck, 1);
        const qint64 second = wasLast ? 0 : addNew(deck, 2);
        QPointer<LxStudyWidget> page = open(deck);
        ASSERT_EQ(shownId(page), first);
        QTest::mouseClick(page->findChild<QToolButton*>("editButton"), Qt::LeftButton);
        QPointer<LxCreatCardsWidget> editor = qobject_cast<LxCreatCardsWidget*>(navigator->top());
        ASSERT_TRUE(editor);
        db().deleteRows("cards", "id = ?", { first });
        ASSERT_TRUE(testsupport::waitForQueued());
        EXPECT_EQ(navigator->top(), editor.data()) << "the editor stays while it is open";
        App::routerPop(editor);
        if (wasLast) {
            ASSERT_TRUE(closed(page));
            EXPECT_EQ(navigator->top(), shell);
            EXPECT_EQ(toasts(), QStringList { changeLangeString("今日任务已经完成") });
            EXPECT_EQ(backCalls, 1);
        } else {
            ASSERT_TRUE(testsupport::waitUntil([&] { return shownId(page) == second; }));
            EXPECT_EQ(navigator->top(), page.data());
            ASSERT_TRUE(testsupport::waitUntil([&] { return page->cardViewController()->cardId() == second; }));
            answer(page, "一般");
            EXPECT_EQ(db().count("revlog", "cid = ?", { second }), 1);
            App::routerPop(page);
            ASSERT_TRUE(closed(page));
        }
    }
}

TEST_F(StudyTest, APageOpenedWithNothingToStudyClosesWithTheNotice)
{
    // Opened with nothing to study: the notice, and the page closes without showing a card.
    QPointer<LxStudyWidget> empty = open(deckId);
    EXPECT_TRUE(empty->currentCard().isEmpty());
    tapKey(empty, Qt::Key_Space);
    EXPECT_FALSE(empty->isAnswerShown());
    EXPECT_EQ(empty->cardViewController()->cardId(), 0);
    ASSERT_TRUE(closed(empty));
    EXPECT_EQ(toasts(), QStringList { changeLangeString("今日任务已经完成") });
    EXPECT_EQ(backCalls, 1);
}

TEST_F(StudyTest, LeavingSwitchesRandomCoverOffAndTakesTheReadTimerAlong)
{
    // Left with random cover on and the read-aloud delay running: the mode goes off, and the
    // timer goes with the page.
    addNew(deckId);
    LxStudyWidget::Options options;
    options.readDelayMs = 600000;
    QPointer<LxStudyWidget> page = open(deckId, options);
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->cardView()->viewCard().has_value(); }));
    QPointer<QTimer> readTimer = page->findChild<QTimer*>("readAloudTimer");
    ASSERT_NE(readTimer, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return readTimer->isActive(); }));
    auto* cover = page->findChild<QToolButton*>("randomCoverButton");
    QTest::mouseClick(cover, Qt::LeftButton);
    EXPECT_TRUE(globals::randomCoverMode);
    EXPECT_TRUE(cover->property("active").toBool());
    QTest::mouseClick(page->findChild<QToolButton*>("studyBack"), Qt::LeftButton);
    EXPECT_FALSE(globals::randomCoverMode);
    EXPECT_EQ(backCalls, 1);
    ASSERT_TRUE(closed(page));
    EXPECT_TRUE(readTimer.isNull());
    EXPECT_EQ(backCalls, 1);
}

TEST_F(StudyTest, TheSideIsReadOnlyAfterTheWaitAndANewSideStartsItAgain)
{
    const qint64 id = addNew(deckId);
    LxStudyWidget::Options options;
    options.readDelayMs = 600000; // "not yet" for as long as the test runs
    QPointer<LxStudyWidget> page = open(deckId, options);
    ASSERT_EQ(shownId(page), id);
    auto* readTimer = page->findChild<QTimer*>("readAloudTimer");
    ASSERT_TRUE(testsupport::waitUntil([&] { return readTimer->isActive(); }));
    QSignalSpy loaded(page->cardView(), &CardView::pageLoaded);
    ASSERT_TRUE(testsupport::waitUntil([&] { return loaded.count() >= 1; }));
    ASSERT_TRUE(testsupport::waitForQueued());
    EXPECT_TRUE(page->readingText().isEmpty());

    // The back restarts the one wait; once it ends, the back's text and voice come together.
    QSignalSpy shown(page->cardView(), &CardView::sideShown);
    tapKey(page, Qt::Key_Space);
    ASSERT_TRUE(testsupport::waitUntil([&] { return shown.count() >= 1; }));
    EXPECT_TRUE(readTimer->isActive());
    EXPECT_GT(readTimer->remainingTime(), 1000);
    readTimer->setInterval(0);
    readTimer->start();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->readingText().isEmpty(); }));
    EXPECT_TRUE(page->readingText().contains("a")) << page->readingText().toStdString();
    EXPECT_FALSE(page->playAudioWidget()->isFront());
}

TEST_F(StudyTest, PracticeStepStandsBetweenCardsWithoutTheAnswerBar)
{
    setNewSpread(2);
    globals::practiceModeEnabled = true;
    const qint64 first = addNew(deckId, 1);
    const qint64 second = addNew(deckId, 2);
    QPointer<LxStudyWidget> page = open(deckId);
    ASSERT_EQ(shownId(page), first);

    tapKey(page, Qt::Key_Space);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return !page->readingText().isEmpty() && !page->playAudioWidget()->isFront(); }));
    const QString answered = page->readingText();
    answer(page, "简单");

    // The next card is picked, but the practice step stands in place of the card view.
    EXPECT_TRUE(page->practicePending());
    EXPECT_EQ(shownId(page), second);
    EXPECT_EQ(page->cardViewController()->cardId(), first);
    ASSERT_NE(page->practiceWidget(), nullptr);
    EXPECT_TRUE(page->practiceWidget()->isVisible());
    EXPECT_EQ(page->practiceWidget()->readingText(), answered);
    EXPECT_FALSE(page->cardView()->isVisible());
    EXPECT_EQ(page->answerBar(), nullptr);
    EXPECT_TRUE(page->findChild<QPushButton*>("showAnswerButton")->isVisible());

    // Space passes it: the picked card's question.
    tapKey(page, Qt::Key_Space);
    EXPECT_FALSE(page->practicePending());
    EXPECT_FALSE(page->isAnswerShown());
    EXPECT_EQ(page->cardViewController()->cardId(), second);
    EXPECT_TRUE(page->cardView()->isVisible());
    EXPECT_TRUE(testsupport::waitUntil([&] { return page->practiceWidget() == nullptr; }));
    tapKey(page, Qt::Key_Space);
    EXPECT_NE(page->answerBar(), nullptr);
}

TEST_F(StudyTest, HomeListOpensTheDeckPageWhoseStudyCountsAgainOnReturn)
{
    const qint64 id = addNew(deckId);
    auto* home = new Sarvi_HomeWidget;
    app().routerPush(navigator->top(), home);
    int row = -1;
    for (int i = 0; i < home->decks().size(); ++i)
        if (home->decks()[i].deckMap.value("id").toLongLong() == deckId)
            row = i;
    ASSERT_GE(row, 0);
    EXPECT_EQ(home->decks()[row].dueNew(), 1);

    home->openDeck(row);
    QPointer<LxDeckDetailWidget> deckPage = qobject_cast<LxDeckDetailWidget*>(navigator->top());
    ASSERT_NE(deckPage, nullptr);
    QTest::mouseClick(deckPage->findChild<QPushButton*>("startStudy"), Qt::LeftButton);
    QPointer<LxStudyWidget> page = qobject_cast<LxStudyWidget*>(navigator->top());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(shownId(page), id);
    answer(page, "简单");
    ASSERT_TRUE(closed(page));
    EXPECT_EQ(navigator->top(), deckPage);
    EXPECT_EQ(deckPage->deckModel().todayNwCount, 0);

    App::routerPop(deckPage);
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigator->top() == home; }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return home->decks()[row].dueNew() == 0; }));
}

TEST_F(StudyTest, ACardWhoseNoteTypeIsMissingIsNeverAnswered)
{
    setNewSpread(2);
    const qint64 bad = addNew(deckId, 1);
    const qint64 good = addNew(deckId, 2);
    db().update("notes", { { "mid", 424242 } }, "id = ?", { card(bad)["nid"] });
    const QVariantMap badBefore = card(bad);
    QPointer<LxStudyWidget> page = open(deckId);

    // The page says why and goes on with the next card.
    const QString why = changeLangeString("卡片无法显示") + "：找不到模版";
    EXPECT_TRUE(toasts().contains(why)) << toasts().join("|").toStdString();
    ASSERT_EQ(shownId(page), good);
    EXPECT_EQ(page->cardViewController()->cardId(), good);
    EXPECT_EQ(counters(page), "1/0/0");
    answer(page, "简单");
    ASSERT_TRUE(closed(page));
    EXPECT_EQ(revlogRows(good), 1);
    EXPECT_EQ(revlogRows(bad), 0);
    EXPECT_EQ(card(bad), badBefore);
}

TEST_F(StudyTest, APageWithNoCardThatCanBeShownClosesWithTheReason)
{
    const qint64 bad = addNew(deckId);
    db().update("col", { { "models", "{\"1000000000000\": [" } }, "id = 1");
    CollectionChanges::keep(colRow());
    const QVariantMap badBefore = card(bad);
    QPointer<LxStudyWidget> page = open(deckId);
    EXPECT_TRUE(page->currentCard().isEmpty());
    EXPECT_EQ(page->answerBar(), nullptr);
    tapKey(page, Qt::Key_Space);
    EXPECT_FALSE(page->isAnswerShown());
    ASSERT_TRUE(closed(page));
    EXPECT_EQ(toasts().last(), changeLangeString("卡片无法显示") + "：找不到模版");
    EXPECT_FALSE(toasts().contains(changeLangeString("今日任务已经完成")));
    EXPECT_EQ(backCalls, 1);
    EXPECT_EQ(card(bad), badBefore);
    EXPECT_EQ(db().count("revlog"), 0);
}

} // namespace study_widget_test

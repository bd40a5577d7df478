/*
 * Tests for the page that studies a fixed list of cards. Each test builds cards through the
 * StudyTest fixture, opens LxSelectedStudyWidget over their ids, and drives it only by clicking
 * child widgets found by object name: the show-answer button, the answer bar, the more-sheet tiles
 * and the confirm dialogs. Results are read from the progress label, the toasts, the database
 * rows, and a SHA-256 fingerprint of the collection tables. The helpers depend on call order:
 * openSelected must run before any lookup, answer reveals the answer side first, and sheetAction
 * opens the sheet, taps a tile, then optionally confirms.
 */
#include "StudyFixture.h"

#include "common/Translations.h"
#include "component/CardView.h"
#include "component/LxPlayAudioWidget.h"
#include "component/OverlayRoute.h"
#include "page/study/LxSelectedStudyWidget.h"
#include "page/study/LxStudyMoreSettingWidget.h"
#include "page/study/LxStudyeasyAnswerWidget.h"
#include "service/cards/CardActions.h"

#include <QCryptographicHash>
#include <QToolButton>

namespace {

// A fingerprint of every row of the tables a study could touch.
QByteArray collectionChecksum(DbService& db)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Each entry pairs a table name with that table's rows read now. The name is hashed with the
    // rows, so identical rows in a different table change the fingerprint.
    const std::pair<const char*, QList<QVariantMap>> tables[] = { { "cards", db.query("cards") },
        { "notes", db.query("notes") }, { "revlog", db.query("revlog") }, { "remarks", db.query("remarks") },
        { "col", db.query("col") }, { "graves", db.query("graves") } };
    for (const auto& [table, tableRows] : tables) {
        QStringList rows;
        for (const QVariantMap& row : tableRows) {
            QStringList fields;
            // QVariantMap iterates its keys in sorted order, so the fields of a row always join in
            // the same order.
            for (auto it = row.begin(); it != row.end(); ++it)
                fields << it.key() + "=" + it.value().toString();
            rows << fields.join('|');
        }
        // Sorting removes any dependence on the order in which the query returns rows.
        rows.sort();
        hash.addData(QByteArray(table) + ":" + rows.join('\n').toUtf8());
    }
    return hash.result();
}

}

class SelectedStudyTest : public StudyTest {
protected:
    LxSelectedStudyWidget* openSelected(const QList<qint64>& ids)
    {
        // The raw pointer is returned, but callers keep it in a QPointer, which becomes null once
        // the page deletes itself on closing.
        auto* page = new LxSelectedStudyWidget(LxSelectedStudyWidget::cardRows(ids));
        app().routerPush(navigator->top(), page);
        // Lets the pushed route build and show the first card before the test inspects the page.
        QCoreApplication::processEvents();
        return page;
    }
    static void answer(LxSelectedStudyWidget* page, const char* button)
    {
        // Clicking is skipped when the answer is already shown; a second tap would turn the card
        // back (see TheAnswerSideTurnsBackWithoutCounting).
        if (!page->isAnswerShown())
            QTest::mouseClick(page->findChild<QPushButton*>("showAnswerButton"), Qt::LeftButton);
        // A failed ASSERT here returns only from this void helper; the test then continues.
        ASSERT_TRUE(page->isAnswerShown());
        auto* bar = page->findChild<LxStudyeasyAnswerWidget*>("answerBar");
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(bar->isVisible());
        QTest::mouseClick(bar->findChild<QPushButton*>(button), Qt::LeftButton);
    }
    static QString progress(LxSelectedStudyWidget* page)
    {
        // The text reads "position/total", two spaces, the translated label from right(), and the
        // count of right answers; for example "5/20  <label> 3".
        return page->findChild<QLabel*>("selectedProgress")->text();
    }
    static bool closed(const QPointer<LxSelectedStudyWidget>& page)
    {
        return testsupport::waitUntil([&] { return page.isNull(); });
    }
    OverlayRoute* openRoute(const char* child)
    {
        // Returns the first visible overlay that contains a widget with the given object name, or
        // nullptr when none is open.
        for (OverlayRoute* route : window.findChildren<OverlayRoute*>())
            if (route->isVisible() && route->findChild<QWidget*>(child))
                return route;
        return nullptr;
    }
    void sheetAction(LxSelectedStudyWidget* page, const char* tile, bool confirm)
    {
        QTest::mouseClick(page->findChild<QToolButton*>("moreButton"), Qt::LeftButton);
        LxStudyMoreSettingWidget* sheet = nullptr;
        // If several visible overlays hold a sheet, the last one found is used.
        for (OverlayRoute* route : window.findChildren<OverlayRoute*>())
            if (route->isVisible() && route->findChild<LxStudyMoreSettingWidget*>())
                sheet = route->findChild<LxStudyMoreSettingWidget*>();
        ASSERT_NE(sheet, nullptr);
        QTest::mouseClick(sheet->findChild<QPushButton*>(QString("tile_") + tile), Qt::LeftButton);
        // Tiles such as undo open no dialog, so no confirmation is looked for.
        if (!confirm)
            return;
        OverlayRoute* dialog = openRoute("confirmOk");
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->findChild<QPushButton*>("confirmOk"), Qt::LeftButton);
    }
    QString right() const { return changeLangeString("答对"); }
};

TEST_F(SelectedStudyTest, ListStudiedToItsEndLeavesTheCollectionUnchanged)
{
    // Cards of every kind, a sub-deck among them, in an order no scheduler would pick.
    const qint64 sub = createDeck("Verbs", "Words");
    QList<qint64> ids;
    for (int i = 0; i < 20; ++i) {
        // Indices 0, 3, 6, … go to the sub-deck; the rest go to the main deck.
        const qint64 did = i % 3 == 0 ? sub : deckId;
        // i % 4 cycles through a review card, a new card, a learning card due a minute ago, and a
        // review card created with 30.
        ids << (i % 4 == 0   ? addReview(did)
                : i % 4 == 1 ? addNew(did, i)
                : i % 4 == 2 ? addLearning(did, nowSecond() - 60)
                             : addReview(did, 30));
    }
    // Reversing the ids gives an order no scheduler would choose. The loop below then checks that
    // the page keeps the given order.
    std::reverse(ids.begin(), ids.end());
    // Set on purpose; the page is expected to clear it when the list ends.
    globals::randomCoverMode = true;
    const QByteArray before = collectionChecksum(db());

    QPointer<LxSelectedStudyWidget> page = openSelected(ids);
    // The first card is shown with no right answers yet.
    EXPECT_EQ(progress(page), QStringLiteral("1/20  %1 0").arg(right()));
    // Three learned and one forgotten: the fifth card with a count of three.
    for (const char* button : { "learnedButton", "forgotButton", "learnedButton", "learnedButton" })
        answer(page, button);
    // Only learned answers count: three learned out of four answers gives 3, and the position
    // moves to card 5.
    EXPECT_EQ(progress(page), QStringLiteral("5/20  %1 3").arg(right()));
    for (int i = 4; i < 20; ++i) {
        ASSERT_FALSE(page.isNull());
        // ids[i] must match both the page's row and the card view, so the two cannot drift apart.
        ASSERT_EQ(page->currentCard().value("id").toLongLong(), ids[i]) << i;
        ASSERT_EQ(page->cardViewController()->cardId(), ids[i]);
        EXPECT_FALSE(page->isAnswerShown());
        answer(page, "forgotButton");
    }
    ASSERT_TRUE(closed(page));
    EXPECT_EQ(toasts().last(), changeLangeString("已经学完"));
    EXPECT_FALSE(globals::randomCoverMode);
    // Hex strings make a mismatch readable in the failure output. Equality proves that studying
    // changed no row.
    EXPECT_EQ(collectionChecksum(db()).toHex(), before.toHex());
}

TEST_F(SelectedStudyTest, OneCardEndsWithEitherAnswer)
{
    for (const char* button : { "forgotButton", "learnedButton" }) {
        SCOPED_TRACE(button);
        QPointer<LxSelectedStudyWidget> page = openSelected({ addReview(deckId) });
        answer(page, button);
        ASSERT_TRUE(closed(page));
        EXPECT_EQ(toasts().last(), changeLangeString("已经学完"));
    }
}

TEST_F(SelectedStudyTest, TheAnswerSideTurnsBackWithoutCounting)
{
    QPointer<LxSelectedStudyWidget> page = openSelected({ addReview(deckId), addNew(deckId) });
    auto* show = page->findChild<QPushButton*>("showAnswerButton");
    QTest::mouseClick(show, Qt::LeftButton);
    EXPECT_TRUE(page->isAnswerShown());
    EXPECT_FALSE(show->isVisible());
    // Calling the handler again while the answer is shown turns the card back to its question.
    // Neither the position nor the count moves.
    page->onTapShowAnswer();
    EXPECT_FALSE(page->isAnswerShown());
    EXPECT_TRUE(show->isVisible());
    EXPECT_FALSE(page->findChild<LxStudyeasyAnswerWidget*>("answerBar")->isVisible());
    EXPECT_EQ(progress(page), QStringLiteral("1/2  %1 0").arg(right()));
}

TEST_F(SelectedStudyTest, SuspendResumeAndDeleteMoveOnLikeAnAnswer)
{
    const qint64 suspended = addReview(deckId);
    // Stored directly as queue -1, the value the final suspend below is expected to write.
    db().update("cards", { { "queue", -1 } }, "id = ?", { suspended });
    const qint64 review = addReview(deckId);
    const qint64 doomed = addNew(deckId);
    const qint64 last = addNew(deckId);
    QPointer<LxSelectedStudyWidget> page = openSelected({ suspended, review, doomed, last });
    // Moves the clock forward, so the mod stamp written by the resume differs from the creation
    // time.
    setNow(now() + 5000);

    // A suspended card is resumed into the queue of its type.
    sheetAction(page, "suspend", true);
    // The suspend tile on an already suspended review card resumes it into queue 2 and stamps mod
    // with the current second.
    EXPECT_EQ(card(suspended)["queue"].toInt(), 2);
    EXPECT_EQ(card(suspended)["mod"].toLongLong(), nowSecond());
    EXPECT_EQ(toasts().last(), changeLangeString("恢复成功"));
    // Resuming advances the page just as an answer would.
    EXPECT_EQ(page->currentCard().value("id").toLongLong(), review);

    answer(page, "learnedButton");
    sheetAction(page, "delete", true);
    EXPECT_TRUE(card(doomed).isEmpty());
    EXPECT_EQ(toasts().last(), changeLangeString("删除成功"));
    // Deleting also advances: the page reaches card 4 of 4 with the single learned answer counted.
    EXPECT_EQ(progress(page), QStringLiteral("4/4  %1 1").arg(right()));

    // Undo has nothing to take back, also after a suspend.
    sheetAction(page, "undo", false);
    EXPECT_EQ(toasts().last(), changeLangeString("没有可执行的操作"));
    // Undo leaves the page on the same card.
    EXPECT_EQ(page->currentCard().value("id").toLongLong(), last);

    sheetAction(page, "suspend", true);
    EXPECT_EQ(card(last)["queue"].toInt(), -1);
    // Suspending the last card ends the list, so the page closes and a second toast follows the
    // suspend toast.
    ASSERT_TRUE(closed(page));
    EXPECT_EQ(toasts().mid(toasts().size() - 2),
        QStringList({ changeLangeString("暂停成功"), changeLangeString("已经学完") }));
}

TEST_F(SelectedStudyTest, NoteDataAndDecksFollowTheShownCard)
{
    const qint64 sub = createDeck("Verbs", "Words");
    const qint64 marked = addReview(sub);
    db().update("notes", { { "tags", "marked" } }, "id = ?", { card(marked)["nid"] });
    const qint64 plain = addReview(deckId);
    // Its deck is gone, its note is marked.
    const qint64 orphan = addReview(987654);
    // The marked tag sits among other tags and still counts as collected.
    db().update("notes", { { "tags", "a marked b" } }, "id = ?", { card(orphan)["nid"] });
    QPointer<LxSelectedStudyWidget> page = openSelected({ marked, plain, orphan });
    EXPECT_TRUE(page->isCollected());
    EXPECT_TRUE(page->findChild<QToolButton*>("collectButton")->property("filled").toBool());
    ASSERT_TRUE(page->cardDeck() && page->topDeck());
    EXPECT_EQ(page->cardDeck()->value("name").toString(), "Words::Verbs");
    EXPECT_EQ(page->topDeck()->value("name").toString(), "Words");
    answer(page, "forgotButton");
    EXPECT_FALSE(page->isCollected());
    // The plain card's own deck, Words, is also its top deck.
    EXPECT_EQ(page->cardDeck()->value("name").toString(), "Words");

    // The decks stay those found last; the note is this card's own.
    answer(page, "forgotButton");
    EXPECT_TRUE(page->isCollected());
    EXPECT_EQ(page->currentNote()->value("id"), card(orphan)["nid"]);
    // The deck lookup for the orphan finds nothing, so the decks found for the previous card stay
    // shown.
    EXPECT_EQ(page->cardDeck()->value("name").toString(), "Words");
    QTest::mouseClick(page->findChild<QToolButton*>("collectButton"), Qt::LeftButton);
    EXPECT_FALSE(CardActions::hasMarkedTag(
        db().queryOne("notes", "id = ?", { card(orphan)["nid"] })->value("tags").toString()));
    // Unmarking touched only the orphan's note; the plain card's note keeps its empty tags.
    EXPECT_EQ(db().queryOne("notes", "id = ?", { card(plain)["nid"] })->value("tags").toString(), "");
}

TEST_F(SelectedStudyTest, AfterReadingTurnsOnlyTheQuestionSide)
{
    app().sp().setBool("audioReadAutoToBackEnable", true);
    QPointer<LxSelectedStudyWidget> page = openSelected({ addReview(deckId), addReview(deckId) });
    auto* play = page->findChild<LxPlayAudioWidget*>();
    ASSERT_NE(play, nullptr);
    // With auto-turn enabled, finishing the question reading shows the answer.
    play->finishReading();
    EXPECT_TRUE(page->isAnswerShown());
    // Finishing a reading on the answer side must not move on, so the first card is still current.
    play->finishReading();
    EXPECT_TRUE(page->isAnswerShown());
    EXPECT_EQ(page->currentCard(), page->run().cards().first());
}

TEST_F(SelectedStudyTest, ThePlayButtonReadsTheSideOnScreenAfterEveryAnswer)
{
    QList<qint64> ids;
    for (int i = 0; i < 5; ++i)
        ids << addReview(deckId);
    QPointer<LxSelectedStudyWidget> page = openSelected(ids);
    auto* play = page->findChild<LxPlayAudioWidget*>();
    ASSERT_NE(play, nullptr);
    const auto question
        = [&] { return QStringLiteral("q%1").arg(page->currentCard().value("nid").toLongLong()); };
    // What a tap would read now: nothing yet, or the side on screen, never another card's.
    const auto readableNow = [&](bool front) {
        const QString text = play->readText();
        // An empty text is accepted because the side's text may not be loaded yet.
        if (text.isEmpty())
            return true;
        return play->isFront() == front && text.contains(question())
            && (front ? text == question() : text.endsWith(QStringLiteral("a")));
    };
    for (int i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(readableNow(true)) << play->readText().toStdString();
        // Waits for the question text to load before tapping play.
        ASSERT_TRUE(testsupport::waitUntil([&] { return play->readText() == question(); }));
        // The request count taken before playAction proves that the tap added a request, and for
        // this card's question.
        const qsizetype before = play->readRequests().size();
        play->playAction();
        ASSERT_GT(play->readRequests().size(), before);
        EXPECT_EQ(play->readRequests().constLast().text, question());

        QTest::mouseClick(page->findChild<QPushButton*>("showAnswerButton"), Qt::LeftButton);
        ASSERT_TRUE(page->isAnswerShown());
        EXPECT_TRUE(readableNow(false)) << play->readText().toStdString();
        ASSERT_TRUE(testsupport::waitUntil([&] { return !play->isFront() && !play->readText().isEmpty(); }));
        EXPECT_TRUE(readableNow(false)) << play->readText().toStdString();
        // The last card is not answered, so the page stays open until the test ends.
        if (i + 1 < ids.size())
            answer(page, "learnedButton");
    }
}

TEST_F(SelectedStudyTest, AnEmptyListClosesAtOnce)
{
    // 424242 names no card, so the list is empty and the page closes at once with the no-cards
    // toast.
    QPointer<LxSelectedStudyWidget> page = openSelected({ 424242 });
    ASSERT_TRUE(closed(page));
    EXPECT_EQ(toasts().last(), changeLangeString("当前无可练习卡片"));
}

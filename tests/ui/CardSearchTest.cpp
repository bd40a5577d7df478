/*
 * Drives the card search page over the whole collection or one deck, and the deck detail page's
 * directory tab, through type chips, sort and direction, keyword and tag search, the funnel,
 * practise, batch actions and the long-press menu. SetUp builds four cards across Words, its
 * sub-deck and Other with distinct notes, tags, reps and review rows, so each filter or sort case
 * has a known expected id list. The helpers click named buttons only when visible, read the ids a
 * page shows, wait for a page type on top of the navigator and long-press a grid cell. Each test
 * checks both the list shown and the rows written to the database.
 */
#include "CardListFixture.h"

#include "common/Translations.h"
#include "page/deck/CardBatchController.h"
#include "page/deck/CardGridView.h"
#include "page/deck/CardListPopOver.h"
#include "page/deck/LxDeckCardWidget.h"
#include "page/deck/LxDeckDetailMenuWidget.h"
#include "page/deck/LxDeckDetailWidget.h"
#include "page/deck/LxDeckSeachWidget.h"
#include "page/deck/LxDeckSearchFunnelWidget.h"
#include "page/deck/LxPopOverSortWidget.h"
#include "page/deck/LxPopOvertextWidget.h"
#include "page/deck/LxReviewCardsWidget.h"
#include "page/deck/PopOverRow.h"
#include "page/edit/LxSelectDecksWidget.h"
#include "page/edit/LxSelectModelWidget.h"
#include "page/resource/LxResourceDeckMenuWidget.h"
#include "page/study/LxSelectedStudyWidget.h"
#include "page/study/LxStudyFlagMenuWidget.h"
#include "support/ScreenPopups.h"

#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace {

// A collection with a deck "Words", its sub-deck "Words::Verbs" and a deck "Other":
//   fresh   Words         new, note "apple pie", tags " fruit sweet "
//   learn   Words::Verbs  learning (ivl 2), note "Apfel", tags " fruity "
//   known   Words         review, ivl 30, 3 lapses, reviewed twice, note "it's known"
//   paused  Other         suspended new card, note "50% done"
class CardSearchTest : public CardListTest {
protected:
    void SetUp() override
    {
        CardListTest::SetUp();
        // A zero delay makes a chosen flag report at once; TearDown puts 300 back so other tests
        // keep the normal delay.
        LxStudyFlagMenuWidget::setReportDelayMsForTesting(0);
        sub = createDeck("Verbs", "Words");
        other = createDeck("Other");
        fresh = addNew(deckId);
        learn = addCard(sub, 1, 1, 0, 2);
        known = addReview(deckId, 30);
        paused = addCard(other, -1, 0);
        setNote(fresh, "apple pie", " fruit sweet ");
        setNote(learn, "Apfel", " fruity ");
        setNote(known, "it's known", "");
        setNote(paused, "50% done", "");
        // Reps give the reps sort a fixed order: paused 1, learn 3, known 5, and fresh, left as
        // addNew made it, first when ascending.
        db().update("cards", { { "lapses", 3 }, { "reps", 5 } }, "id = ?", { known });
        db().update("cards", { { "reps", 1 } }, "id = ?", { paused });
        db().update("cards", { { "reps", 3 } }, "id = ?", { learn });
        // Two review rows for known, with ids 1000 and 2000 below now() so they differ. The
        // reviews chip lists one row per log entry, hence {known, known} in later cases.
        for (int i = 0; i < 2; ++i)
            db().insert("revlog",
                { { "id", now() - 1000 * (i + 1) }, { "cid", known }, { "usn", 0 }, { "ease", 3 },
                    { "ivl", 30 }, { "lastIvl", 10 }, { "factor", 2500 }, { "time", 3000 }, { "type", 1 } });
    }
    void TearDown() override
    {
        LxStudyFlagMenuWidget::setReportDelayMsForTesting(300);
        CardListTest::TearDown();
    }

    // Overwrites the note behind a card, found through the card's nid: sfld gets the front, and
    // flds gets the front and "back" joined by the \x1f byte. The escape and "back" are separate
    // literals because a hex escape takes every following hex digit, so one literal would read the
    // leading letters of back as part of the escape.
    void setNote(qint64 cid, const QString& front, const QString& tags)
    {
        db().update("notes",
            { { "sfld", front },
                { "flds",
                    front
                        + "\x1f"
                          "back" },
                { "tags", tags } },
            "id = ?", { card(cid)["nid"] });
    }
    // The ids in the order the page lists them, repeats kept.
    static QList<qint64> ids(LxDeckSeachWidget* page)
    {
        QList<qint64> shown;
        for (const QVariantMap& row : *page->cards())
            shown << row.value("id").toLongLong();
        return shown;
    }
    // Used where only the set of ids matters, such as keyword results.
    static QList<qint64> sorted(QList<qint64> list)
    {
        std::sort(list.begin(), list.end());
        return list;
    }
    // A fatal ASSERT here ends only this helper, not the calling test, so a missing or hidden
    // button reports its name and the test carries on.
    static void click(QWidget* page, const char* name)
    {
        auto* button = page->findChild<QAbstractButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isVisible()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Polls until the navigator's top is a Page; returns null on timeout, which callers assert
    // against.
    template <typename Page> Page* topPage()
    {
        Page* page = nullptr;
        testsupport::waitUntil([&] { return (page = qobject_cast<Page*>(navigator->top())) != nullptr; });
        return page;
    }
    // The cell may not exist until scrolled to, so it is polled for up to 60 s; the caller then
    // picks up the shown menu.
    void longPress(LxDeckSeachWidget* page, int index)
    {
        page->grid()->scrollToIndex(index);
        LxDeckCardWidget* cell = nullptr;
        ASSERT_TRUE(
            testsupport::waitUntil([&] { return (cell = page->grid()->cellAt(index)) != nullptr; }, 60000));
        testsupport::openContextMenu(cell);
    }

    qint64 sub = 0, other = 0, fresh = 0, learn = 0, known = 0, paused = 0;
};

TEST_F(CardSearchTest, TheListFollowsTypeSortAndDirectionOverTheCollectionOrOneDeck)
{
    auto* whole = openSearch();
    // Matches the order SetUp added the cards.
    EXPECT_EQ(ids(whole), (QList<qint64> { fresh, learn, known, paused }));
    // The count label is two translated pieces around the number, here 4.
    EXPECT_EQ(whole->countText(), changeLangeString("共 ") + "4 " + changeLangeString("张卡片"));
    EXPECT_EQ(whole->findChild<QLabel*>("searchCount")->text(), whole->countText());
    EXPECT_TRUE(
        whole->findChild<QPushButton*>("searchDirection")->text().startsWith(changeLangeString("降序")));
    EXPECT_EQ(whole->grid()->count(), 4);

    struct Case {
        int type;
        int sort;
        bool descending;
        QList<qint64> wholeIds;
        QList<qint64> deckIds;
    };
    // Deck ids include learn from the sub-deck but never paused from Other, so the deck scope
    // covers its sub-decks and type 6 on the deck is empty.
    const Case cases[] = {
        { 0, 0, true, { paused, known, learn, fresh }, { known, learn, fresh } },
        { 1, 0, false, { known, known }, { known, known } }, // one row per review
        { 2, 0, false, { fresh }, { fresh } },
        { 3, 0, false, { learn, paused },
            { learn } }, // "not new and a short interval" holds suspended cards too
        { 4, 0, false, { known }, { known } },
        { 5, 0, false, { known }, { known } },
        { 6, 0, false, { paused }, {} },
        { 0, 5, false, { fresh, paused, learn, known }, { fresh, learn, known } }, // by reps
        { 0, 5, true, { known, learn, paused, fresh }, { known, learn, fresh } },
    };
    auto* deck = openSearch(deckId);
    // The deck page runs first and is popped, leaving the whole-collection page on top for its own
    // pass.
    for (LxDeckSeachWidget* page : { deck, whole }) {
        for (const Case& c : cases) {
            page->setSortIndex(c.sort);
            // The direction button flips the order, so it is clicked only when the page's current
            // direction differs from the case.
            if (page->descending() != c.descending)
                click(page, "searchDirection");
            // The QByteArray from toLatin1 lives until the end of the full expression, so the char
            // pointer stays valid for the click.
            click(page, QStringLiteral("typeChip%1").arg(c.type).toLatin1().constData());
            EXPECT_EQ(page->typeIndex(), c.type);
            EXPECT_EQ(ids(page), page == whole ? c.wholeIds : c.deckIds)
                << c.type << "/" << c.sort << (page == whole ? " whole" : " deck");
            // The grid must hold as many cells as the list after every change.
            EXPECT_EQ(page->grid()->count(), page->cards()->size());
        }
        if (page == deck) {
            App::routerPop(deck);
            // click asserts visibility, so wait until the whole page is back on top and shown.
            ASSERT_TRUE(
                testsupport::waitUntil([&] { return navigator->top() == whole && whole->isVisible(); }));
        }
    }
    EXPECT_TRUE(
        whole->findChild<QPushButton*>("searchDirection")->text().startsWith(changeLangeString("升序")));

    // The sort pop-over sets the order and reads the list again.
    click(whole, "typeChip0");
    auto* sort = whole->findChild<LxPopOverSortWidget*>("searchSort");
    sort->openPopOver();
    // Row 6 sorts by interval; known's ivl 30 is the largest set up, so it heads the list.
    QTest::mouseClick(sort->popOver()->findChild<PopOverRow*>("sortRow6"), Qt::LeftButton);
    EXPECT_EQ(whole->sortIndex(), 6);
    EXPECT_EQ(ids(whole).first(), known) << "the longest interval first, descending";
}

TEST_F(CardSearchTest, KeywordsTagsAndTheFunnelNarrowTheListInItsScope)
{
    auto* whole = openSearch();
    auto* deck = openSearch(deckId);
    struct Case {
        QString keyword;
        int type;
        QList<qint64> wholeIds;
        QList<qint64> deckIds;
    };
    // Tag search matches a substring of any tag: #fruit hits fruit and fruity, #sweet only fresh.
    // paused shows only in the whole scope because it lives in Other.
    const Case cases[] = {
        { "apple", 0, { fresh }, { fresh } },
        { "APF", 0, { learn }, { learn } }, // ASCII letters in either case
        { "#fruit", 0, { fresh, learn }, { fresh, learn } }, // a tag containing the text
        { "#sweet", 0, { fresh }, { fresh } },
        { "it's", 0, { known }, { known } }, // a quote is a plain character
        { "50%", 0, { paused }, {} }, // so is "%"
        { "%", 0, { paused }, {} },
        { "", 0, { fresh, learn, known, paused }, { fresh, learn, known } },
        { "#", 2, { fresh }, { fresh } }, // within the chosen type
        { "known", 1, { known, known }, { known, known } },
        { "nothing like it", 0, {}, {} },
    };
    // Each case picks the chip first, then submits the keyword with Return, so the keyword search
    // runs inside the chosen type.
    for (LxDeckSeachWidget* page : { deck, whole }) {
        for (const Case& c : cases) {
            click(page, QStringLiteral("typeChip%1").arg(c.type).toLatin1().constData());
            auto* field = page->findChild<QLineEdit*>("searchKeyword");
            field->setText(c.keyword);
            QTest::keyClick(field, Qt::Key_Return);
            // A keyword search over many notes is read on a worker.
            ASSERT_TRUE(testsupport::waitUntil([&] { return !page->isSearching(); }));
            // Order is not under test here, so both sides are sorted.
            EXPECT_EQ(sorted(ids(page)), sorted(page == whole ? c.wholeIds : c.deckIds))
                << c.keyword.toStdString() << (page == whole ? " whole" : " deck");
        }
        if (page == deck) {
            App::routerPop(deck);
            ASSERT_TRUE(
                testsupport::waitUntil([&] { return navigator->top() == whole && whole->isVisible(); }));
        }
    }
    EXPECT_EQ(whole->findChild<QLineEdit*>("searchKeyword")->placeholderText(),
        changeLangeString("以#号开头可以搜索标签"));

    // A type chip narrows the keyword still shown in the field: the list always matches what the
    // page shows.
    auto* wholeField = whole->findChild<QLineEdit*>("searchKeyword");
    wholeField->setText("apple");
    QTest::keyClick(wholeField, Qt::Key_Return);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !whole->isSearching(); }));
    // apple matches only fresh, which has no review rows, so the reviews chip empties the list
    // while the field still reads apple; chip 2 then brings fresh back.
    click(whole, "typeChip1");
    ASSERT_TRUE(testsupport::waitUntil([&] { return !whole->isSearching(); }));
    EXPECT_EQ(wholeField->text(), "apple");
    EXPECT_EQ(ids(whole), QList<qint64> {});
    click(whole, "typeChip2");
    ASSERT_TRUE(testsupport::waitUntil([&] { return !whole->isSearching(); }));
    EXPECT_EQ(ids(whole), QList<qint64> { fresh });

    // With the field cleared, a type change shows the plain list; F5 reads it again.
    wholeField->clear();
    // Wait for any search the cleared field set off before changing the chip.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !whole->isSearching(); }));
    click(whole, "typeChip0");
    EXPECT_EQ(whole->cards()->size(), 4);
    // The card is added after the page loaded; F5 reloads the list and it comes last.
    const qint64 added = addNew(other);
    QTest::keyClick(whole, Qt::Key_F5);
    EXPECT_EQ(ids(whole).last(), added);

    // The funnel: new cards only (mastery group, first option).
    auto* deckAgain = openSearch(deckId);
    for (LxDeckSeachWidget* page : { whole, deckAgain }) {
        auto* funnel = page->findChild<LxDeckSearchFunnelBtnWidget*>("searchFunnel");
        funnel->openPanel();
        ASSERT_NE(funnel->panel(), nullptr);
        funnel->panel()->tapOption(2, 1);
        funnel->panel()->submit();
        ASSERT_TRUE(testsupport::waitUntil([&] { return !page->isSearching(); }));
    }
    // Both new cards pass the funnel on the whole page; the deck page leaves out added because it
    // was put in Other.
    EXPECT_EQ(sorted(ids(whole)), sorted({ fresh, added }));
    EXPECT_EQ(ids(deckAgain), (QList<qint64> { fresh }));
}

TEST_F(CardSearchTest, PractiseStudiesExactlyTheListOrSaysThereIsNothing)
{
    // A deck with no cards: practise must refuse with a toast and stay on this page.
    auto* page = openSearch(createDeck("Empty"));
    EXPECT_TRUE(page->cards()->isEmpty());
    EXPECT_EQ(page->countText(), changeLangeString("共 ") + "0 " + changeLangeString("张卡片"));
    click(page, "practiseList");
    EXPECT_EQ(toasts().last(), changeLangeString("当前无可练习卡片"));
    EXPECT_EQ(navigator->top(), page);

    auto* whole = openSearch();
    // The reviews chip with keyword known lists known twice, once per review row.
    click(whole, "typeChip1");
    auto* field = whole->findChild<QLineEdit*>("searchKeyword");
    field->setText("known");
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !whole->isSearching(); }));
    click(whole, "practiseList");
    auto* study = topPage<LxSelectedStudyWidget>();
    ASSERT_NE(study, nullptr);
    QList<qint64> studied;
    for (const QVariantMap& row : study->run().cards())
        studied << row.value("id").toLongLong();
    EXPECT_EQ(studied, (QList<qint64> { known, known })) << "the list as shown, repeats included";
}

TEST_F(CardSearchTest, BatchActionsEndWithSuccessAndAFreshList)
{
    // A second new card, in the sub-deck, so chip 2 of Words lists two.
    const qint64 fresh2 = addNew(sub);
    auto* page = openSearch(deckId);
    click(page, "typeChip2");
    EXPECT_EQ(ids(page), (QList<qint64> { fresh, fresh2 }));

    // An empty selection writes nothing and opens no picker.
    click(page, "selectionEdit");
    EXPECT_TRUE(page->selectionMode());
    EXPECT_FALSE(page->findChild<QWidget*>("practiseList")->isVisible());
    EXPECT_FALSE(page->findChild<QWidget*>("searchFunnel")->isVisible());
    click(page, "batchMove");
    EXPECT_EQ(toasts().last(), changeLangeString("请选择要操作的卡片"));
    EXPECT_EQ(navigator->top(), page);

    // Taps select; 完成 leaves the mode and keeps the selection.
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->grid()->cellAt(0) != nullptr; }, 60000));
    // Cells exist only once the grid has built them, so wait before tapping cell 0, which is
    // fresh.
    QTest::mouseClick(page->grid()->cellAt(0), Qt::LeftButton);
    EXPECT_TRUE(page->grid()->cellAt(0)->isSelected());
    EXPECT_EQ(page->findChild<QLabel*>("selectedCount")->text(), changeLangeString("已选") + "1");
    click(page, "selectionDone");
    EXPECT_FALSE(page->selectionMode());
    EXPECT_TRUE(page->findChild<QWidget*>("practiseList")->isVisible());
    click(page, "selectionEdit");
    EXPECT_EQ(page->batch()->selection().ids(), (QList<qint64> { fresh }));
    EXPECT_EQ(page->findChild<QLabel*>("selectedCount")->text(), changeLangeString("已选") + "1");

    // 全选 after an own pick counts the card twice; suspending drops both from 新卡.
    click(page, "selectAll");
    EXPECT_EQ(page->findChild<QLabel*>("selectedCount")->text(), changeLangeString("已选") + "3");
    EXPECT_EQ(page->findChild<QPushButton*>("selectAll")->text(), changeLangeString("反选"));
    // Batch-menu entry 1 asks for confirmation; once confirmed, both cards leave the chip 2 list
    // and their queue reads -1.
    batchMenu(page, 1);
    ASSERT_TRUE(testsupport::confirmShownDialog(window));
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->cards()->isEmpty(); }));
    EXPECT_EQ(toasts().last(), changeLangeString("操作成功"));
    EXPECT_EQ(db().count("cards", "queue = -1 AND id IN (?, ?)", { fresh, fresh2 }), 2);
    EXPECT_FALSE(page->selectionMode());
    EXPECT_TRUE(page->batch()->selection().ids().isEmpty());
    EXPECT_TRUE(page->findChild<QWidget*>("practiseList")->isVisible());

    // 取消暂停 under 停学 lifts them without a question.
    click(page, "typeChip6");
    EXPECT_EQ(ids(page), (QList<qint64> { fresh, fresh2 }));
    click(page, "selectionEdit");
    click(page, "selectAll"); // 反选: empties
    EXPECT_TRUE(page->batch()->selection().ids().isEmpty());
    // A second tap selects both listed cards.
    click(page, "selectAll");
    EXPECT_EQ(page->batch()->selection().ids().size(), 2);
    // Entry 2 shows no confirmation, so the test only waits for the batch to finish.
    batchMenu(page, 2);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->batch()->isWorking(); }));
    EXPECT_EQ(toasts().last(), changeLangeString("操作成功"));
    EXPECT_TRUE(page->cards()->isEmpty());
    EXPECT_EQ(db().count("cards", "queue = -1"), 1) << "only the card of the other deck";
}

TEST_F(CardSearchTest, MoveCopyNoteTypeAndFlagUseTheirPickersAndAFailureIsNoSuccess)
{
    auto* page = openSearch(deckId);
    EXPECT_EQ(ids(page), (QList<qint64> { fresh, learn, known }));
    page->setSelectionMode(true);
    page->tapCard(0);
    // Taps 0 and 2 select fresh and known.
    page->tapCard(2);

    // 标记 from the bar.
    auto* flag = page->findChild<LxPopOvertextWidget*>("batchFlag");
    flag->openPopOver();
    flag->popOver()->findChild<LxStudyFlagMenuWidget*>()->choose(3);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->selectionMode(); }));
    EXPECT_EQ(toasts().last(), changeLangeString("操作成功"));
    // Both tapped cards now carry flag 3.
    EXPECT_EQ(db().count("cards", "flags = 3"), 2);

    // 移动 opens the deck picker; the cards go to the chosen deck and leave this deck's list.
    page->setSelectionMode(true);
    // Tap 0 is fresh again.
    page->tapCard(0);
    click(page, "batchMove");
    auto* picker = topPage<LxSelectDecksWidget>();
    ASSERT_NE(picker, nullptr);
    LxResourceDeckMenuWidget* target = nullptr;
    // The picker row for Other is found by its label; emitting rowTapped acts as the tap.
    for (auto* row : picker->findChildren<LxResourceDeckMenuWidget*>())
        if (row->findChild<QLabel*>("deckMenuName")->text() == "Other")
            target = row;
    ASSERT_NE(target, nullptr);
    emit target->rowTapped();
    // Waits first for the row to move, then for the batch to finish, before reading the toast.
    ASSERT_TRUE(testsupport::waitUntil([&] { return card(fresh)["did"].toLongLong() == other; }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->batch()->isWorking(); }));
    EXPECT_EQ(toasts().last(), changeLangeString("操作成功"));
    EXPECT_EQ(ids(page), (QList<qint64> { learn, known }));
    EXPECT_EQ(card(fresh)["queue"].toInt(), 0) << "the schedule stays";

    // 批量复制: new notes and new cards in the same decks.
    page->setSelectionMode(true);
    // The list is now learn, known; both are copied.
    page->tapCard(0);
    page->tapCard(1);
    batchMenu(page, 5);
    ASSERT_TRUE(testsupport::confirmShownDialog(window));
    // Each copy lands in its source's deck, both inside this page's scope, so the list grows from
    // 2 to 4.
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->cards()->size() == 4; }));
    EXPECT_EQ(toasts().last(), changeLangeString("操作成功"));
    EXPECT_EQ(db().count("notes", "sfld = ?", { "it's known" }), 2);
    // fresh has left Words, so the one new card there is the copy of known; learn's copy sits in
    // the sub-deck.
    EXPECT_EQ(db().count("cards", "did = ? AND reps = 0 AND queue = 0", { deckId }), 1);

    // 更换模板 opens the note-type picker; the selected cards' notes take the chosen type.
    const qint64 oldMid = db().queryOne("notes", "id = ?", { card(learn)["nid"] })->value("mid").toLongLong();
    page->setSelectionMode(true);
    // Tap 0 is learn, the first card in the list.
    page->tapCard(0);
    batchMenu(page, 4);
    ASSERT_TRUE(testsupport::confirmShownDialog(window));
    auto* types = topPage<LxSelectModelWidget>();
    ASSERT_NE(types, nullptr);
    QPushButton* tile = nullptr;
    // Takes the first tile of a different note type, so the change shows in the note row.
    for (auto* candidate : types->findChildren<QPushButton*>("modelTile"))
        if (!tile && candidate->property("modelId").toLongLong() != oldMid)
            tile = candidate;
    ASSERT_NE(tile, nullptr);
    // The picker and its tiles are gone by the time the change is written.
    const qint64 chosenMid = tile->property("modelId").toLongLong();
    QTest::mouseClick(tile, Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->selectionMode(); }));
    EXPECT_EQ(toasts().last(), changeLangeString("操作成功"));
    const qint64 newMid = db().queryOne("notes", "id = ?", { card(learn)["nid"] })->value("mid").toLongLong();
    EXPECT_EQ(newMid, chosenMid);
    EXPECT_NE(newMid, oldMid);
    // known was not selected, so its note keeps the old type.
    EXPECT_EQ(db().queryOne("notes", "id = ?", { card(known)["nid"] })->value("mid").toLongLong(), oldMid);

    // A move the collection refuses shows why, keeps the selection and never says 操作成功.
    page->setSelectionMode(true);
    page->tapCard(0);
    const int before = toasts().size();
    // Called on the controller directly with a deck id the collection refuses.
    page->batch()->moveCardsTo(987654321);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->batch()->isWorking(); }));
    // Exactly one new toast, the failure's reason, and it is not the success text.
    ASSERT_EQ(toasts().size(), before + 1);
    EXPECT_NE(toasts().last(), changeLangeString("操作成功"));
    EXPECT_TRUE(page->selectionMode());
    EXPECT_EQ(page->batch()->selection().ids().size(), 1);
}

TEST_F(CardSearchTest, TheLongPressMenuFlagsSelectsAndDeletesOneCard)
{
    auto* page = openSearch();
    // Index 1 of the whole list is learn.
    longPress(page, 1);
    QMenu* menu = testsupport::waitForShownMenu(window);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(testsupport::menuEntries(menu),
        (QStringList { "编辑卡片", "标记颜色", "批量选中", "卡片信息", changeLangeString("删除卡片") }));
    testsupport::chooseMenuEntry(menu, "批量选中");
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->selectionMode(); }));
    // Selects fresh, which must survive leaving the mode.
    page->tapCard(0);

    // In selection mode the entry leaves it, keeping the selection.
    longPress(page, 1);
    menu = testsupport::waitForShownMenu(window);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(testsupport::menuEntries(menu)[2], "退出选择");
    testsupport::chooseMenuEntry(menu, "退出选择");
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->selectionMode(); }));
    EXPECT_EQ(page->batch()->selection().ids(), (QList<qint64> { fresh }));

    // 标记颜色: the flag menu in a dialog; the card gets the flag and the selection ends.
    longPress(page, 1);
    testsupport::chooseMenuEntry(testsupport::waitForShownMenu(window), "标记颜色");
    LxStudyFlagMenuWidget* flags = nullptr;
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return (flags = window.findChild<LxStudyFlagMenuWidget*>()) != nullptr; }));
    // Flag 1 goes to learn, the long-pressed card.
    flags->choose(1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return card(learn)["flags"].toInt() == 1; }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->batch()->isWorking(); }));
    EXPECT_EQ(toasts().last(), changeLangeString("操作成功"));
    // Flagging from the menu clears the selection that still held fresh.
    EXPECT_TRUE(page->batch()->selection().ids().isEmpty());

    // 删除卡片 asks, deletes, says so and reads the list again.
    longPress(page, 1);
    // Deleting learn leaves three of the four cards.
    testsupport::chooseMenuEntry(testsupport::waitForShownMenu(window), changeLangeString("删除卡片"));
    ASSERT_TRUE(testsupport::confirmShownDialog(window));
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->cards()->size() == 3; }));
    EXPECT_EQ(toasts().last(), changeLangeString("删除成功"));
    EXPECT_EQ(db().count("cards", "id = ?", { learn }), 0);
}

TEST_F(CardSearchTest, BothOpenersShowTheirScopeAndThePagerWorksOnTheList)
{
    auto* deckPage = new LxDeckDetailWidget(deckId);
    app().routerPush(navigator->top(), deckPage);
    // Opened from the deck page, the search page carries that deck and lists only its scope.
    click(deckPage, "deckSearch");
    auto* page = topPage<LxDeckSeachWidget>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->deckModel().has_value());
    EXPECT_EQ(ids(page), (QList<qint64> { fresh, learn, known }));

    // Outside selection mode a tap opens the pager instead of selecting.
    page->tapCard(2);
    auto* pager = topPage<LxReviewCardsWidget>();
    ASSERT_NE(pager, nullptr);
    // cards() is dereferenced elsewhere, so this compares the pointers: the pager is handed the
    // page's list itself.
    EXPECT_EQ(pager->cardList(), page->cards()) << "the pager gets the page's own list";
    EXPECT_EQ(pager->currentIndex(), 2);
}

TEST_F(CardSearchTest, TheDirectoryTabFlagsMovesAndCopiesItsSelection)
{
    auto* deckPage = new LxDeckDetailWidget(deckId);
    app().routerPush(navigator->top(), deckPage);
    deckPage->setTabIndex(LxDeckDetailWidget::DirectoryTab);
    LxDeckDetailMenuWidget* tab = deckPage->directoryTab();
    ASSERT_NE(tab, nullptr);
    // Menu type 1 lists the cards of Words and its sub-deck, three here.
    tab->setMenuTypeIndex(1);
    // Waits for loading to end with exactly n cards listed.
    auto listed = [&](qint64 n) {
        return testsupport::waitUntil([&] { return !tab->isLoading() && tab->cards()->size() == n; });
    };
    ASSERT_TRUE(listed(3));
    // Its long-press menu offers the flag too.
    QWidget* cell = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] { return (cell = tab->grid()->cellAt(0)) != nullptr; }));
    ASSERT_NE(cell, nullptr);
    testsupport::openContextMenu(cell);
    QMenu* menu = testsupport::waitForShownMenu(window);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(testsupport::menuEntries(menu).contains("标记颜色"));
    testsupport::chooseMenuEntry(menu, "标记颜色");
    LxStudyFlagMenuWidget* flags = nullptr;
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return (flags = window.findChild<LxStudyFlagMenuWidget*>()) != nullptr; }));
    // Cell 0 is fresh, which gets flag 4.
    flags->choose(4);
    ASSERT_TRUE(testsupport::waitUntil([&] { return card(fresh)["flags"].toInt() == 4; }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !tab->batch()->isWorking(); }));

    tab->setSelectionMode(true);
    // All three batch buttons show in selection mode.
    for (const char* name : { "batchFlag", "batchMove", "batchMore" })
        EXPECT_TRUE(tab->findChild<QWidget*>(name)->isVisible()) << name;

    tab->toggleSelected(fresh);
    // Calling flagCards on the controller directly still ends selection mode.
    tab->batch()->flagCards(2);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !tab->batch()->isWorking(); }));
    EXPECT_EQ(toasts().last(), changeLangeString("操作成功"));
    EXPECT_EQ(card(fresh)["flags"].toInt(), 2);
    EXPECT_FALSE(tab->selectionMode());

    tab->setSelectionMode(true);
    tab->toggleSelected(known);
    // Copying known adds a card in Words, so the list grows to 4.
    batchMenu(tab, 5);
    ASSERT_TRUE(testsupport::confirmShownDialog(window));
    ASSERT_TRUE(listed(4));
    EXPECT_EQ(toasts().last(), changeLangeString("操作成功"));

    tab->setSelectionMode(true);
    tab->toggleSelected(learn);
    // Moving learn out to Other drops it from the Words list, back to 3.
    tab->batch()->moveCardsTo(other);
    EXPECT_TRUE(listed(3));
    EXPECT_EQ(card(learn)["did"].toLongLong(), other);
}

} // namespace

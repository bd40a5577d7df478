/*
 * Drives the practice list, the tag list sheet and the tag cards sheet over the study fixture's
 * database. Helpers write review log rows, note fields and tags directly. The tests then open
 * pages through the app's router or modal sheets and check chip labels and counts, grid contents,
 * search narrowing, tag deletion across notes, and moves to the practice page and the card pager.
 * Toast texts are checked in the captured log through the errrorText: prefix.
 */
#include "StudyFixture.h"

#include "common/Translations.h"
#include "component/OverlayRoute.h"
#include "page/deck/CardGridView.h"
#include "page/deck/LxDeckAnswerTypeWidget.h"
#include "page/deck/LxDeckCardWidget.h"
#include "page/deck/LxDeckDetailWidget.h"
#include "page/deck/LxReviewCardsWidget.h"
#include "page/study/LxSelectedStudyWidget.h"
#include "page/tag/LxTagCardsWidget.h"
#include "page/tag/LxTagListWidget.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

class PracticeTagsTest : public StudyTest {
protected:
    // Adds one review log row for the card with the given ease; the tests below show ease 1
    // counting in the first chip and ease 2 in the second.
    void answer(qint64 cid, int ease)
    {
        db().insert("revlog", { { "id", db().newId("revlog") }, { "cid", cid }, { "usn", 0 }, { "ease", ease },
                                  { "ivl", 1 }, { "lastIvl", 0 }, { "factor", 2500 }, { "time", 1000 }, { "type", 1 } });
    }
    qint64 noteOf(qint64 cid) { return card(cid).value("nid").toLongLong(); }
    void setNote(qint64 cid, const QVariantMap& values) { db().update("notes", values, "id = ?", { noteOf(cid) }); }
    // Dereferences the query result directly, so the note must exist.
    QString tagsOf(qint64 cid) { return db().queryOne("notes", "id = ?", { noteOf(cid) })->value("tags").toString(); }
    // Sorted so that comparisons do not depend on the order the page lists cards in.
    static QList<qint64> ids(const QList<QVariantMap>& rows)
    {
        QList<qint64> out;
        for (const QVariantMap& row : rows)
            out.append(row.value("id").toLongLong());
        std::sort(out.begin(), out.end());
        return out;
    }
    // The grid may not have a cell for an index until it is scrolled into view, so this scrolls,
    // waits up to a minute for the cell, then taps 10 pixels inside it.
    void tapCell(CardGridView* grid, int index)
    {
        grid->scrollToIndex(index);
        ASSERT_TRUE(testsupport::waitUntil([&] { return grid->cellAt(index) != nullptr; }, 60000));
        QTest::mouseClick(grid->cellAt(index), Qt::LeftButton, {}, QPoint(10, 10));
    }
    // The open confirmation dialog, if any.
    OverlayRoute* confirmation()
    {
        // A confirmation is the visible route that holds a confirmOk button; other overlays are
        // ignored.
        for (OverlayRoute* route : window.findChildren<OverlayRoute*>())
            if (route->isVisible() && route->findChild<QPushButton*>("confirmOk"))
                return route;
        return nullptr;
    }
    // Both pointers are optional, and a null one makes its callback do nothing. The list opens as
    // a 420-pixel modal over the navigator's top page.
    LxTagListWidget* openTagList(QStringList* chosen = nullptr, int* deletions = nullptr)
    {
        auto* list = new LxTagListWidget(
            [chosen](const QString& tag) {
                if (chosen)
                    chosen->append(tag);
            },
            [deletions] {
                if (deletions)
                    ++*deletions;
            });
        App::ModalOptions options;
        options.height = 420;
        app().modalPage(navigator->top(), list, options);
        return list;
    }
};

TEST_F(PracticeTagsTest, TheStudyTabOpensThePracticeListOfTheDeckWithItsSubDecks)
{
    // inSub's deck is expected in the list as a sub-deck, while outside's card in the separate
    // deck must be left out.
    const qint64 sub = createDeck("Verbs", "Words");
    const qint64 other = createDeck("Other");
    const qint64 twice = addReview(deckId);
    const qint64 inSub = addReview(sub);
    const qint64 outside = addReview(other);
    // Five answers on the same card still count it only once in the first chip.
    for (int i = 0; i < 5; ++i)
        answer(twice, 1);
    answer(inSub, 1);
    answer(inSub, 2);
    answer(outside, 1);

    auto* page = new LxDeckDetailWidget(deckId);
    app().routerPush(navigator->top(), page);
    // entry0 on the deck page opens the practice list of type 0.
    QTest::mouseClick(page->findChild<QPushButton*>("entry0"), Qt::LeftButton);
    auto* list = qobject_cast<LxDeckAnswerTypeWidget*>(navigator->top());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->type(), 0);
    EXPECT_EQ(list->findChild<QLabel*>("pageTitle")->text(), changeLangeString("筛选"));
    EXPECT_EQ(list->searchField()->placeholderText(), QStringLiteral("请输入关键词"));
    // A card answered 忘记 five times is listed once; the other deck's card is not.
    const QStringList chips = { "忘记\n2", "困难\n1", "一般\n0", "简单\n0" };
    // Each chip shows a label and a card count on two lines. twice and inSub were answered with
    // ease 1, and inSub also with ease 2, so inSub appears in two chips.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list->chip(i)->text(), chips[i]);
    EXPECT_TRUE(list->chip(0)->isChecked());
    EXPECT_EQ(ids(list->selectTypeCards()->toList()), QList<qint64>({ twice, inSub }));
    EXPECT_EQ(list->grid()->count(), 2);

    // Tapping the second chip makes it the only checked chip and lists only inSub.
    QTest::mouseClick(list->chip(1), Qt::LeftButton);
    EXPECT_EQ(list->typeIndex(), 1);
    EXPECT_TRUE(list->chip(1)->isChecked() && !list->chip(0)->isChecked());
    EXPECT_EQ(ids(list->selectTypeCards()->toList()), QList<qint64>({ inSub }));
}

TEST_F(PracticeTagsTest, AKeywordNarrowsTheChosenChipAndTheChipBringsTheClassBack)
{
    const qint64 apple = addReview(deckId);
    const qint64 pear = addReview(deckId);
    const qint64 plain = addNew(deckId);
    // Fields are joined by 0x1f; the first field holds the words the keyword is matched against.
    setNote(apple, { { "flds", "apple\x1f" "a" } });
    setNote(pear, { { "flds", "it's a pear\x1f" "p" } });
    // Both get flag 2, so they fall in chip 1 of the flag class while plain does not.
    db().update("cards", { { "flags", 2 } }, "id IN (?, ?)", { apple, pear });

    const DecksModel deck = model(deckId);
    struct Case {
        int type, chip;
        QString keyword;
        QList<qint64> full, narrowed;
    };
    // type picks the class of chips and chip the one tapped; full is that chip's cards, and
    // narrowed is what remains after the keyword. The "it's" row checks that a quote in the
    // keyword matches literally. The type 2 rows show that a keyword narrows only within the
    // tapped chip: plain has no match, so it leaves nothing.
    const Case cases[] = {
        // The flag and state classes keep their own condition under a keyword.
        { 1, 1, "pear", { apple, pear }, { pear } },
        { 1, 1, "it's", { apple, pear }, { pear } },
        { 2, 1, "apple", { plain }, {} },
        { 2, 0, "apple", { apple, pear }, { apple } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("type %1 chip %2 %3").arg(c.type).arg(c.chip).arg(c.keyword).toStdString());
        auto* list = new LxDeckAnswerTypeWidget(deck, c.type);
        app().routerPush(navigator->top(), list);
        QTest::mouseClick(list->chip(c.chip), Qt::LeftButton);
        EXPECT_EQ(ids(list->selectTypeCards()->toList()), c.full);
        QTest::keyClicks(list->searchField(), c.keyword);
        QTest::keyClick(list->searchField(), Qt::Key_Return);
        EXPECT_EQ(ids(list->selectTypeCards()->toList()), c.narrowed);
        EXPECT_EQ(list->grid()->count(), c.narrowed.size());
        // Tapping the chip again brings the full class back, although the field keeps the keyword.
        QTest::mouseClick(list->chip(c.chip), Qt::LeftButton);
        EXPECT_EQ(ids(list->selectTypeCards()->toList()), c.full);
        EXPECT_EQ(list->searchField()->text(), c.keyword) << "the search box keeps its text";
        // Each list is popped so the next row starts from the same top page.
        App::routerPop(list);
    }
}

TEST_F(PracticeTagsTest, PractiseStudiesTheShownCardsOrSaysThereAreNone)
{
    const qint64 fresh = addNew(deckId);
    addNew(createDeck("Other"));
    // The whole collection, by state.
    auto* list = new LxDeckAnswerTypeWidget(nullptr, 2);
    app().routerPush(navigator->top(), list);
    EXPECT_EQ(list->chip(1)->text(), QStringLiteral("未学习\n2"));
    // Chip 3 holds no cards here, so practice has nothing to study.
    QTest::mouseClick(list->chip(3), Qt::LeftButton);
    ASSERT_TRUE(list->selectTypeCards()->isEmpty());
    log.clear();
    QTest::mouseClick(list->practiceButton(), Qt::LeftButton);
    EXPECT_TRUE(log.contains("errrorText:当前无可练习卡片"));
    // The page stays on top after the refusal.
    EXPECT_EQ(navigator->top(), list);

    QTest::mouseClick(list->chip(1), Qt::LeftButton);
    QTest::mouseClick(list->practiceButton(), Qt::LeftButton);
    auto* practice = qobject_cast<LxSelectedStudyWidget*>(navigator->top());
    ASSERT_NE(practice, nullptr);
    App::routerPop(practice);
    // Waits until the list is back on top after the pop.
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigator->top() == list; }));

    // A tapped card opens the pager over the shown list at that card.
    tapCell(list->grid(), 1);
    auto* pager = qobject_cast<LxReviewCardsWidget*>(navigator->top());
    ASSERT_NE(pager, nullptr);
    // The pager works on the same card list the page shows.
    EXPECT_EQ(pager->cardList(), list->selectTypeCards());
    EXPECT_EQ(pager->currentIndex(), 1);
    Q_UNUSED(fresh);
}

TEST_F(PracticeTagsTest, TheTagListShowsSearchesAndHandsOverATag)
{
    const qint64 first = addNew(deckId);
    const qint64 second = addNew(deckId);
    // Tags are stored joined by '::'. The list shows each one as its own chip, in first-seen
    // order, and shows 日语 only once.
    setNote(first, { { "tags", "英语单词::英语::日语" } });
    setNote(second, { { "tags", "日语::it's" } });

    QStringList chosen;
    LxTagListWidget* list = openTagList(&chosen);
    EXPECT_EQ(list->chipTexts(), QStringList({ "英语单词", "英语", "日语", "it's" }));
    EXPECT_EQ(list->input()->placeholderText(), changeLangeString("搜索/添加"));
    EXPECT_FALSE(list->emptyLabel()->isVisible());

    // Each search replaces the field's text and presses Return. A search is a substring match over
    // all tags, and an empty one brings every tag back.
    const struct {
        QString text;
        QStringList shown;
    } searches[] = {
        { "语", { "英语单词", "英语", "日语" } },
        { "英", { "英语单词", "英语" } }, // narrows the first search
        { "xyz", {} },
        { "", { "英语单词", "英语", "日语", "it's" } },
    };
    for (const auto& s : searches) {
        SCOPED_TRACE(s.text.toStdString());
        list->input()->setText(s.text);
        QTest::keyClick(list->input(), Qt::Key_Return);
        EXPECT_EQ(list->chipTexts(), s.shown);
        EXPECT_EQ(list->emptyLabel()->isVisible(), s.shown.isEmpty());
        if (s.shown.isEmpty()) {
            EXPECT_EQ(list->emptyLabel()->text(), QStringLiteral("暂无标签"));
        }
    }

    // 添加 with an empty field asks for a tag; with text it hands the text over and closes.
    list->input()->clear();
    log.clear();
    QTest::mouseClick(list->addButton(), Qt::LeftButton);
    EXPECT_TRUE(log.contains("errrorText:" + changeLangeString("请输入标签")));
    EXPECT_TRUE(chosen.isEmpty());
    // Tapping a chip hands its tag over and closes the sheet.
    QTest::mouseClick(list->chip("it's"), Qt::LeftButton);
    EXPECT_EQ(chosen, QStringList({ "it's" }));
    QPointer<OverlayRoute> route(OverlayRoute::of(list));
    EXPECT_TRUE(testsupport::waitUntil([&] { return route.isNull(); }, 60000));

    chosen.clear();
    list = openTagList(&chosen);
    // Text containing '::' is handed over unchanged as one tag.
    list->input()->setText("新::标签");
    QTest::mouseClick(list->addButton(), Qt::LeftButton);
    EXPECT_EQ(chosen, QStringList({ "新::标签" }));
}

TEST_F(PracticeTagsTest, ManageDeletesATagFromEveryNoteAfterConfirmation)
{
    const qint64 first = addNew(deckId);
    const qint64 second = addNew(deckId);
    const qint64 third = addNew(deckId);
    setNote(first, { { "tags", "英语单词::英语::日语" } });
    setNote(second, { { "tags", "it's::英语" } });
    setNote(third, { { "tags", "英语单词" } });

    int deletions = 0;
    QStringList chosen;
    LxTagListWidget* list = openTagList(&chosen, &deletions);
    // Delete buttons stay hidden until manage mode is switched on.
    EXPECT_FALSE(list->deleteButton("英语")->isVisible());
    QTest::mouseClick(list->manageButton(), Qt::LeftButton);
    EXPECT_TRUE(list->deleteMode());
    EXPECT_TRUE(list->manageButton()->isChecked());
    EXPECT_TRUE(list->deleteButton("英语")->isVisible());

    // Cancelling changes nothing.
    QTest::mouseClick(list->deleteButton("英语"), Qt::LeftButton);
    ASSERT_NE(confirmation(), nullptr);
    // The confirmation carries a message label.
    EXPECT_NE(confirmation()->findChild<QLabel*>(), nullptr);
    QPointer<OverlayRoute> dialog(confirmation());
    QTest::mouseClick(dialog->findChild<QPushButton*>("confirmCancel"), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return dialog.isNull(); }));
    EXPECT_EQ(tagsOf(first), "英语单词::英语::日语");
    EXPECT_EQ(deletions, 0);

    // Deleting 英语 removes only that exact tag, so 英语单词 survives in the first and third notes.
    // Deleting it's then leaves the second note with an empty tag string.
    const struct {
        QString tag;
        QString first, second, third;
        QStringList shown;
    } steps[] = {
        { "英语", "英语单词::日语", "it's", "英语单词", { "英语单词", "日语", "it's" } },
        { "it's", "英语单词::日语", "", "英语单词", { "英语单词", "日语" } },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.tag.toStdString());
        log.clear();
        QTest::mouseClick(list->deleteButton(step.tag), Qt::LeftButton);
        dialog = confirmation();
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->findChild<QPushButton*>("confirmOk"), Qt::LeftButton);
        // Deletion finishes asynchronously, and the success toast marks its end.
        ASSERT_TRUE(testsupport::waitUntil([&] { return log.contains("errrorText:删除成功～"); }, 60000));
        EXPECT_EQ(tagsOf(first), step.first);
        EXPECT_EQ(tagsOf(second), step.second);
        EXPECT_EQ(tagsOf(third), step.third);
        EXPECT_EQ(list->chipTexts(), step.shown);
        EXPECT_TRUE(list->deleteMode()) << "the sheet stays in delete mode";
    }
    // The deletion callback fired once for each confirmed deletion and not for the cancelled one.
    EXPECT_EQ(deletions, 2);
    EXPECT_TRUE(chosen.isEmpty());
    // The sheet is still open after both deletions.
    EXPECT_NE(OverlayRoute::of(list), nullptr);

    // An empty search does not bring a deleted tag back; a chip still chooses in delete mode.
    list->input()->clear();
    QTest::keyClick(list->input(), Qt::Key_Return);
    EXPECT_EQ(list->chipTexts(), QStringList({ "英语单词", "日语" }));
    QTest::mouseClick(list->chip("日语"), Qt::LeftButton);
    EXPECT_EQ(chosen, QStringList({ "日语" }));
}

TEST_F(PracticeTagsTest, ACollectionWithoutTagsShowsNoTags)
{
    // A note without tags adds no chip.
    addNew(deckId);
    LxTagListWidget* list = openTagList();
    EXPECT_TRUE(list->chipTexts().isEmpty());
    EXPECT_TRUE(list->emptyLabel()->isVisible());
    EXPECT_EQ(list->emptyLabel()->text(), QStringLiteral("暂无标签"));
}

TEST_F(PracticeTagsTest, TheTagCardsSheetOpensThePagerAtTheTappedCardAndComesBack)
{
    QList<QVariantMap> rows;
    for (int i = 0; i < 5; ++i)
        rows.append(card(addNew(deckId)));
    // Five new cards, passed to the sheet as rows.
    auto* sheet = new LxTagCardsWidget(rows);
    App::ModalOptions options;
    options.height = 600;
    // The route is held in a QPointer to see whether it is hidden or destroyed while the pager is
    // on top.
    QPointer<OverlayRoute> route(app().modalPage(navigator->top(), sheet, options));
    EXPECT_EQ(sheet->findChild<QLabel*>("tagCardsTitle")->text(), QStringLiteral("同标签卡片"));
    EXPECT_EQ(sheet->grid()->count(), 5);

    // Remembers the page under the sheet; leaving the pager must return to it and show the sheet
    // again.
    QWidget* under = navigator->top();
    tapCell(sheet->grid(), 4);
    auto* pager = qobject_cast<LxReviewCardsWidget*>(navigator->top());
    ASSERT_NE(pager, nullptr);
    EXPECT_EQ(pager->cardList(), sheet->cardsList());
    EXPECT_EQ(pager->currentIndex(), 4);
    EXPECT_EQ(pager->currentCardMap().value("id"), rows[4].value("id"));
    EXPECT_FALSE(route->isVisible()) << "the pager is not covered by the sheet";

    pager->leave();
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigator->top() == under; }, 60000));
    ASSERT_FALSE(route.isNull());
    EXPECT_TRUE(route->isVisible());
}

TEST_F(PracticeTagsTest, TheTagCardsSheetNamesItsTagAndCountAndClosesWithItsButton)
{
    QList<QVariantMap> rows;
    for (int i = 0; i < 3; ++i)
        rows.append(card(addNew(deckId)));
    // The second argument names the tag shown in the subtitle together with the row count.
    auto* sheet = new LxTagCardsWidget(rows, QStringLiteral("生物学"));
    App::ModalOptions options;
    options.height = 600;
    QPointer<OverlayRoute> route(app().modalPage(navigator->top(), sheet, options));
    // Subtitle: # and the tag, a dot separator, then the translated count phrase around the number
    // 3.
    EXPECT_EQ(sheet->subtitle()->text(),
        QStringLiteral("#生物学  ·  ") + changeLangeString("共 ") + "3 " + changeLangeString("张卡片"));
    QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
    EXPECT_TRUE(testsupport::waitUntil([&] { return route.isNull(); }, 60000));
}

TEST_F(PracticeTagsTest, TheTagListNarrowsAsTheUserTypes)
{
    const qint64 first = addNew(deckId);
    const qint64 second = addNew(deckId);
    setNote(first, { { "tags", "英语单词::英语" } });
    setNote(second, { { "tags", " 日语 英文 " } }); // blank-separated, as imported notes carry them
    LxTagListWidget* list = openTagList();
    // Blank-separated tags are split and trimmed the same way as '::' ones, giving four chips.
    EXPECT_EQ(list->chipTexts(), QStringList({ "英语单词", "英语", "日语", "英文" }));

    // No Enter: every keystroke narrows, every deletion widens again. (QTest types ASCII only:
    // a Chinese character arrives as the key event an input method sends.)
    auto type = [&](const QString& text) {
        // A key press with Key_unknown and the character as its text stands in for an input
        // method's commit; the field inserts that text.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(list->input(), &press);
    };
    // Each step types or erases one character, and the chips follow without Return: 英 matches
    // three tags, 英语 matches two, and two backspaces widen the list back to all four.
    const struct {
        std::function<void()> key;
        QStringList shown;
    } steps[] = {
        { [&] { type(QStringLiteral("英")); }, { "英语单词", "英语", "英文" } },
        { [&] { type(QStringLiteral("语")); }, { "英语单词", "英语" } },
        { [&] { QTest::keyClick(list->input(), Qt::Key_Backspace); }, { "英语单词", "英语", "英文" } },
        { [&] { QTest::keyClick(list->input(), Qt::Key_Backspace); }, { "英语单词", "英语", "日语", "英文" } },
    };
    for (const auto& step : steps) {
        step.key();
        EXPECT_EQ(list->chipTexts(), step.shown) << list->input()->text().toStdString();
    }
}

} // namespace

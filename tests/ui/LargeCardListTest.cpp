#include "StudyFixture.h"

#include "common/Translations.h"
#include "page/deck/CardBatchController.h"
#include "page/deck/CardGridView.h"
#include "page/deck/LxDeckAnswerTypeWidget.h"
#include "page/deck/LxDeckCardWidget.h"
#include "page/deck/LxDeckSeachWidget.h"
#include "page/deck/LxReviewCardsWidget.h"
#include "service/cards/PracticeFilter.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>

namespace {

// A collection of 10,050 cards in the deck "Words", written in one statement per table: card i
// has the note "word i" (so "word 1" matches the 1,161 whose number starts with 1), is in review with interval 30, and
// was answered once with 忘记; every card with an even i also once with 简单.
class LargeCardListTest : public StudyTest {
protected:
    static constexpr qint64 kCards = 10050;

    void SetUp() override
    {
        StudyTest::SetUp();
        db().deleteRows("notes");
        db().deleteRows("revlog");
        addGeneratedCards(kCards,
            "1700000000000 + i, 'g' || i, 1000000000000, 1000 + i, 0, '', 'word ' || i || char(31) || 'back',"
            " 'word ' || i, 0, 0, ''",
            "1700000000000 + i, 1700000000000 + i, ?, 0, 5000, 0, 2, 2, 100, 30, 2500, 1, 0, 0, 0, 0, 0, ''", { deckId });
        db().execute(numberSeries(kCards).add(
            "INSERT INTO revlog (id, cid, usn, ease, ivl, lastIvl, factor, time, type)"
              " SELECT 1710000000000 + 2 * i, 1700000000000 + i, 0, 1, 30, 10, 2500, 1000, 1 FROM n"
              " UNION ALL SELECT 1710000000001 + 2 * i, 1700000000000 + i, 0, 4, 30, 10, 2500, 1000, 1 FROM n"
              " WHERE i % 2 = 0"));
    }

    LxDeckSeachWidget* openSearch()
    {
        auto* page = new LxDeckSeachWidget;
        app().routerPush(navigator->top(), page);
        QCoreApplication::processEvents();
        return page;
    }
    // Runs the keyword as Enter does and waits for its answer.
    static bool search(LxDeckSeachWidget* page, const QString& keyword)
    {
        auto* field = page->findChild<QLineEdit*>("searchKeyword");
        field->setText(keyword);
        QTest::keyClick(field, Qt::Key_Return);
        return testsupport::waitUntil([&] { return !page->isSearching() && page->spec().keyword == keyword; });
    }
    static QString countText(qint64 n)
    {
        return changeLangeString("共 ") + QString::number(n) + " " + changeLangeString("张卡片");
    }
    static qint64 cardId(qint64 i) { return 1700000000000LL + i; }
};

TEST_F(LargeCardListTest, TheSearchPageCountsEveryCardAndReachesTheLastByScrollingAndInThePager)
{
    LxDeckSeachWidget* page = openSearch();
    EXPECT_EQ(page->countText(), countText(kCards));
    EXPECT_EQ(page->grid()->count(), kCards);

    // The grid reads the rows it shows: the last card is there at the end of the scroll.
    page->grid()->verticalScrollBar()->setValue(page->grid()->verticalScrollBar()->maximum());
    LxDeckCardWidget* last = page->grid()->cellAt(int(kCards - 1));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->card().value("id").toLongLong(), cardId(kCards - 1));

    // A keyword matching more than 10,000 cards, and the empty search, count them all.
    struct Case {
        const char* keyword;
        qint64 count;
    };
    for (const Case& c : { Case { "word", kCards }, Case { "word 1", 1161 }, Case { "", kCards } }) {
        SCOPED_TRACE(c.keyword);
        ASSERT_TRUE(search(page, QString::fromUtf8(c.keyword)));
        EXPECT_EQ(page->countText(), countText(c.count));
        EXPECT_EQ(page->grid()->count(), c.count);
    }

    // The pager over the list reaches the last card and tells the true total.
    page->tapCard(int(kCards - 1));
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigator->top() != page; }));
    auto* pager = qobject_cast<LxReviewCardsWidget*>(navigator->top());
    ASSERT_NE(pager, nullptr);
    EXPECT_EQ(pager->positionText(), QStringLiteral("%1/%1").arg(kCards));
    EXPECT_EQ(pager->currentCardMap().value("id").toLongLong(), cardId(kCards - 1));
    pager->animateToPage(int(kCards - 2));
    ASSERT_TRUE(testsupport::waitUntil([&] { return pager->currentIndex() == int(kCards - 2); }));
    EXPECT_EQ(pager->currentCardMap().value("id").toLongLong(), cardId(kCards - 2));
}

TEST_F(LargeCardListTest, ThePracticeListCountsEachClassInFull)
{
    LxDeckAnswerTypeWidget list(nullptr, PracticeFilter::ByAnswer);
    const qint64 expected[4] = { kCards, 0, 0, (kCards + 1) / 2 };
    for (int i = 0; i < PracticeFilter::kClassCount; ++i)
        EXPECT_EQ(list.chipText(i), PracticeFilter::classLabel(PracticeFilter::ByAnswer, i) + "\n" + QString::number(expected[i]));
    EXPECT_EQ(list.grid()->count(), kCards);
    list.selectType(3);
    EXPECT_EQ(list.grid()->count(), (kCards + 1) / 2);
    EXPECT_EQ(list.selectTypeCards()->at((kCards + 1) / 2 - 1).value("id").toLongLong(), cardId(kCards - 2));
}

TEST_F(LargeCardListTest, TheClearButtonRunsTheEmptySearch)
{
    LxDeckSeachWidget* page = openSearch();
    ASSERT_TRUE(search(page, "word 1"));
    ASSERT_EQ(page->countText(), countText(1161));
    auto* field = page->findChild<QLineEdit*>("searchKeyword");
    QToolButton* clear = nullptr;
    for (QToolButton* button : field->findChildren<QToolButton*>())
        if (button->defaultAction() && button->defaultAction()->objectName().contains("clear"))
            clear = button;
    ASSERT_NE(clear, nullptr);
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_TRUE(field->text().isEmpty());
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->isSearching() && page->countText() == countText(kCards); }));
    EXPECT_EQ(page->grid()->count(), kCards);

    // The practice list's clear button brings the whole class back.
    LxDeckAnswerTypeWidget list(nullptr, PracticeFilter::ByAnswer);
    list.searchField()->setText("word 1");
    QTest::keyClick(list.searchField(), Qt::Key_Return);
    ASSERT_EQ(list.grid()->count(), 1161);
    list.searchField()->clear();
    EXPECT_EQ(list.grid()->count(), kCards);
}

TEST_F(LargeCardListTest, ABatchActionKeepsTheSearchTheChipAndTheScrollAndShowsTheChange)
{
    LxDeckSeachWidget* page = openSearch();
    page->setTypeIndex(4); // 已掌握
    ASSERT_TRUE(search(page, "word 1"));
    ASSERT_EQ(page->grid()->count(), 1161);
    QScrollBar* bar = page->grid()->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    const int scrolled = bar->value();
    const auto [first, lastShown] = page->grid()->shownRange();
    ASSERT_GE(first, 0);
    const qint64 picked = page->cards()->at(first).value("id").toLongLong();

    page->setSelectionMode(true);
    page->tapCard(first);
    ASSERT_EQ(page->batch()->selection().ids(), QList<qint64>({ picked }));
    page->batch()->suspendCards();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->isSearching(); }));

    EXPECT_EQ(db().queryOne("cards", "id = ?", { picked })->value("queue").toInt(), -1);
    EXPECT_EQ(page->findChild<QLineEdit*>("searchKeyword")->text(), "word 1");
    EXPECT_EQ(page->spec().keyword, "word 1");
    EXPECT_EQ(page->typeIndex(), 4);
    EXPECT_EQ(bar->value(), scrolled);
    EXPECT_FALSE(page->selectionMode());
    // The same search read again: the suspended card is still mastered and shows its new state.
    EXPECT_EQ(page->grid()->count(), 1161);
    LxDeckCardWidget* cell = page->grid()->cellAt(first);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->card().value("id").toLongLong(), picked);
    EXPECT_EQ(cell->card().value("queue").toInt(), -1);
}

} // namespace

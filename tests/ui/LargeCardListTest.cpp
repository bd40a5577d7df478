#include "CardListFixture.h"

#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "page/card/CardAtWidget.h"
#include "page/deck/CardBatchController.h"
#include "page/deck/CardGridView.h"
#include "page/deck/LxDeckAnswerTypeWidget.h"
#include "page/deck/LxDeckCardWidget.h"
#include "page/deck/LxDeckDetailCollectionWidget.h"
#include "page/deck/LxDeckDetailDckTitleWidget.h"
#include "page/deck/LxDeckDetailMenuWidget.h"
#include "page/deck/LxDeckDetailWidget.h"
#include "page/deck/LxDeckSeachWidget.h"
#include "page/deck/LxReviewCardsWidget.h"
#include "page/edit/LxTotalSearchCardWidget.h"
#include "page/study/LxSelectedStudyWidget.h"
#include "service/cards/BackLinkCards.h"
#include "service/cards/CardRows.h"
#include "service/cards/PracticeFilter.h"
#include "service/collection/CollectionChanges.h"
#include "service/decks/DeckPageData.h"
#include "support/HookHold.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <functional>
#include <set>

namespace {

// A collection of 10,050 cards in the deck "Words", written in one statement per table: card i
// has the note "word i" (so "word 1" matches the 1,161 whose number starts with 1), is in review with
// interval 30, and was answered once with 忘记; every card with an even i also once with 简单.
class LargeCardListTest : public CardListTest {
protected:
    static constexpr qint64 kCards = 10050;

    void SetUp() override
    {
        CardListTest::SetUp();
        db().deleteRows("notes");
        db().deleteRows("revlog");
        addWordCards(kCards, deckId);
        db().execute(numberSeries(kCards).add(
            "INSERT INTO revlog (id, cid, usn, ease, ivl, lastIvl, factor, time, type)"
            " SELECT 1710000000000 + 2 * i, 1700000000000 + i, 0, 1, 30, 10, 2500, 1000, 1 FROM n"
            " UNION ALL SELECT 1710000000001 + 2 * i, 1700000000000 + i, 0, 4, 30, 10, 2500, 1000, 1 FROM n"
            " WHERE i % 2 = 0"));
    }

    // Runs the keyword as Enter does and waits for its answer.
    static bool search(LxDeckSeachWidget* page, const QString& keyword)
    {
        auto* field = page->findChild<QLineEdit*>("searchKeyword");
        field->setText(keyword);
        QTest::keyClick(field, Qt::Key_Return);
        return testsupport::waitUntil(
            [&] { return !page->isSearching() && page->spec().keyword == keyword; });
    }
    static QString countText(qint64 n)
    {
        return changeLangeString("共 ") + QString::number(n) + " " + changeLangeString("张卡片");
    }
    static qint64 cardId(qint64 i) { return 1700000000000LL + i; }
};

// Holds the deck page's reads of its counts on the worker until let go; once let go (or gone)
// every read passes.
class CountsReadHold : public testsupport::HookHold {
public:
    CountsReadHold()
        : HookHold(LxDeckDetailWidget::setCountsReadHookForTesting)
    {
    }
    // Waits until `count` reads have come to the hold.
    bool waitHeld(int count) { return HookHold::waitHeld(count, 60000); }
};

// The deck page's three figures of today.
QStringList todayFigures(QWidget* page)
{
    QStringList shown;
    for (const char* name : { "todayNew", "todayReview", "todayMinutes" })
        shown << page->findChild<QLabel*>(name)->text();
    return shown;
}

TEST_F(LargeCardListTest, TheSearchPageCountsEveryCardAndReachesTheLastByScrollingAndInThePager)
{
    LxDeckSeachWidget* page = openSearch();
    EXPECT_EQ(page->countText(), countText(kCards));
    EXPECT_EQ(page->grid()->count(), kCards);

    // The grid has the rows it shows read on a worker: the last card comes at the end of the scroll.
    page->grid()->verticalScrollBar()->setValue(page->grid()->verticalScrollBar()->maximum());
    LxDeckCardWidget* last = nullptr;
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return (last = page->grid()->cellAt(int(kCards - 1))) != nullptr; }));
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

// Scrolled a screen at a time from the top to the end, the grid shows every card once and in
// order (cards i in creation order), the pages after the first read on a worker.
TEST_F(LargeCardListTest, ScrollingToTheEndShowsEveryCardOnceInOrder)
{
    LxDeckSeachWidget* page = openSearch();
    CardGridView* grid = page->grid();
    ASSERT_EQ(grid->count(), kCards);
    QScrollBar* bar = grid->verticalScrollBar();
    QList<qint64> seen;
    int nextIndex = 0;
    for (int value = 0;; value = std::min(bar->maximum(), value + bar->pageStep() / 2)) {
        bar->setValue(value);
        ASSERT_TRUE(testsupport::waitUntil([&] { return page->cards()->pendingPages() == 0; }))
            << "at " << value;
        const auto [first, last] = grid->shownRange();
        ASSERT_GE(first, 0);
        ASSERT_LE(first, nextIndex) << "a row skipped at " << value;
        for (int i = nextIndex; i <= last; ++i) {
            LxDeckCardWidget* cell = grid->cellAt(i);
            ASSERT_NE(cell, nullptr) << "row " << i << " at " << value;
            seen << cell->card().value("id").toLongLong();
        }
        nextIndex = std::max(nextIndex, last + 1);
        if (value == bar->maximum())
            break;
    }
    ASSERT_EQ(seen.size(), kCards);
    for (qint64 i = 0; i < kCards; ++i)
        ASSERT_EQ(seen.at(i), cardId(i)) << "row " << i;
    EXPECT_LE(page->cards()->heldRows(), CardRows::kKeptPages * CardRows::kPageSize);
}

// Over a list read a page at a time, "全选" takes every card's id from a worker, and "筛选练习"
// practises the page's own list, reading it as it goes.
TEST_F(LargeCardListTest, SelectAllAndPractiseTakeTheWholePagedList)
{
    LxDeckSeachWidget* page = openSearch();
    ASSERT_FALSE(page->cards()->isWhole());
    page->setSelectionMode(true);
    QTest::mouseClick(page->findChild<QPushButton*>("selectAll"), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->batch()->isReadingIds(); }));
    EXPECT_EQ(page->batch()->selection().ids().size(), kCards);
    EXPECT_EQ(page->findChild<QLabel*>("selectedCount")->text(),
        changeLangeString("已选") + QString::number(kCards));
    EXPECT_TRUE(page->batch()->selection().contains(cardId(kCards - 1)));
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->grid()->cellAt(0) != nullptr; }, 60000));
    EXPECT_TRUE(page->grid()->cellAt(0)->isSelected());
    page->setSelectionMode(false);

    QTest::mouseClick(page->findChild<QPushButton*>("practiseList"), Qt::LeftButton);
    LxSelectedStudyWidget* study = nullptr;
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return (study = qobject_cast<LxSelectedStudyWidget*>(navigator->top())) != nullptr; }));
    EXPECT_EQ(&study->run().cards(), page->cards().get()) << "the page's own list, not a copy";
    EXPECT_EQ(study->run().cardTotal(), kCards);
    EXPECT_EQ(study->run().currentCardId(), cardId(0));
}

TEST_F(LargeCardListTest, ThePracticeListCountsEachClassInFull)
{
    LxDeckAnswerTypeWidget list(nullptr, PracticeFilter::ByAnswer);
    const qint64 expected[4] = { kCards, 0, 0, (kCards + 1) / 2 };
    for (int i = 0; i < PracticeFilter::kClassCount; ++i)
        EXPECT_EQ(list.chipText(i),
            PracticeFilter::classLabel(PracticeFilter::ByAnswer, i) + "\n" + QString::number(expected[i]));
    EXPECT_EQ(list.grid()->count(), kCards);
    list.selectType(3);
    EXPECT_EQ(list.grid()->count(), (kCards + 1) / 2);
    EXPECT_EQ(list.selectTypeCards()->at((kCards + 1) / 2 - 1).value("id").toLongLong(), cardId(kCards - 2));
}

// Over many notes the classes are counted on a worker: until then each chip says "--", never a
// count of 0, and practice starts nothing; then the chips show the same counts as over few notes.
TEST_F(LargeCardListTest, ThePracticeListCountsItsClassesOnAWorkerOverManyNotes)
{
    db().execute(numberSeries(10000).add(
        "INSERT INTO notes (id, guid, mid, mod, usn, tags, flds, sfld, csum, flags, data)"
        " SELECT 1800000000000 + i, 'h' || i, 1000000000000, 0, 0, '', 'other ' || i, 'other ' || i, 0, 0, "
        "'' FROM n"));
    auto* list = new LxDeckAnswerTypeWidget(nullptr, PracticeFilter::ByAnswer);
    app().routerPush(navigator->top(), list);
    EXPECT_TRUE(list->isLoading());
    for (int i = 0; i < PracticeFilter::kClassCount; ++i)
        EXPECT_EQ(list->chipText(i), PracticeFilter::classLabel(PracticeFilter::ByAnswer, i) + "\n--");
    list->practise();
    EXPECT_EQ(navigator->top(), list);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !list->isLoading(); }, 60000));
    const qint64 expected[4] = { kCards, 0, 0, (kCards + 1) / 2 };
    for (int i = 0; i < PracticeFilter::kClassCount; ++i)
        EXPECT_EQ(list->chipText(i),
            PracticeFilter::classLabel(PracticeFilter::ByAnswer, i) + "\n" + QString::number(expected[i]));
    EXPECT_EQ(list->grid()->count(), kCards);
    ASSERT_TRUE(testsupport::waitUntil([&] { return list->grid()->cellAt(0) != nullptr; }));
    EXPECT_EQ(list->grid()->cellAt(0)->card().value("id").toLongLong(), cardId(0));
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
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return !page->isSearching() && page->countText() == countText(kCards); }));
    EXPECT_EQ(page->grid()->count(), kCards);

    // The practice list's clear button brings the whole class back.
    LxDeckAnswerTypeWidget list(nullptr, PracticeFilter::ByAnswer);
    list.searchField()->setText("word 1");
    QTest::keyClick(list.searchField(), Qt::Key_Return);
    ASSERT_EQ(list.grid()->count(), 1161);
    list.searchField()->clear();
    EXPECT_EQ(list.grid()->count(), kCards);
}

// Over some ten thousand notes a keyword search takes a few milliseconds and is answered at once;
// over twice as many it is read on a worker while the page goes on. Either way it finds the same.
TEST_F(LargeCardListTest, AKeywordSearchWaitsForAWorkerOnlyOverManyNotes)
{
    LxDeckSeachWidget* small = openSearch();
    small->searchWithKeyWord("word 2");
    EXPECT_FALSE(small->isSearching());
    EXPECT_EQ(small->countText(), countText(1111));

    // Notes without cards: more to search, nothing more to find.
    db().execute(numberSeries(10000).add(
        "INSERT INTO notes (id, guid, mid, mod, usn, tags, flds, sfld, csum, flags, data)"
        " SELECT 1800000000000 + i, 'h' || i, 1000000000000, 0, 0, '', 'other ' || i, 'other ' || i, 0, 0, "
        "'' FROM n"));
    LxDeckSeachWidget* page = openSearch();
    page->searchWithKeyWord("word 1");
    EXPECT_TRUE(page->isSearching());
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->isSearching(); }));
    EXPECT_EQ(page->countText(), countText(1161));
    ASSERT_NE(page->grid()->cellAt(0), nullptr);
    EXPECT_EQ(page->cards()->at(0).value("id").toLongLong(), cardId(1));
}

// The deck page's study record and hard cards over ten thousand reviews of the last day: the page
// reads their count and first page and the grid the rest a page at a time as it is scrolled to, so
// only a few pages are ever held. Over many notes even the first page is read on a worker while the
// page goes on, saying nothing of the list until it is there.
TEST_F(LargeCardListTest, TheDeckPageReadsItsRecentCardsAPageAtATime)
{
    db().execute(SqlStatement("UPDATE revlog SET id = id - 1710000000000 + ?")
                     .bind(TimeUtil::nowMilliseconds() - 3600000));
    const qint64 held = CardRows::kKeptPages * CardRows::kPageSize;
    struct Chip {
        const char* name;
        int index;
        // The review log's rows the list shows, in its order.
        const char* reviews;
    };
    const Chip chips[] = { { "study record", LxDeckDetailWidget::StudyRecord, "" },
        { "hard cards", LxDeckDetailWidget::HardCards, "WHERE ease = 1" } };
    auto reviewedCard = [this](const Chip& chip, qint64 offset) {
        return db()
            .rawQuery(SqlText::fromTrustedConstant(
                          QStringLiteral("SELECT cid FROM revlog %1 ORDER BY id LIMIT 1 OFFSET ?")
                              .arg(QString::fromLatin1(chip.reviews))),
                { offset })
            .value(0)
            .value("cid")
            .toLongLong();
    };
    auto close = [this](LxDeckDetailWidget* page) {
        QPointer<QWidget> gone(page);
        navigator->pop(page);
        return testsupport::waitUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return gone.isNull();
        });
    };
    for (const Chip& chip : chips) {
        SCOPED_TRACE(chip.name);
        auto* page = new LxDeckDetailWidget(deckId);
        app().routerPush(navigator->top(), page);
        page->setCardTypeIndex(chip.index);
        EXPECT_FALSE(page->isLoading());
        CardGridView* grid = page->cardGrid();
        EXPECT_EQ(grid->count(), 10000);
        ASSERT_TRUE(testsupport::waitUntil([&] { return grid->cellAt(0) != nullptr; }));
        EXPECT_EQ(grid->cellAt(0)->card().value("id").toLongLong(), reviewedCard(chip, 0));
        EXPECT_LE(page->cardList().heldRows(), held);

        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        LxDeckCardWidget* last = nullptr;
        ASSERT_TRUE(testsupport::waitUntil([&] { return (last = grid->cellAt(9999)) != nullptr; }, 60000));
        EXPECT_EQ(last->card().value("id").toLongLong(), reviewedCard(chip, 9999));
        EXPECT_LE(page->cardList().heldRows(), held);
        ASSERT_TRUE(close(page));
    }

    // Notes without cards: more notes, the same lists.
    db().execute(numberSeries(10000).add(
        "INSERT INTO notes (id, guid, mid, mod, usn, tags, flds, sfld, csum, flags, data)"
        " SELECT 1800000000000 + i, 'h' || i, 1000000000000, 0, 0, '', 'other ' || i, 'other ' || i, 0, 0, "
        "'' FROM n"));
    {
        // Today's cards too: the page opens with their counts, the list follows from a worker.
        SCOPED_TRACE("today's cards over many notes");
        db().execute("UPDATE cards SET due = 0");
        auto* page = new LxDeckDetailWidget(deckId);
        app().routerPush(navigator->top(), page);
        EXPECT_TRUE(page->isLoading());
        ASSERT_TRUE(testsupport::waitUntil([&] { return page->hasDeckModel(); }, 60000));
        const qint64 due = page->deckModel().dueReview();
        EXPECT_GT(due, 0);
        if (page->isLoading()) {
            EXPECT_EQ(page->cardList().size(), 0);
            EXPECT_FALSE(page->findChild<QLabel*>("emptyCards")->isVisibleTo(page));
        }
        ASSERT_TRUE(testsupport::waitUntil([&] { return !page->isLoading(); }, 60000));
        EXPECT_EQ(page->deckModel().todayRevCardList.size(), due);
        EXPECT_EQ(page->cardGrid()->count(), due);
        ASSERT_TRUE(testsupport::waitUntil([&] { return page->cardGrid()->cellAt(0) != nullptr; }));
        EXPECT_EQ(page->cardGrid()->cellAt(0)->card().value("id"),
            page->deckModel().todayRevCardList.first().value("id"));
        ASSERT_TRUE(close(page));
    }
    for (const Chip& chip : chips) {
        SCOPED_TRACE(std::string(chip.name) + " over many notes");
        auto* page = new LxDeckDetailWidget(deckId);
        app().routerPush(navigator->top(), page);
        page->setCardTypeIndex(chip.index);
        EXPECT_TRUE(page->isLoading());
        EXPECT_EQ(page->cardList().size(), 0);
        EXPECT_FALSE(page->findChild<QLabel*>("emptyCards")->isVisibleTo(page));
        ASSERT_TRUE(testsupport::waitUntil([&] { return !page->isLoading(); }, 60000));
        CardGridView* grid = page->cardGrid();
        EXPECT_EQ(grid->count(), 10000);
        EXPECT_FALSE(page->findChild<QLabel*>("emptyCards")->isVisibleTo(page));
        ASSERT_TRUE(testsupport::waitUntil([&] { return grid->cellAt(0) != nullptr; }));
        EXPECT_EQ(grid->cellAt(0)->card().value("id").toLongLong(), reviewedCard(chip, 0));
        EXPECT_LE(page->cardList().heldRows(), held);
        ASSERT_TRUE(close(page));
    }
}

// Over many notes the deck page reads its counts on a worker. It opens at once with "--" for each
// figure (never 0, never "no cards") and answers while the read runs; then it shows the counts the
// window's own read gives, and today's cards after them. A change refreshes the same way, the page
// and its directory tab taking the new counts when they arrive. A page closed while its read runs
// is gone at once.
TEST_F(LargeCardListTest, TheDeckPageReadsItsCountsOnAWorkerOverManyNotes)
{
    db().execute(numberSeries(10000).add(
        "INSERT INTO notes (id, guid, mid, mod, usn, tags, flds, sfld, csum, flags, data)"
        " SELECT 1800000000000 + i, 'h' || i, 1000000000000, 0, 0, '', 'other ' || i, 'other ' || i, 0, 0, "
        "'' FROM n"));
    db().execute("UPDATE cards SET type = 0, queue = 0 WHERE (id - 1700000000000) % 5 = 0");
    db().execute("UPDATE cards SET due = 0 WHERE queue = 2");
    db().execute(SqlStatement("UPDATE revlog SET id = id - 1710000000000 + ?")
                     .bind(TimeUtil::nowMilliseconds() - 3600000));
    auto counted = [this] {
        const ResultOf<DeckPageData::Page> read = DeckPageData::readPage(
            db(), deckId, std::nullopt, TimeUtil::nowMilliseconds(), DeckPageData::Lists::SkipAll);
        EXPECT_TRUE(read.ok() && read.data.model);
        if (!read.ok() || !read.data.model)
            return QStringList();
        return QStringList { QString::number(read.data.model->todayNwCount),
            QString::number(read.data.model->todayRevCout), QString::number(read.data.recent.studyMinutes) };
    };
    const QStringList unknown { "--", "--", "--" };
    const QStringList before = counted();
    ASSERT_EQ(before.size(), 3);
    ASSERT_FALSE(before.contains("0"));

    LxDeckDetailWidget* page = nullptr;
    {
        SCOPED_TRACE("opening");
        CountsReadHold hold;
        page = new LxDeckDetailWidget(deckId);
        app().routerPush(navigator->top(), page);
        ASSERT_TRUE(hold.waitHeld(1));
        EXPECT_TRUE(page->isReadingCounts());
        EXPECT_TRUE(page->isLoading());
        EXPECT_EQ(todayFigures(page), unknown);
        EXPECT_TRUE(page->findChild<QWidget*>("deckSummary")->isVisible());
        EXPECT_FALSE(page->findChild<QWidget*>("deckMissing")->isVisible());
        EXPECT_FALSE(page->findChild<QLabel*>("emptyCards")->isVisible());
        EXPECT_FALSE(page->findChild<QPushButton*>("startStudy")->isEnabled());
        // The window's thread goes on meanwhile: tapped tabs are shown.
        QTest::mouseClick(page->findChild<QPushButton*>("tab2"), Qt::LeftButton);
        EXPECT_EQ(page->tabIndex(), LxDeckDetailWidget::NotesTab);
        QTest::mouseClick(page->findChild<QPushButton*>("tab1"), Qt::LeftButton);
        EXPECT_EQ(page->tabIndex(), LxDeckDetailWidget::DirectoryTab);
        EXPECT_TRUE(page->isReadingCounts());

        hold.release();
        ASSERT_TRUE(testsupport::waitUntil([&] { return !page->isReadingCounts(); }, 60000));
        // The tab chosen meanwhile comes with the deck's model.
        ASSERT_NE(page->directoryTab(), nullptr);
        EXPECT_TRUE(page->directoryTab()->isVisible());
        QTest::mouseClick(page->findChild<QPushButton*>("tab0"), Qt::LeftButton);
        EXPECT_EQ(page->tabIndex(), LxDeckDetailWidget::StudyTab);
        EXPECT_EQ(todayFigures(page), before);
        ASSERT_TRUE(page->hasDeckModel());
        EXPECT_TRUE(page->findChild<QPushButton*>("startStudy")->isEnabled());
        ASSERT_TRUE(testsupport::waitUntil([&] { return !page->isLoading(); }, 60000));
        EXPECT_TRUE(page->deckModel().listsLoaded);
        EXPECT_GT(page->cardGrid()->count(), 0);
    }
    {
        SCOPED_TRACE("a change");
        page->setTabIndex(LxDeckDetailWidget::DirectoryTab);
        LxDeckDetailMenuWidget* directory = page->directoryTab();
        ASSERT_NE(directory, nullptr);
        QStringList handed;
        auto handOn = directory->refreshCallBack;
        directory->refreshCallBack = [&handed, handOn](const DecksModel& model) {
            handed << QString::number(model.todayNwCount);
            if (handOn)
                handOn(model);
        };
        page->setTabIndex(LxDeckDetailWidget::StudyTab);
        const qint64 shownCards = page->cardGrid()->count();
        CountsReadHold hold;
        // All but the first 15 cards suspended: 3 new ones and 12 due for review are left.
        db().execute("UPDATE cards SET queue = -1 WHERE id - 1700000000000 >= 15");
        const QStringList after = counted();
        ASSERT_EQ(after.size(), 3);
        ASSERT_NE(after, before);
        ChangeSet change;
        change.cards = true;
        emit CollectionChanges::instance().changed(change);
        ASSERT_TRUE(hold.waitHeld(1));
        EXPECT_EQ(todayFigures(page), unknown);
        EXPECT_TRUE(handed.isEmpty());
        // The cards shown stay until the new ones come.
        EXPECT_EQ(page->cardGrid()->count(), shownCards);

        hold.release();
        ASSERT_TRUE(testsupport::waitUntil([&] { return !page->isLoading(); }, 60000));
        EXPECT_EQ(todayFigures(page), after);
        EXPECT_EQ(handed, QStringList { after[0] });
    }
    {
        SCOPED_TRACE("closed while its read runs");
        CountsReadHold hold;
        QPointer<QWidget> gone(page);
        page->refreshDeck();
        ASSERT_TRUE(hold.waitHeld(1));
        navigator->pop(page);
        ASSERT_TRUE(testsupport::waitUntil([&] { return gone.isNull(); }));
        hold.release();
        // The read's answer finds no page; a page opened next reads its counts as usual.
        auto* next = new LxDeckDetailWidget(deckId);
        app().routerPush(navigator->top(), next);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !next->isLoading(); }, 60000));
        EXPECT_EQ(todayFigures(next), counted());
    }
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
    // The rows in the middle come from a worker.
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->grid()->shownRange().first >= 0; }));
    const auto [first, lastShown] = page->grid()->shownRange();
    const qint64 picked = page->cards()->at(first).value("id").toLongLong();

    page->setSelectionMode(true);
    page->tapCard(first);
    ASSERT_EQ(page->batch()->selection().ids(), QList<qint64>({ picked }));
    page->batch()->suspendCards();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->batch()->isWorking() && !page->isSearching(); }));

    EXPECT_EQ(db().queryOne("cards", "id = ?", { picked })->value("queue").toInt(), -1);
    EXPECT_EQ(page->findChild<QLineEdit*>("searchKeyword")->text(), "word 1");
    EXPECT_EQ(page->spec().keyword, "word 1");
    EXPECT_EQ(page->typeIndex(), 4);
    EXPECT_EQ(bar->value(), scrolled);
    EXPECT_FALSE(page->selectionMode());
    // The same search read again: the suspended card is still mastered and shows its new state.
    EXPECT_EQ(page->grid()->count(), 1161);
    LxDeckCardWidget* cell = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] { return (cell = page->grid()->cellAt(first)) != nullptr; }));
    EXPECT_EQ(cell->card().value("id").toLongLong(), picked);
    EXPECT_EQ(cell->card().value("queue").toInt(), -1);
}

// The deck page's directory tab over the large deck, its cards spread over the card classes by
// their number i: i % 5 == 0 new, 1 learning, 2 mastered, 3 suspended (still mastered by its
// interval), 4 hard (three lapses or more, mastered). The review log gives 学习记录 15,075 rows.
class LargeDirectoryTabTest : public LargeCardListTest {
protected:
    void SetUp() override
    {
        LargeCardListTest::SetUp();
        db().execute("UPDATE cards SET type = 0, queue = 0, ivl = 0 WHERE (id - 1700000000000) % 5 = 0");
        db().execute("UPDATE cards SET type = 1, queue = 1, ivl = 1 WHERE (id - 1700000000000) % 5 = 1");
        db().execute("UPDATE cards SET queue = -1 WHERE (id - 1700000000000) % 5 = 3");
        db().execute("UPDATE cards SET lapses = 4 WHERE (id - 1700000000000) % 5 = 4");
    }

    LxDeckDetailMenuWidget* openDirectory()
    {
        auto* page = new LxDeckDetailWidget(deckId);
        app().routerPush(navigator->top(), page);
        page->setTabIndex(LxDeckDetailWidget::DirectoryTab);
        LxDeckDetailMenuWidget* tab = page->directoryTab();
        if (tab)
            settled(tab);
        return tab;
    }
    static bool settled(LxDeckDetailMenuWidget* tab)
    {
        return testsupport::waitUntil([&] { return !tab->isLoading(); });
    }
    // The card cells that exist under the tab, shown or kept for reuse.
    static int cellsMade(QWidget* tab) { return int(tab->findChildren<LxDeckCardWidget*>().size()); }
    // Scrolls the grid to its end and waits for the cell of the last row.
    static LxDeckCardWidget* scrollToLast(CardGridView* grid)
    {
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        LxDeckCardWidget* last = nullptr;
        testsupport::waitUntil([&] { return (last = grid->cellAt(grid->count() - 1)) != nullptr; });
        return last;
    }
    static bool selectAll(LxDeckDetailMenuWidget* tab)
    {
        tab->setSelectionMode(true);
        tab->selectAllCards();
        return testsupport::waitUntil(
            [&] { return !tab->batch()->isReadingIds() && !tab->selectedIds().isEmpty(); });
    }
};

TEST_F(LargeDirectoryTabTest, EveryChipCountsItsWholeListAndMakesCellsOnlyForTheRowsInView)
{
    LxDeckDetailMenuWidget* tab = openDirectory();
    ASSERT_NE(tab, nullptr);
    const struct {
        int chip;
        qint64 count;
        // The card of the last row in the list's first order (creation, ascending), when one is
        // certain: the review log lists a card once per answer.
        qint64 last;
    } chips[] = {
        { 1, kCards, cardId(kCards - 1) },
        { 2, kCards + kCards / 2, 0 },
        { 3, kCards / 5, cardId(kCards - 5) },
        { 4, kCards / 5, cardId(kCards - 4) },
        { 5, 3 * kCards / 5, cardId(kCards - 1) },
        { 6, kCards / 5, cardId(kCards - 1) },
        { 7, kCards / 5, cardId(kCards - 2) },
    };
    for (const auto& c : chips) {
        SCOPED_TRACE(c.chip);
        QTest::mouseClick(
            tab->findChild<QPushButton*>(QStringLiteral("menuChip%1").arg(c.chip)), Qt::LeftButton);
        ASSERT_TRUE(settled(tab));
        EXPECT_EQ(tab->countText(), countText(c.count));
        CardGridView* grid = tab->grid();
        ASSERT_EQ(grid->count(), c.count);
        ASSERT_TRUE(testsupport::waitUntil([&] { return grid->cellAt(0) != nullptr; }));
        // A screen of cells (and a few kept for reuse), not one per card.
        EXPECT_LT(cellsMade(tab), CardRows::kPageSize) << "cells made for " << c.count << " cards";
        EXPECT_LE(tab->cards()->heldRows(), (CardRows::kKeptPages + 1) * CardRows::kPageSize);

        LxDeckCardWidget* last = scrollToLast(grid);
        ASSERT_NE(last, nullptr);
        if (c.last != 0) {
            EXPECT_EQ(last->card().value("id").toLongLong(), c.last);
        }
        EXPECT_LT(cellsMade(tab), CardRows::kPageSize);

        // 全选 takes every row of the list, a card listed twice twice.
        ASSERT_TRUE(selectAll(tab));
        EXPECT_EQ(tab->selectedIds().size(), c.count);
        EXPECT_EQ(tab->findChild<QLabel*>("selectedCount")->text(),
            changeLangeString("已选") + QString::number(c.count));
        tab->setSelectionMode(false);
        tab->batch()->selectAll(); // 反选
        ASSERT_TRUE(tab->selectedIds().isEmpty());
    }

    // A batch action reaches every selected card: the whole 停学 list is taken off suspension.
    ASSERT_EQ(tab->menuTypeIndex(), 7);
    ASSERT_TRUE(selectAll(tab));
    tab->batch()->unsuspendCards();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !tab->batch()->isWorking(); }));
    EXPECT_EQ(toasts().last(), changeLangeString("操作成功"));
    EXPECT_EQ(db().count("cards", "queue = -1"), 0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !tab->isLoading() && tab->grid()->count() == 0; }));
    EXPECT_EQ(tab->countText(), countText(0));
}

TEST_F(LargeDirectoryTabTest, TheTreeShowsEachExpandedSectionInABoundedGridAndSelectsEveryCard)
{
    // The first 5,000 cards lie in a sub-deck; the rest in the page's deck itself.
    const qint64 sub = createDeck("Nouns", "Words");
    db().execute("UPDATE cards SET did = ? WHERE id < ?", { sub, cardId(5000) });
    LxDeckDetailMenuWidget* tab = openDirectory();
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->menuTypeIndex(), 0);
    EXPECT_EQ(tab->countText(), changeLangeString("共 ") + "1 " + changeLangeString("个目录"));

    // The page deck's own cards come first, then the row of the sub-deck; expanded, its cards.
    CardGridView* own = tab->sectionGrid(0);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->count(), kCards - 5000);
    auto* row = tab->findChild<LxDeckDetailDckTitleWidget*>(QStringLiteral("deckRow_%1").arg(sub));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->countText(), QStringLiteral("  5000"));
    QTest::mouseClick(row->findChild<QPushButton*>("expandDeck"), Qt::LeftButton);
    CardGridView* nouns = tab->sectionGrid(2);
    ASSERT_NE(nouns, nullptr);
    EXPECT_EQ(nouns->count(), 5000);

    for (CardGridView* grid : { tab->sectionGrid(0), tab->sectionGrid(2) }) {
        ASSERT_TRUE(testsupport::waitUntil([&] { return grid->cellAt(0) != nullptr; }));
        EXPECT_LE(grid->height(), tab->height()) << "a section is at most a screen high";
        LxDeckCardWidget* last = scrollToLast(grid);
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->card().value("id").toLongLong(),
            grid == tab->sectionGrid(0) ? cardId(kCards - 1) : cardId(4999));
    }
    EXPECT_LT(cellsMade(tab), 2 * CardRows::kPageSize);

    // 全选 takes the cards of every section, and a batch action reaches them all.
    ASSERT_TRUE(selectAll(tab));
    EXPECT_EQ(tab->selectedIds().size(), kCards);
    tab->batch()->flagCards(3);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !tab->batch()->isWorking(); }));
    EXPECT_EQ(toasts().last(), changeLangeString("操作成功"));
    EXPECT_EQ(db().count("cards", "flags = 3"), kCards);
    EXPECT_TRUE(tab->selectedIds().isEmpty());
}

// Every other card grid of the program over a list far longer than a page: only the rows in view
// have cells, the list and its count are whole, the last card comes into view at the end of the
// scroll, and where the screen selects, "全选" takes every card and a batch action reaches each.
TEST_F(LargeCardListTest, EveryCardGridMakesCellsOnlyInViewAndReachesItsWholeList)
{
    const qint64 nowMs = TimeUtil::nowMilliseconds();
    struct Screen {
        const char* name;
        // Puts the screen's cards in place; returns how many it lists.
        std::function<qint64()> prepare;
        std::function<QWidget*()> open;
        std::function<CardGridView*(QWidget*)> grid;
        // Whether it has finished reading.
        std::function<bool(QWidget*)> ready;
        // The count the screen shows for n cards, and what it shows (none: it shows none).
        std::function<QString(qint64)> expectedCount;
        std::function<QString(QWidget*)> shownCount;
        std::function<CardBatchController*(QWidget*)> batch;
        // The ids 全选 takes, read from the collection (with the batch only).
        std::function<QList<qint64>()> listedIds;
    };
    // The reviews of the fixture within the last day: each card's 忘记 and, for even cards, its 简单.
    auto reviewsToday = [this, nowMs]() {
        db().execute(SqlStatement("UPDATE revlog SET id = id - 1710000000000 + ?").bind(nowMs - 3600000));
    };
    auto deckPage = [this](int chip) {
        auto* page = new LxDeckDetailWidget(deckId);
        app().routerPush(navigator->top(), page);
        page->setCardTypeIndex(chip);
        return page;
    };
    // The cards of the deck's reviews of the last day in review order, each part its first
    // 10,000: every review, or the 忘记 answers then the 困难 answers of cards in review.
    auto recentReviews = [this, nowMs](const std::vector<SqlText>& parts) {
        QList<qint64> ids;
        for (const SqlText& part : parts)
            ids += db().queryIds(SqlStatement("SELECT revlog.cid FROM revlog JOIN cards ON cards.id = revlog.cid"
                                              " WHERE cards.did = ? AND revlog.id > ?")
                                     .bind(deckId)
                                     .bind(nowMs - 24 * 3600000LL)
                                     .add(part)
                                     .add(" ORDER BY revlog.id LIMIT 10000"));
        return ids;
    };
    auto markAll = [this]() {
        db().execute("UPDATE notes SET tags = ' marked '");
        return kCards;
    };
    const Screen screens[] = {
        { "deck page, study record",
            [&]() {
                reviewsToday();
                return qint64(10000); // the record keeps the first 10,000 reviews
            },
            [&]() -> QWidget* { return deckPage(LxDeckDetailWidget::StudyRecord); },
            [](QWidget* page) { return static_cast<LxDeckDetailWidget*>(page)->cardGrid(); },
            [](QWidget*) { return true; }, {}, {},
            [](QWidget* page) { return static_cast<LxDeckDetailWidget*>(page)->batch(); },
            [&]() { return recentReviews({ "" }); } },
        { "deck page, recent hard cards",
            [&]() {
                reviewsToday();
                return qint64(10000); // the 忘记 answers keep their first 10,000
            },
            [&]() -> QWidget* { return deckPage(LxDeckDetailWidget::HardCards); },
            [](QWidget* page) { return static_cast<LxDeckDetailWidget*>(page)->cardGrid(); },
            [](QWidget*) { return true; }, {}, {},
            [](QWidget* page) { return static_cast<LxDeckDetailWidget*>(page)->batch(); },
            [&]() { return recentReviews({ " AND revlog.ease = 1", " AND revlog.ease = 2 AND revlog.type = 1" }); } },
        { "deck page's favourites", markAll,
            [this]() -> QWidget* {
                auto* tab = new LxDeckDetailCollectionWidget(QVariantMap { { "id", deckId } });
                app().routerPush(navigator->top(), tab);
                return tab;
            },
            [](QWidget* tab) { return static_cast<LxDeckDetailCollectionWidget*>(tab)->grid(); },
            [](QWidget* tab) { return !static_cast<LxDeckDetailCollectionWidget*>(tab)->isLoading(); },
            [](qint64 n) {
                return changeLangeString("共收藏了") + QString::number(n) + changeLangeString("张卡片");
            },
            [](QWidget* tab) { return static_cast<LxDeckDetailCollectionWidget*>(tab)->countText(); }, {}, {} },
        { "editor's card link search", []() { return kCards; },
            [this]() -> QWidget* {
                auto* sheet = new LxTotalSearchCardWidget([](const QVariantMap&) {});
                app().routerPush(navigator->top(), sheet);
                return sheet;
            },
            [](QWidget* sheet) { return static_cast<LxTotalSearchCardWidget*>(sheet)->grid(); },
            [](QWidget* sheet) { return !static_cast<LxTotalSearchCardWidget*>(sheet)->isSearching(); }, {},
            {}, {}, {} },
        { "linked-cards sheet's back-links", []() { return qint64(10000); },
            [this]() -> QWidget* {
                QVariantList backLinks;
                for (const QVariantMap& row : db().rawQuery("SELECT * FROM cards ORDER BY id LIMIT 10000"))
                    backLinks.append(row);
                auto* sheet = new CardAtWidget({}, backLinks, 0);
                app().routerPush(navigator->top(), sheet);
                sheet->selectTab(1);
                return sheet;
            },
            [](QWidget* sheet) { return static_cast<CardAtWidget*>(sheet)->gridArea(); },
            [](QWidget*) { return true; },
            [](qint64 n) {
                return changeLangeString("被链接") + QString::number(n) + changeLangeString("张");
            },
            [](QWidget* sheet) { return static_cast<CardAtWidget*>(sheet)->tabText(1); }, {}, {} },
    };
    {
        for (const Screen& screen : screens) {
            SCOPED_TRACE(screen.name);
            db().execute("UPDATE notes SET tags = ''");
            db().execute("UPDATE cards SET flags = 0");
            const qint64 n = screen.prepare();
            QWidget* page = screen.open();
            CardGridView* grid = screen.grid(page);
            ASSERT_NE(grid, nullptr);
            ASSERT_TRUE(
                testsupport::waitUntil([&] { return screen.ready(page) && grid->count() == n; }, 60000))
                << grid->count();
            ASSERT_TRUE(testsupport::waitUntil([&] { return grid->cellAt(0) != nullptr; }, 60000));
            if (screen.expectedCount) {
                EXPECT_EQ(screen.shownCount(page), screen.expectedCount(n));
            }

            // Cells for the rows in view only, a few screens' worth at most.
            auto cellCount = [page] { return page->findChildren<LxDeckCardWidget*>().size(); };
            const auto [first, last] = grid->shownRange();
            EXPECT_EQ(first, 0);
            EXPECT_LT(last, 60);
            EXPECT_LT(cellCount(), 100);

            // The end of the scroll shows the last row of the list.
            QScrollBar* bar = grid->verticalScrollBar();
            bar->setValue(bar->maximum());
            LxDeckCardWidget* lastCell = nullptr;
            ASSERT_TRUE(testsupport::waitUntil(
                [&] { return (lastCell = grid->cellAt(int(n - 1))) != nullptr; }, 60000));
            EXPECT_EQ(lastCell->card().value("id"), grid->cards()->at(n - 1).value("id"));
            EXPECT_LT(cellCount(), 100);

            if (screen.batch) {
                CardBatchController* batch = screen.batch(page);
                batch->setSelectionMode(true);
                batch->selectAll();
                ASSERT_TRUE(testsupport::waitUntil([&] { return !batch->isReadingIds(); }, 60000));
                // A card listed twice is selected twice.
                QList<qint64> listed = screen.listedIds();
                ASSERT_EQ(listed.size(), n);
                QList<qint64> selected = batch->selection().ids();
                std::sort(listed.begin(), listed.end());
                std::sort(selected.begin(), selected.end());
                EXPECT_EQ(selected, listed);
                const std::set<qint64> expected(listed.begin(), listed.end());
                ASSERT_NE(grid->cellAt(int(n - 1)), nullptr);
                EXPECT_TRUE(grid->cellAt(int(n - 1))->isSelected());
                batch->flagCards(2);
                ASSERT_TRUE(testsupport::waitUntil([&] { return !batch->isWorking(); }, 60000));
                EXPECT_EQ(db().count("cards", "flags = 2"), qint64(expected.size()));
            }
            // Gone before the next screen: a page left alive would read and write beside it.
            QPointer<QWidget> gone(page);
            navigator->pop(page);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_TRUE(testsupport::waitUntil([&] {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return gone.isNull();
            }));
        }
    }
}

// The back-links sheet of a card linked from more notes than the sheet lists reads its list a page
// at a time: it counts the listed cards, makes cells for the rows in view only, keeps a few pages,
// reaches the last listed card by scrolling, in note then card order; a list that cannot be read
// says so, with no count and no grid.
TEST_F(LargeCardListTest, TheBackLinksSheetReadsItsListAPageAtATimeAndSaysAFailedRead)
{
    // Every note but card 0's links to card 0; note 1 has a second card, listed after its first.
    const qint64 linked = cardId(0);
    db().execute(
        SqlStatement("UPDATE notes SET flds = flds || ? WHERE id != ?")
            .bind(QStringLiteral("<span class=\"qv-card\" data-card-id=\"%1\">@word 0</span>").arg(linked))
            .bind(linked));
    db().execute(
        SqlStatement("INSERT INTO cards (id, nid, did, ord, mod, usn, type, queue, due, ivl, factor, reps,"
                     " lapses, left, odue, odid, flags, data) SELECT ?, nid, did, 1, mod, usn, type, queue,"
                     " due, ivl, factor, reps, lapses, left, odue, odid, flags, data FROM cards WHERE id = ?")
            .bind(cardId(20000))
            .bind(cardId(1)));
    const qint64 listed = BackLinkCards::kLimit;
    // Notes 1 to 9,999 with their cards: 10,000 rows, the last of them card 9,999.
    const qint64 lastListed = cardId(9999);

    auto open = [this](const BackLinkCards& backLinks) {
        auto* sheet = new CardAtWidget({}, backLinks, 0);
        app().routerPush(navigator->top(), sheet);
        sheet->selectTab(1);
        return sheet;
    };
    {
        CardAtWidget* sheet = open(BackLinkCards::of(db(), linked));
        EXPECT_EQ(sheet->tabText(1),
            changeLangeString("被链接") + QString::number(listed) + changeLangeString("张"));
        ASSERT_NE(sheet->backLinks(), nullptr);
        EXPECT_FALSE(sheet->backLinks()->isWhole()) << "read whole when the sheet opened";
        CardGridView* grid = sheet->gridArea();
        EXPECT_EQ(grid->count(), listed);
        EXPECT_FALSE(sheet->backLinkFailure()->isVisible());
        ASSERT_TRUE(testsupport::waitUntil([&] { return grid->cellAt(1) != nullptr; }, 60000));
        EXPECT_EQ(grid->cellAt(0)->card().value("id").toLongLong(), cardId(1));
        EXPECT_EQ(grid->cellAt(1)->card().value("id").toLongLong(), cardId(20000));

        auto cellCount = [sheet] { return sheet->findChildren<LxDeckCardWidget*>().size(); };
        EXPECT_LT(cellCount(), 100);
        QScrollBar* bar = grid->verticalScrollBar();
        bar->setValue(bar->maximum());
        LxDeckCardWidget* last = nullptr;
        ASSERT_TRUE(
            testsupport::waitUntil([&] { return (last = grid->cellAt(int(listed - 1))) != nullptr; }, 60000));
        EXPECT_EQ(last->card().value("id").toLongLong(), lastListed);
        EXPECT_EQ(grid->cellAt(int(listed)), nullptr);
        EXPECT_LT(cellCount(), 100);
        EXPECT_LE(sheet->backLinks()->heldRows(), (CardRows::kKeptPages + 2) * CardRows::kPageSize);
        navigator->pop(sheet);
    }

    // The cards cannot be read (their table is gone, as under a broken file).
    db().execute("ALTER TABLE cards RENAME TO cards_away");
    CardAtWidget* sheet = open(BackLinkCards::of(db(), linked));
    EXPECT_EQ(sheet->tabText(1), changeLangeString("被链接") + "-" + changeLangeString("张"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return sheet->backLinkFailure()->isVisible(); }, 60000));
    EXPECT_EQ(sheet->backLinkFailure()->text(), changeLangeString("数据出错"));
    EXPECT_FALSE(sheet->gridArea()->isVisible());
    EXPECT_TRUE(sheet->findChildren<LxDeckCardWidget*>().isEmpty());
    navigator->pop(sheet);
    db().execute("ALTER TABLE cards_away RENAME TO cards");
}

// A deck of 100 sub-decks: an expand or collapse adds and takes away only the rows and card
// sections below the row tapped (the other rows, and the row itself, stay the same widgets), in
// the tree's order; a refresh after a change shows the new counts.
TEST_F(LargeDirectoryTabTest, AnExpandChangesOnlyTheRowsBelowTheTappedDeckAndARefreshCountsAgain)
{
    // 第1课 to 第100课 of 50 cards each; 第1课 also has the sub-deck Past of 10.
    QList<qint64> lessons;
    for (int i = 0; i < 100; ++i) {
        lessons << createDeck(QStringLiteral("第%1课").arg(i + 1), "Words");
        db().execute("UPDATE cards SET did = ? WHERE id >= ? AND id < ?",
            { lessons.last(), cardId(50 * i), cardId(50 * i + 50) });
    }
    const qint64 past = createDeck("Past", QStringLiteral("Words::第1课"));
    db().execute("UPDATE cards SET did = ? WHERE id >= ? AND id < ?", { past, cardId(5000), cardId(5010) });
    const qint64 own = kCards - 5010;
    LxDeckDetailMenuWidget* tab = openDirectory();
    ASSERT_NE(tab, nullptr);
    auto row = [&](qint64 deck) {
        return tab->findChild<LxDeckDetailDckTitleWidget*>(QStringLiteral("deckRow_%1").arg(deck));
    };
    ASSERT_NE(row(lessons[0]), nullptr);
    QLayout* layout = row(lessons[0])->parentWidget()->layout();
    // What the tree shows, in its order: a row by its deck id, a card section by "cards N".
    auto shown = [&] {
        QStringList items;
        for (int i = 0; i < layout->count(); ++i) {
            QWidget* widget = layout->itemAt(i)->widget();
            if (!widget || !widget->isVisibleTo(tab))
                continue;
            if (auto* deckRow = qobject_cast<LxDeckDetailDckTitleWidget*>(widget))
                items << QString::number(deckRow->deckMap().value("id").toLongLong());
            else if (auto* grid = qobject_cast<CardGridView*>(widget))
                items << QStringLiteral("cards %1").arg(grid->count());
        }
        return items;
    };
    auto lessonRows = [&](int from, int to) {
        QStringList items;
        for (int i = from; i < to; ++i)
            items << QString::number(lessons[i]);
        return items;
    };
    const QStringList collapsed = QStringList { QStringLiteral("cards %1").arg(own) } + lessonRows(0, 100);
    ASSERT_EQ(shown(), collapsed);
    QList<QPointer<LxDeckDetailDckTitleWidget>> rows;
    for (qint64 lesson : lessons)
        rows << row(lesson);

    struct Step {
        const char* name;
        qint64 deck;
        bool expanded;
        QStringList shown;
    };
    const QString first = QString::number(lessons[0]);
    const QString pastRow = QString::number(past);
    const Step steps[] = {
        { "expand 第1课", lessons[0], true,
            QStringList { QStringLiteral("cards %1").arg(own), first, "cards 50", pastRow }
                + lessonRows(1, 100) },
        { "expand Past", past, true,
            QStringList { QStringLiteral("cards %1").arg(own), first, "cards 50", pastRow, "cards 10" }
                + lessonRows(1, 100) },
        { "expand 第100课", lessons[99], true,
            QStringList { QStringLiteral("cards %1").arg(own), first, "cards 50", pastRow, "cards 10" }
                + lessonRows(1, 100) + QStringList { "cards 50" } },
        { "collapse 第1课", lessons[0], false, collapsed + QStringList { "cards 50" } },
        { "collapse 第100课", lessons[99], false, collapsed },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        LxDeckDetailDckTitleWidget* tapped = row(step.deck);
        ASSERT_NE(tapped, nullptr);
        QPointer<LxDeckDetailDckTitleWidget> kept(tapped);
        QTest::mouseClick(tapped->findChild<QPushButton*>("expandDeck"), Qt::LeftButton);
        ASSERT_FALSE(kept.isNull()) << "the tapped row was made again";
        EXPECT_EQ(kept->isExpanded(), step.expanded);
        EXPECT_EQ(shown(), step.shown);
        for (int i = 0; i < lessons.size(); ++i)
            ASSERT_EQ(rows[i].data(), row(lessons[i])) << "the row of 第" << i + 1 << "课 was made again";
    }

    // Cards moved from 第2课 to 第3课 elsewhere: the page's refresh reads the tree again.
    db().execute("UPDATE cards SET did = ? WHERE did = ?", { lessons[2], lessons[1] });
    auto* page = qobject_cast<LxDeckDetailWidget*>(navigator->top());
    ASSERT_NE(page, nullptr);
    page->refreshDeck();
    ASSERT_TRUE(settled(tab));
    ASSERT_NE(row(lessons[1]), nullptr);
    EXPECT_EQ(row(lessons[1])->countText(), QStringLiteral("  0"));
    EXPECT_EQ(row(lessons[2])->countText(), QStringLiteral("  100"));
    EXPECT_EQ(row(lessons[0])->countText(), QStringLiteral("  60"));
    EXPECT_EQ(shown(), collapsed);
}

} // namespace

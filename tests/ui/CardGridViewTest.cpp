/*
 * Tests the card grid: how many columns and how wide a cell a width gets, and that a long list
 * gets cells only for the rows in view, reusing them as the view scrolls. They also check that
 * taps, context menus and held presses report the row's index, and that a refresh shows in-place
 * edits of the shared list and the selection. A page that fails to read shows the failure in its
 * rows' places and is fetched again when it comes back into view. Each test drives a real, shown
 * grid on the collection opened in SetUp.
 */
#include "core/CollectionFixture.h"
#include "common/Translations.h"
#include "page/deck/CardGridView.h"
#include "page/deck/LxDeckCardWidget.h"
#include "support/QtWait.h"

#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

class CardGridViewTest : public CollectionTest {
protected:
    // The base SetUp must run before openCollection, which relies on it.
    void SetUp() override
    {
        CollectionTest::SetUp();
        openCollection();
    }

    // Rows of cards whose notes do not exist: the cells draw counts and due text only.
    static std::shared_ptr<QList<QVariantMap>> rows(int n)
    {
        // Row i gets id 1000 + i and due i, so row 9999 carries id 10999.
        auto list = std::make_shared<QList<QVariantMap>>();
        for (int i = 0; i < n; ++i)
            list->append({ { "id", 1000 + i }, { "nid", 1 }, { "did", 1 }, { "mod", 1 }, { "queue", 0 },
                { "type", 0 }, { "due", i }, { "ivl", 0 }, { "lapses", 0 }, { "reps", 0 }, { "flags", 0 } });
        return list;
    }
};

TEST_F(CardGridViewTest, ColumnsFollowTheWidth)
{
    const struct {
        int width, columns;
        double cellWidth;
    } cases[] = { { 300, 2, 126 }, { 400, 2, 176 }, { 475, 2, 213.5 }, { 476, 3, 137.33333333333334 },
        { 1000, 6, 148 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const int columns = CardGridView::columnCountFor(c.width);
        EXPECT_EQ(columns, c.columns);
        // DOUBLE_EQ, because cell widths can be fractional, such as 213.5.
        EXPECT_DOUBLE_EQ(CardGridView::cellWidthFor(c.width, columns), c.cellWidth);
    }
}

TEST_F(CardGridViewTest, ALongListHasCellsOnlyForTheRowsInViewAndReportsTheTappedRow)
{
    CardGridView grid;
    grid.resize(480, 600);
    // The grid is shown and exposed so its viewport has a real size to lay cells out in.
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    auto cards = rows(10000);
    grid.setCards(cards);
    // The scroll bar that comes with the long list narrows the view once.
    ASSERT_TRUE(testsupport::waitForQueued());
    // The column count follows the viewport's width after the scroll bar took its share, not the
    // 480 the grid was given.
    EXPECT_EQ(grid.columnCount(), CardGridView::columnCountFor(grid.viewport()->width()));
    const auto [first, last] = grid.shownRange();
    EXPECT_EQ(first, 0);
    EXPECT_LT(last, 40) << "only the rows in view have cells";
    const auto visibleCells = [&] {
        const auto cells = grid.findChildren<LxDeckCardWidget*>();
        return std::count_if(cells.begin(), cells.end(), [](QWidget* w) { return w->isVisible(); });
    };
    // The range is inclusive and starts at 0, so last + 1 cells are visible.
    EXPECT_EQ(visibleCells(), last + 1);

    // The spies are made before any input so that every signal is counted.
    QSignalSpy taps(&grid, &CardGridView::cardTapped);
    QSignalSpy menus(&grid, &CardGridView::cardMenuRequested);
    grid.scrollToIndex(9999);
    LxDeckCardWidget* lastCell = grid.cellAt(9999);
    ASSERT_NE(lastCell, nullptr);
    EXPECT_EQ(lastCell->card().value("id").toLongLong(), 10999);
    // Row 0 has scrolled out of view, so it has no cell.
    EXPECT_EQ(grid.cellAt(0), nullptr);
    EXPECT_EQ(visibleCells(), grid.shownRange().second - grid.shownRange().first + 1);
    // The bound is twice the first screenful plus 24 spare. It would fail if scrolling made a new
    // cell for every row passed.
    EXPECT_LE(grid.findChildren<LxDeckCardWidget*>().size(), 2 * (last + 1) + 24) << "cells are reused";
    QTest::mouseClick(lastCell, Qt::LeftButton);
    ASSERT_EQ(taps.size(), 1);
    EXPECT_EQ(taps[0][0].toInt(), 9999);

    // The event is sent straight to the cell of row 9998; the point (5, 5) lies inside it.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
    QCoreApplication::sendEvent(grid.cellAt(9998), &menu);
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus[0][0].toInt(), 9998);

    // A press held down opens the menu and is no tap.
    LxDeckCardWidget* held = grid.cellAt(9997);
    QTest::mousePress(held, Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return menus.size() == 2; }));
    // The release comes after the menu opened, and taps stays at 1, so a held press never also
    // counts as a tap.
    QTest::mouseRelease(held, Qt::LeftButton);
    EXPECT_EQ(menus[1][0].toInt(), 9997);
    EXPECT_EQ(taps.size(), 1);
}

TEST_F(CardGridViewTest, RefreshShowsTheListObjectAsChangedInPlaceAndTheSelection)
{
    CardGridView grid;
    grid.resize(480, 600);
    grid.show();
    auto cards = rows(5);
    grid.setCards(cards);
    ASSERT_NE(grid.cellAt(4), nullptr);
    // The grid holds the same list object. After removeAt(0), row 0 is id 1001 and row 1 is id
    // 1002, and only four rows remain, so cell 4 goes away on refresh.
    cards->removeAt(0);
    (*cards)[0]["mod"] = 2;
    (*cards)[0]["queue"] = -1;
    // The refresh that setSelection makes picks up both the list edits and the selection, which
    // here is id 1002 in row 1.
    grid.setSelection(true, [](qint64 id) { return id == 1002; });
    EXPECT_EQ(grid.cellAt(4), nullptr);
    EXPECT_EQ(grid.cellAt(0)->card().value("id").toLongLong(), 1001);
    EXPECT_EQ(grid.cellAt(0)->cardStatus(), -1);
    EXPECT_TRUE(grid.cellAt(0)->selectionMode());
    EXPECT_FALSE(grid.cellAt(0)->isSelected());
    EXPECT_TRUE(grid.cellAt(1)->isSelected());
    // An empty list leaves no shown range, (-1, -1), and nothing to scroll.
    grid.setCards(CardGridView::CardList());
    EXPECT_EQ(grid.shownRange(), qMakePair(-1, -1));
    EXPECT_EQ(grid.verticalScrollBar()->maximum(), 0);
}

// A page of a list read in the background whose read keeps failing is said in its rows' places
// (not left as blank slots) and read again once it comes back into view.
TEST_F(CardGridViewTest, APageThatCannotBeReadIsSaidInPlaceAndReadAgainWhenBackInView)
{
    // Ten pages, of which only the first is given up front.
    const qint64 n = 10 * CardRows::kPageSize;
    const auto all = rows(int(n));
    // Each row's key is its place; a page read after a key starts from the row after it.
    const auto pageOf = [all](qint64 start, qint64 limit) {
        CardPageRows page;
        for (qint64 i = start; i < std::min<qint64>(start + limit, all->size()); ++i) {
            page.rows.append(all->at(i));
            page.keys.append(QVariantList { i });
        }
        return page;
    };
    // With an after key k, a read starts at k + 1 + offset; for example, after {99} with offset 0
    // it starts at row 100.
    const auto startOf = [](qint64 offset, const QVariantList& after) {
        return after.isEmpty() ? offset : after.first().toLongLong() + 1 + offset;
    };
    auto list = std::make_shared<CardRows>(n, pageOf(0, CardRows::kPageSize),
        [&](qint64 offset, qint64 limit, const QVariantList& after) {
            return ResultOf<CardPageRows>::success(pageOf(startOf(offset, after), limit));
        });
    struct Call {
        qint64 start;
        qint64 limit;
        CardRows::PageDone done;
    };
    QList<Call> waiting;
    QList<qint64> asked;
    // This replaces the synchronous loader, so each read waits in `waiting` until answer() decides
    // whether it fails or succeeds.
    list->setFetch([&](qint64 offset, qint64 limit, const QVariantList& after, CardRows::PageDone done) {
        waiting.append({ startOf(offset, after), limit, std::move(done) });
        asked.append(startOf(offset, after));
    });
    bool failing = true;
    const auto answer = [&] {
        while (!waiting.isEmpty()) {
            Call call = waiting.takeFirst();
            call.done(failing ? ResultOf<CardPageRows>::error(QStringLiteral("disk I/O error"), ErrorKind::Storage)
                              : ResultOf<CardPageRows>::success(pageOf(call.start, call.limit)));
        }
    };
    // Only visible failure labels that overlap the viewport count, so labels left hidden or
    // scrolled away are not counted.
    const auto failuresInSight = [&](CardGridView& grid) {
        int said = 0;
        for (QLabel* label : grid.viewport()->findChildren<QLabel*>())
            if (label->isVisible() && label->text() == changeLangeString("数据出错")
                && grid.viewport()->rect().intersects(label->geometry()))
                ++said;
        return said;
    };

    CardGridView grid;
    grid.resize(480, 600);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.setCards(list);
    ASSERT_TRUE(testsupport::waitForQueued());
    ASSERT_NE(grid.cellAt(0), nullptr);

    // Halfway into page 5, which was never read.
    const int middle = int(5 * CardRows::kPageSize + CardRows::kPageSize / 2);
    grid.scrollToIndex(middle);
    answer();
    EXPECT_EQ(grid.cellAt(middle), nullptr);
    const int said = failuresInSight(grid);
    // The failure fills at least two full rows of the view.
    EXPECT_GE(said, 2 * grid.columnCount()) << "the rows in view say the failure";

    // Out of view the failure goes; back in view, the page is read again and shown.
    grid.scrollToIndex(0);
    answer();
    EXPECT_EQ(failuresInSight(grid), 0);
    failing = false;
    // The count taken before the scroll proves that returning to the page asks for it again.
    const qsizetype before = asked.size();
    grid.scrollToIndex(middle);
    answer();
    EXPECT_GT(asked.size(), before);
    ASSERT_NE(grid.cellAt(middle), nullptr);
    EXPECT_EQ(grid.cellAt(middle)->card().value("id"), all->at(middle).value("id"));
    EXPECT_EQ(failuresInSight(grid), 0);
}

} // namespace

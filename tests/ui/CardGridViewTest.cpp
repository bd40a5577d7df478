#include "core/CollectionFixture.h"
#include "page/deck/CardGridView.h"
#include "page/deck/LxDeckCardWidget.h"
#include "support/QtWait.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

class CardGridViewTest : public CollectionTest {
protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        openCollection();
    }

    // Rows of cards whose notes do not exist: the cells draw counts and due text only.
    static std::shared_ptr<QList<QVariantMap>> rows(int n)
    {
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
        EXPECT_DOUBLE_EQ(CardGridView::cellWidthFor(c.width, columns), c.cellWidth);
    }
}

TEST_F(CardGridViewTest, ALongListHasCellsOnlyForTheRowsInViewAndReportsTheTappedRow)
{
    CardGridView grid;
    grid.resize(480, 600);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    auto cards = rows(10000);
    grid.setCards(cards);
    // The scroll bar that comes with the long list narrows the view once.
    ASSERT_TRUE(testsupport::waitForQueued());
    EXPECT_EQ(grid.columnCount(), CardGridView::columnCountFor(grid.viewport()->width()));
    const auto [first, last] = grid.shownRange();
    EXPECT_EQ(first, 0);
    EXPECT_LT(last, 40) << "only the rows in view have cells";
    const auto visibleCells = [&] {
        const auto cells = grid.findChildren<LxDeckCardWidget*>();
        return std::count_if(cells.begin(), cells.end(), [](QWidget* w) { return w->isVisible(); });
    };
    EXPECT_EQ(visibleCells(), last + 1);

    QSignalSpy taps(&grid, &CardGridView::cardTapped);
    QSignalSpy menus(&grid, &CardGridView::cardMenuRequested);
    grid.scrollToIndex(9999);
    LxDeckCardWidget* lastCell = grid.cellAt(9999);
    ASSERT_NE(lastCell, nullptr);
    EXPECT_EQ(lastCell->card().value("id").toLongLong(), 10999);
    EXPECT_EQ(grid.cellAt(0), nullptr);
    EXPECT_EQ(visibleCells(), grid.shownRange().second - grid.shownRange().first + 1);
    EXPECT_LE(grid.findChildren<LxDeckCardWidget*>().size(), 2 * (last + 1) + 24) << "cells are reused";
    QTest::mouseClick(lastCell, Qt::LeftButton);
    ASSERT_EQ(taps.size(), 1);
    EXPECT_EQ(taps[0][0].toInt(), 9999);

    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
    QCoreApplication::sendEvent(grid.cellAt(9998), &menu);
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus[0][0].toInt(), 9998);

    // A press held down opens the menu and is no tap.
    LxDeckCardWidget* held = grid.cellAt(9997);
    QTest::mousePress(held, Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return menus.size() == 2; }));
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
    cards->removeAt(0);
    (*cards)[0]["mod"] = 2;
    (*cards)[0]["queue"] = -1;
    grid.setSelection(true, [](qint64 id) { return id == 1002; });
    EXPECT_EQ(grid.cellAt(4), nullptr);
    EXPECT_EQ(grid.cellAt(0)->card().value("id").toLongLong(), 1001);
    EXPECT_EQ(grid.cellAt(0)->cardStatus(), -1);
    EXPECT_TRUE(grid.cellAt(0)->selectionMode());
    EXPECT_FALSE(grid.cellAt(0)->isSelected());
    EXPECT_TRUE(grid.cellAt(1)->isSelected());
    grid.setCards(CardGridView::CardList());
    EXPECT_EQ(grid.shownRange(), qMakePair(-1, -1));
    EXPECT_EQ(grid.verticalScrollBar()->maximum(), 0);
}

} // namespace

#pragma once

#include "service/cards/CardRows.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QList>
#include <QVariantMap>
#include <QVector>
#include <functional>
#include <memory>

class LxDeckCardWidget;
class QLabel;
class QTimer;

// A scrolling grid of card cells over a card list, the layout every card list page shares:
// columns = (width - 32) / 148 truncated, at least 2; 16 between cells and at the sides; each
// cell 136:155. Only the rows in view have cells, and cells are reused while scrolling; the rows
// are asked of the list as they come into view, so a list read a page at a time shows at once
// however long it is. A list that reads its pages in the background is asked without waiting:
// a row gets its cell once its page has arrived, and a row whose page could not be read shows
// "数据出错" in its place until it scrolls out of view and back. The grid works on the list object it is given: a page that
// hands the same list to the review pager sees the pager's changes after `refresh()`.
//
// A click on a cell reports `cardTapped`; a right click, a press held for half a second or the
// menu key reports `cardMenuRequested` (a held press then reports no tap).
class CardGridView : public QAbstractScrollArea {
    Q_OBJECT
public:
    using CardList = std::shared_ptr<CardRows>;

    explicit CardGridView(QWidget* parent = nullptr);

    static constexpr int kSpacing = 16;
    static constexpr int kMinCellWidth = 148;
    // The columns and the cell width for a grid `width` wide.
    static int columnCountFor(int width);
    static double cellWidthFor(int width, int columns);
    // The height that shows all `count` cells of a grid `width` wide without scrolling.
    static int contentHeightFor(qint64 count, int width);

    // Shows the list (none: an empty grid) from its top.
    void setCards(CardList cards);
    // A list held whole, shared with its other holders.
    void setCards(std::shared_ptr<QList<QVariantMap>> cards);
    // Shows another list in place of the shown one (the same list read again), keeping the scroll
    // position where it still fits.
    void replaceCards(CardList cards);
    const CardList& cards() const { return m_cards; }
    int count() const;
    // Selection mode shows a tick box on every cell; `isSelected` tells which cards are ticked.
    void setSelection(bool selectionMode, std::function<bool(qint64 cardId)> isSelected);
    // Lays the cells out again after the list or the selection changed in place; keeps the
    // scroll position where it still fits.
    void refresh();

    // A widget above the first row that scrolls with the grid (a page's panels over its list);
    // the grid takes it as a child and follows its height. None by default.
    void setHeader(QWidget* header);
    QWidget* header() const { return m_header; }
    // Keeps `columns` columns (0: as many as the width gives). Each cell still gets the width
    // the width-given columns would have, centred in its wider slot; rows follow the slots' shape.
    void setFixedColumns(int columns);
    // Room below the last row besides the usual margin (kept clear of a floating button).
    void setBottomRoom(int room);

    int columnCount() const { return m_columns; }
    double cellWidth() const { return m_cellWidth; }
    // The cell that shows row `index`, while it is in view (null otherwise).
    LxDeckCardWidget* cellAt(int index) const;
    // The rows that have a cell now, first and last (-1, -1 when none).
    QPair<int, int> shownRange() const;
    // The rows in view whose page could not be read, said in their cells' places.
    int readFailuresShown() const;
    void scrollToIndex(int index);

signals:
    void cardTapped(int index);
    // The cell of the row is `cellAt(index)` when the signal comes.
    void cardMenuRequested(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutCells();
    void updateScrollRange();
    int rowHeight() const;
    // Where the first row starts: below the header and the top margin.
    int rowsTop() const;
    int indexOf(const LxDeckCardWidget* cell) const;
    void showReadFailures(const QList<int>& failed);

    CardList m_cards;
    QWidget* m_header = nullptr;
    int m_headerHeight = 0;
    int m_bottomRoom = 0;
    int m_fixedColumns = 0;
    // The width of a column's slot: the cell's own width unless the columns are fixed.
    double m_slotWidth = 136;
    bool m_selectionMode = false;
    std::function<bool(qint64)> m_isSelected;
    int m_columns = 2;
    double m_cellWidth = 136;
    // Cells in use, by the row they show; spare cells wait hidden for reuse.
    QHash<int, LxDeckCardWidget*> m_shown;
    QVector<LxDeckCardWidget*> m_spare;
    QList<QLabel*> m_failures;
    QTimer* m_holdTimer = nullptr;
    LxDeckCardWidget* m_pressed = nullptr;
    bool m_holdFired = false;
};

/*
 * Shows cards as a grid of cells inside a scroll area, making cells only for the rows in view.
 * Cells are placed in the viewport by hand and moved whenever the scroll value changes, while
 * cells that leave the view are hidden and kept, up to `kMaxSpare`, for reuse. `refresh` works out
 * the column count, cell width, header height and scroll range, then `layoutCells` places the
 * header and the cells. Lists read in the background are asked for their rows, and the layout runs
 * again when the rows arrive; rows that failed to read get placeholder labels instead. Filtering
 * each cell's mouse events turns a press into a tap or, after a hold, a menu request, and events
 * from an optional header trigger a refresh when its height may have changed.
 */
#include "page/deck/CardGridView.h"

#include "common/Translations.h"
#include "component/LookColours.h"
#include "page/deck/LxDeckCardWidget.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <map>

namespace {

constexpr int kTopMargin = 8;
constexpr int kBottomMargin = 16;
// How long a left press on a cell must last before the card menu is requested instead of a tap.
constexpr int kHoldMs = 500;
// Cells kept hidden for reuse beyond those in view.
constexpr int kMaxSpare = 24;

} // namespace

// When the hold timer fires, the menu is requested for the pressed cell only if it is still shown,
// and `m_holdFired` stops the following release from counting as a tap.
CardGridView::CardGridView(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setObjectName("cardGrid");
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    setStyleSheet("CardGridView { background: transparent; }");
    verticalScrollBar()->setSingleStep(48);
    m_holdTimer = new QTimer(this);
    m_holdTimer->setSingleShot(true);
    m_holdTimer->setInterval(kHoldMs);
    connect(m_holdTimer, &QTimer::timeout, this, [this] {
        if (!m_pressed)
            return;
        const int index = indexOf(m_pressed);
        if (index < 0)
            return;
        m_holdFired = true;
        emit cardMenuRequested(index);
    });
}

// Never fewer than 2 columns, however narrow the width.
int CardGridView::columnCountFor(int width)
{
    return std::max(2, (width - 2 * kSpacing) / kMinCellWidth);
}

// The width left after the two outer margins and the `columns - 1` gaps, split evenly. It is at
// least 1, so a zero or tiny width never gives a zero or negative cell.
double CardGridView::cellWidthFor(int width, int columns)
{
    return std::max(1.0, (width - 2 * kSpacing - (columns - 1) * double(kSpacing)) / columns);
}

// Computes the rows' height for a given count and width without a header or bottom room. The row
// count rounds up (5 cards in 2 columns is 3 rows), an empty list gives 0, and the result is
// capped at 2^30 so a huge count cannot overflow an `int`.
int CardGridView::contentHeightFor(qint64 count, int width)
{
    const int columns = columnCountFor(width);
    // Cells are 155/136 as tall as they are wide: a 136-pixel cell is 155 high.
    const int rowHeight = int(cellWidthFor(width, columns) * 155 / 136) + kSpacing;
    const qint64 rows = (count + columns - 1) / columns;
    return rows == 0
        ? 0
        : int(std::min<qint64>(kTopMargin + rows * rowHeight - kSpacing + kBottomMargin, 1 << 30));
}

// A new list starts at the top, whereas `replaceCards` keeps the scroll position.
void CardGridView::setCards(CardList cards)
{
    m_cards = std::move(cards);
    verticalScrollBar()->setValue(0);
    refresh();
}

void CardGridView::setCards(std::shared_ptr<QList<QVariantMap>> cards)
{
    // A null list becomes an empty `CardList`, so `count` reads 0.
    setCards(cards ? std::make_shared<CardRows>(std::move(cards)) : CardList());
}

void CardGridView::replaceCards(CardList cards)
{
    m_cards = std::move(cards);
    // Every cell in view is given its row of the new list.
    refresh();
}

int CardGridView::count() const
{
    return m_cards ? int(m_cards->size()) : 0;
}

// Every shown cell is given the new mode and its selected state again through `refresh`.
void CardGridView::setSelection(bool selectionMode, std::function<bool(qint64)> isSelected)
{
    m_selectionMode = selectionMode;
    m_isSelected = std::move(isSelected);
    refresh();
}

void CardGridView::refresh()
{
    updateScrollRange();
    layoutCells();
}

// Based on the slot width, so with fixed columns the row pitch follows the slots rather than the
// cells.
int CardGridView::rowHeight() const
{
    return int(m_slotWidth * 155 / 136) + kSpacing;
}

// Zero or a negative value goes back to the column count the width allows.
void CardGridView::setFixedColumns(int columns)
{
    m_fixedColumns = std::max(0, columns);
    refresh();
}

int CardGridView::rowsTop() const
{
    return m_headerHeight + kTopMargin;
}

// Extra space under the last row, added to the scroll range only when there are rows.
void CardGridView::setBottomRoom(int room)
{
    m_bottomRoom = std::max(0, room);
    refresh();
}

// The header is moved into the viewport, so it scrolls with the cells (`layoutCells` places it at
// `-top`), and it is filtered so that changes to its height trigger a refresh.
void CardGridView::setHeader(QWidget* header)
{
    if (m_header == header)
        return;
    if (m_header)
        m_header->removeEventFilter(this);
    m_header = header;
    if (m_header) {
        const bool moved = m_header->parentWidget() != viewport();
        if (moved)
            m_header->setParent(viewport());
        m_header->installEventFilter(this);
        // A header made in the viewport of a grid not shown yet is shown with the grid: showing it
        // now would polish and size it before it is in its page. One moved here is hidden by the move.
        if (moved || isVisible() || m_header->testAttribute(Qt::WA_WState_ExplicitShowHide))
            m_header->show();
    }
    refresh();
}

// The cell width always comes from the column count the width allows; fixed columns change only
// the slot width, and each cell is centred in its slot.
void CardGridView::updateScrollRange()
{
    const int width = viewport()->width();
    m_columns = columnCountFor(width);
    m_cellWidth = cellWidthFor(width, m_columns);
    m_slotWidth = m_cellWidth;
    if (m_fixedColumns > 0) {
        m_columns = m_fixedColumns;
        m_slotWidth = cellWidthFor(width, m_columns);
    }
    m_headerHeight = 0;
    if (m_header && !m_header->isHidden()) {
        // A header that computes height for width is asked for the viewport's width; otherwise its
        // size hint is used. Either way the height is never below its minimum height.
        m_headerHeight
            = m_header->hasHeightForWidth() ? m_header->heightForWidth(width) : m_header->sizeHint().height();
        m_headerHeight = std::max(m_headerHeight, m_header->minimumHeight());
    }
    const int rows = (count() + m_columns - 1) / m_columns;
    const int total = m_headerHeight
        + (rows == 0 ? 0 : kTopMargin + rows * rowHeight() - kSpacing + kBottomMargin + m_bottomRoom);
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    // For example, a content height of 1000 in a 600-pixel viewport allows scroll values from 0 to
    // 400; content shorter than the viewport cannot scroll.
    bar->setRange(0, std::max(0, total - viewport()->height()));
}

// Works out the indices in view and gives each its cell, reusing the cell already shown for that
// index, then a spare, and only then a new cell.
void CardGridView::layoutCells()
{
    const int top = verticalScrollBar()->value();
    const int rowH = rowHeight();
    const int n = count();
    if (m_header && !m_header->isHidden())
        m_header->setGeometry(0, -top, viewport()->width(), m_headerHeight);
    int first = 0, last = -1;
    const int rowsStart = rowsTop();
    // Nothing is in view while the header alone fills the viewport; `first > last` then skips
    // every row.
    if (n > 0 && viewport()->height() > 0 && top + viewport()->height() > rowsStart) {
        // For example, with rows starting at 8, 200-pixel rows, a scroll value of 450, a 600-pixel
        // viewport and 3 columns, rows 2 to 5 are in view, which gives indices 6 to 17, clipped to
        // the last card.
        const int firstRow = std::max(0, (top - rowsStart) / rowH);
        const int lastRow = std::max(firstRow, (top + viewport()->height() - rowsStart) / rowH);
        first = firstRow * m_columns;
        last = std::min(n - 1, (lastRow + 1) * m_columns - 1);
    }
    // A list read in the background gives the rows at hand now and the others when they come;
    // a screen further down is asked for too, so a steady scroll finds its rows read.
    const bool background = m_cards && m_cards->fetchesInBackground();
    std::map<int, QVariantMap> rows;
    QList<int> failed;
    for (int i = first; i <= last; ++i) {
        if (!background)
            rows.emplace(i, m_cards->at(i));
        else if (std::optional<QVariantMap> row = m_cards->ready(i))
            rows.emplace(i, std::move(*row));
        else if (m_cards->readFailed(i))
            failed.append(i);
    }
    if (background && first <= last) {
        QPointer<CardGridView> self(this);
        const std::weak_ptr<CardRows> list = m_cards;
        // Asks for one more screen past the view. The callback lays out again only if this same
        // list is still shown, so a late answer from a replaced list is ignored.
        m_cards->request(first, last + (last - first + 1), [self, list] {
            if (self && self->m_cards && self->m_cards == list.lock())
                self->layoutCells();
        });
    }
    // Cells that left the view, or whose row is not read yet, become spare.
    for (auto it = m_shown.begin(); it != m_shown.end();) {
        if (!rows.contains(it.key())) {
            LxDeckCardWidget* cell = it.value();
            cell->hide();
            // A recycled cell must not keep a pending hold, or the menu would open for whatever
            // row it shows next.
            if (cell == m_pressed) {
                m_holdTimer->stop();
                m_pressed = nullptr;
            }
            if (m_spare.size() < kMaxSpare)
                m_spare.push_back(cell);
            else
                cell->deleteLater();
            it = m_shown.erase(it);
        } else {
            ++it;
        }
    }
    showReadFailures(failed);
    for (const auto& [i, row] : rows) {
        const bool selected = m_selectionMode && m_isSelected && m_isSelected(row.value("id").toLongLong());
        LxDeckCardWidget* cell = m_shown.value(i);
        if (!cell && !m_spare.isEmpty()) {
            cell = m_spare.takeLast();
            cell->setCard(row, m_selectionMode, selected, m_cellWidth);
        } else if (!cell) {
            // Only new cells get the event filter; spares already carry it from when they were
            // made.
            cell = new LxDeckCardWidget(row, m_selectionMode, selected, m_cellWidth, viewport());
            cell->setCursor(Qt::PointingHandCursor);
            cell->installEventFilter(this);
        } else {
            cell->setCard(row, m_selectionMode, selected, m_cellWidth);
        }
        m_shown.insert(i, cell);
        // Each cell is renamed after the index it now shows, since recycled cells move between
        // indices.
        cell->setObjectName(QStringLiteral("cardCell_%1").arg(i));
        const int column = i % m_columns, gridRow = i / m_columns;
        const double slotLeft
            = kSpacing + column * (m_slotWidth + kSpacing) + (m_slotWidth - m_cellWidth) / 2;
        cell->move(int(slotLeft), rowsStart + gridRow * rowH - top);
        cell->show();
    }
}

// Keeps one label per failed row, reusing existing labels in order, deleting any left over, and
// placing each where the row's cell would be.
void CardGridView::showReadFailures(const QList<int>& failed)
{
    // A row whose page could not be read says so in its cell's place, never a blank slot.
    while (m_failures.size() > failed.size())
        delete m_failures.takeLast();
    const int top = verticalScrollBar()->value();
    const int height = int(m_cellWidth * 155 / 136);
    for (int n = 0; n < failed.size(); ++n) {
        if (n == m_failures.size()) {
            auto* label = new QLabel(changeLangeString("数据出错"), viewport());
            label->setObjectName("cardReadFailed");
            label->setAlignment(Qt::AlignCenter);
            label->setWordWrap(true);
            label->setStyleSheet("QLabel { color: " LOOK_TEXT_EMPTY "; background: " LOOK_SURFACE
                                 "; border: 1px dashed " LOOK_INK_UNSELECTED "; border-radius: 8px; font-size: 14px; }");
            m_failures.append(label);
        }
        const int i = failed.at(n);
        const int column = i % m_columns, gridRow = i / m_columns;
        const double slotLeft = kSpacing + column * (m_slotWidth + kSpacing) + (m_slotWidth - m_cellWidth) / 2;
        QLabel* label = m_failures.at(n);
        label->setGeometry(int(slotLeft), rowsTop() + gridRow * rowHeight() - top, int(m_cellWidth), height);
        label->show();
    }
}

int CardGridView::readFailuresShown() const
{
    return int(m_failures.size());
}

LxDeckCardWidget* CardGridView::cellAt(int index) const
{
    return m_shown.value(index);
}

QPair<int, int> CardGridView::shownRange() const
{
    // Gives `{-1, -1}` when no cell is shown; otherwise the lowest and highest shown indices.
    if (m_shown.isEmpty())
        return { -1, -1 };
    const QList<int> keys = m_shown.keys();
    const auto [lo, hi] = std::minmax_element(keys.begin(), keys.end());
    return { *lo, *hi };
}

// Scrolls only when the row is not fully in view, putting it `kTopMargin` below the top. The
// layout runs even when the value did not change.
void CardGridView::scrollToIndex(int index)
{
    if (index < 0 || index >= count())
        return;
    const int y = rowsTop() + (index / m_columns) * rowHeight();
    QScrollBar* bar = verticalScrollBar();
    if (y < bar->value() || y + rowHeight() > bar->value() + viewport()->height())
        bar->setValue(y - kTopMargin);
    layoutCells();
}

// Searches the shown cells one by one; a hidden spare gives -1.
int CardGridView::indexOf(const LxDeckCardWidget* cell) const
{
    for (auto it = m_shown.cbegin(); it != m_shown.cend(); ++it) {
        if (it.value() == cell)
            return it.key();
    }
    return -1;
}

void CardGridView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The column count and cell width depend on the width, so every resize lays out again.
    refresh();
}

void CardGridView::scrollContentsBy(int, int)
{
    // The cells are placed by hand, so a scroll lays them out again instead of moving the
    // viewport's pixels.
    layoutCells();
}

bool CardGridView::eventFilter(QObject* watched, QEvent* event)
{
    // The refresh is queued, so the header's new height is read after the header has finished
    // handling the event.
    if (watched == m_header) {
        // The header's content changed its height (a panel shown or hidden, a text set).
        if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::ShowToParent
            || event->type() == QEvent::HideToParent)
            QMetaObject::invokeMethod(this, &CardGridView::refresh, Qt::QueuedConnection);
        return QAbstractScrollArea::eventFilter(watched, event);
    }
    auto* cell = qobject_cast<LxDeckCardWidget*>(watched);
    if (!cell)
        return QAbstractScrollArea::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A left press starts the hold timer and is consumed; other buttons pass on.
        if (mouse->button() == Qt::LeftButton) {
            m_pressed = cell;
            m_holdFired = false;
            m_holdTimer->start();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        m_holdTimer->stop();
        // A tap needs the release on the same cell that was pressed, inside it, and with no hold
        // already fired.
        const bool tap
            = m_pressed == cell && !m_holdFired && cell->rect().contains(mouse->position().toPoint());
        m_pressed = nullptr;
        m_holdFired = false;
        const int index = indexOf(cell);
        if (tap && index >= 0)
            emit cardTapped(index);
        return true;
    }
    case QEvent::MouseMove:
        // Leaving the cell while pressed cancels the hold; the release is then outside the cell
        // and is no tap either.
        if (m_pressed == cell
            && !cell->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
            m_holdTimer->stop();
        break;
    // A context menu event, such as a right click, asks for the menu at once, with no hold.
    case QEvent::ContextMenu: {
        m_holdTimer->stop();
        const int index = indexOf(cell);
        if (index >= 0)
            emit cardMenuRequested(index);
        return true;
    }
    default:
        break;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

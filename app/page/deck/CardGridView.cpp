#include "page/deck/CardGridView.h"

#include "page/deck/LxDeckCardWidget.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <map>

namespace {

constexpr int kTopMargin = 8;
constexpr int kBottomMargin = 16;
constexpr int kHoldMs = 500;
// Cells kept hidden for reuse beyond those in view.
constexpr int kMaxSpare = 24;

} // namespace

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

int CardGridView::columnCountFor(int width)
{
    return std::max(2, (width - 2 * kSpacing) / kMinCellWidth);
}

double CardGridView::cellWidthFor(int width, int columns)
{
    return std::max(1.0, (width - 2 * kSpacing - (columns - 1) * double(kSpacing)) / columns);
}

int CardGridView::contentHeightFor(qint64 count, int width)
{
    const int columns = columnCountFor(width);
    const int rowHeight = int(cellWidthFor(width, columns) * 155 / 136) + kSpacing;
    const qint64 rows = (count + columns - 1) / columns;
    return rows == 0 ? 0 : int(std::min<qint64>(kTopMargin + rows * rowHeight - kSpacing + kBottomMargin, 1 << 30));
}

void CardGridView::setBottomSpace(int space)
{
    m_bottomSpace = std::max(0, space);
    refresh();
}

void CardGridView::setCards(CardList cards)
{
    m_cards = std::move(cards);
    verticalScrollBar()->setValue(0);
    refresh();
}

void CardGridView::setCards(std::shared_ptr<QList<QVariantMap>> cards)
{
    setCards(cards ? std::make_shared<CardRows>(std::move(cards)) : CardList());
}

void CardGridView::replaceCards(CardList cards)
{
    m_cards = std::move(cards);
    // Every cell in view is given its row of the new list.
    refresh();
}

int CardGridView::count() const { return m_cards ? int(m_cards->size()) : 0; }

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

int CardGridView::rowHeight() const { return int(m_cellWidth * 155 / 136) + kSpacing; }

void CardGridView::updateScrollRange()
{
    const int width = viewport()->width();
    m_columns = columnCountFor(width);
    m_cellWidth = cellWidthFor(width, m_columns);
    const int rows = (count() + m_columns - 1) / m_columns;
    const int total = rows == 0 ? 0 : kTopMargin + rows * rowHeight() - kSpacing + kBottomMargin + m_bottomSpace;
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    bar->setRange(0, std::max(0, total - viewport()->height()));
}

void CardGridView::layoutCells()
{
    const int top = verticalScrollBar()->value();
    const int rowH = rowHeight();
    const int n = count();
    int first = 0, last = -1;
    if (n > 0 && viewport()->height() > 0) {
        const int firstRow = std::max(0, (top - kTopMargin) / rowH);
        const int lastRow = std::max(firstRow, (top + viewport()->height() - kTopMargin) / rowH);
        first = firstRow * m_columns;
        last = std::min(n - 1, (lastRow + 1) * m_columns - 1);
    }
    // A list read in the background gives the rows at hand now and the others when they come;
    // a screen further down is asked for too, so a steady scroll finds its rows read.
    const bool background = m_cards && m_cards->fetchesInBackground();
    std::map<int, QVariantMap> rows;
    for (int i = first; i <= last; ++i) {
        if (!background)
            rows.emplace(i, m_cards->at(i));
        else if (std::optional<QVariantMap> row = m_cards->ready(i))
            rows.emplace(i, std::move(*row));
    }
    if (background && first <= last) {
        QPointer<CardGridView> self(this);
        const std::weak_ptr<CardRows> list = m_cards;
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
    for (const auto& [i, row] : rows) {
        const bool selected = m_selectionMode && m_isSelected && m_isSelected(row.value("id").toLongLong());
        LxDeckCardWidget* cell = m_shown.value(i);
        if (!cell && !m_spare.isEmpty()) {
            cell = m_spare.takeLast();
            cell->setCard(row, m_selectionMode, selected, m_cellWidth);
        } else if (!cell) {
            cell = new LxDeckCardWidget(row, m_selectionMode, selected, m_cellWidth, viewport());
            cell->setCursor(Qt::PointingHandCursor);
            cell->installEventFilter(this);
        } else {
            cell->setCard(row, m_selectionMode, selected, m_cellWidth);
        }
        m_shown.insert(i, cell);
        cell->setObjectName(QStringLiteral("cardCell_%1").arg(i));
        const int column = i % m_columns, gridRow = i / m_columns;
        cell->move(int(kSpacing + column * (m_cellWidth + kSpacing)), kTopMargin + gridRow * rowH - top);
        cell->show();
    }
}

LxDeckCardWidget* CardGridView::cellAt(int index) const { return m_shown.value(index); }

QPair<int, int> CardGridView::shownRange() const
{
    if (m_shown.isEmpty())
        return { -1, -1 };
    const QList<int> keys = m_shown.keys();
    const auto [lo, hi] = std::minmax_element(keys.begin(), keys.end());
    return { *lo, *hi };
}

void CardGridView::scrollToIndex(int index)
{
    if (index < 0 || index >= count())
        return;
    const int y = kTopMargin + (index / m_columns) * rowHeight();
    QScrollBar* bar = verticalScrollBar();
    if (y < bar->value() || y + rowHeight() > bar->value() + viewport()->height())
        bar->setValue(y - kTopMargin);
    layoutCells();
}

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
    refresh();
}

void CardGridView::scrollContentsBy(int, int) { layoutCells(); }

bool CardGridView::eventFilter(QObject* watched, QEvent* event)
{
    auto* cell = qobject_cast<LxDeckCardWidget*>(watched);
    if (!cell)
        return QAbstractScrollArea::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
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
        const bool tap = m_pressed == cell && !m_holdFired && cell->rect().contains(mouse->position().toPoint());
        m_pressed = nullptr;
        m_holdFired = false;
        const int index = indexOf(cell);
        if (tap && index >= 0)
            emit cardTapped(index);
        return true;
    }
    case QEvent::MouseMove:
        if (m_pressed == cell && !cell->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
            m_holdTimer->stop();
        break;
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

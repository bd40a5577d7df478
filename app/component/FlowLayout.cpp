/*
 * A wrapping layout whose single routine, place, both lays out (from setGeometry) and measures
 * (from heightForWidth, with apply false), so the measured height comes from the same steps as the
 * placement. The layout owns its items and deletes them when it is destroyed.
 */
#include "component/FlowLayout.h"

#include <QWidget>
#include <algorithm>

FlowLayout::FlowLayout(QWidget* parent, int spacing)
    : QLayout(parent)
    , m_gap(spacing)
{
}

FlowLayout::~FlowLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item) { m_items.append(item); }

QLayoutItem* FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    place(rect, true);
}

QSize FlowLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

int FlowLayout::place(const QRect& rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        // An item wider than the line is narrowed to the line's width (at least 1 px) instead of
        // overflowing it.
        const int width = std::min(hint.width(), std::max(1, area.width()));
        // Wraps only when the line already holds an item, so an oversized item never leaves an
        // empty line behind. Example: width 100, gap 8, three items 40 wide: the first two go at x
        // 0 and 48, and the third would end at 136, so it moves to the next line.
        if (x > area.x() && x + width > area.right() + 1) {
            x = area.x();
            y += lineHeight + m_gap;
            lineHeight = 0;
        }
        if (apply)
            item->setGeometry(QRect(QPoint(x, y), QSize(width, hint.height())));
        x += width + m_gap;
        lineHeight = std::max(lineHeight, hint.height());
    }
    // The height is measured from the rectangle's top, so it includes the top margin (through
    // area.y) as well as the bottom margin added here.
    return y + lineHeight - rect.y() + contentsMargins().bottom();
}

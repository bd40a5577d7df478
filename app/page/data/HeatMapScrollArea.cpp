#include "page/data/HeatMapScrollArea.h"

#include "page/data/StudyHeatMap.h"

#include <QScrollBar>

namespace {
// Room kept right of the focused day, so that its week does not touch the edge.
constexpr int kRightRoom = 8;
} // namespace

HeatMapScrollArea::HeatMapScrollArea(QWidget* parent)
    : QScrollArea(parent)
    , m_map(new StudyHeatMap)
{
    setObjectName("heatMapScroll");
    setFrameShape(QFrame::NoFrame);
    setWidget(m_map);
    setFixedHeight(196 + 14);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Only a scroll the user makes (drag, wheel, arrows) keeps the strip where it is.
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, [this] { m_userScrolled = true; });
}

void HeatMapScrollArea::showRange(const QDate& first, const QDate& last)
{
    m_map->setRange(first, last);
    m_userScrolled = false;
    scrollToFocus();
}

void HeatMapScrollArea::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    if (!m_userScrolled)
        scrollToFocus();
}

void HeatMapScrollArea::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    if (!m_userScrolled)
        scrollToFocus();
}

void HeatMapScrollArea::scrollToFocus()
{
    const QRect cell = m_map->cellRect(m_map->lastDay());
    if (cell.isEmpty())
        return;
    // The map's width follows its range at once; the scroll bar's range follows it here.
    m_map->resize(m_map->sizeHint());
    QScrollBar* bar = horizontalScrollBar();
    bar->setRange(0, std::max(0, m_map->width() - viewport()->width()));
    bar->setValue(std::max(0, cell.right() + kRightRoom - viewport()->width() + 1));
}

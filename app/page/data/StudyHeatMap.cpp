/*
 * Paints the days from m_first to m_last as a grid of rounded cells, one column per week starting
 * on Monday and one row per weekday, with each month's short name above the column holding its
 * first day. Cell colours come from a caller-given function over the per-day values; a missing
 * value, a missing function or an empty colour name draws an outlined empty cell. The marked day
 * gets a dark ring in the gap around its cell. cellRect turns a date into its rectangle for
 * painting and hit testing, and a left-button release inside a cell emits dayTapped with that
 * date.
 */
#include "component/LookColours.h"

#include "page/data/StudyHeatMap.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kCell = 20;
// A pitch of 23 over 20-pixel cells leaves a 3-pixel gap, which holds the marked day's ring.
constexpr int kPitch = 23;
constexpr int kTop = 22; // room for the month labels
constexpr int kLeft = 4;
// Days without reviews: white cells with a thin outline, so that the grey of a day with a few
// reviews stands out from them on the page's light background.
const QColor kEmpty(LOOK_SURFACE);
const QColor kEmptyOutline("#DCE0E6");
// The ring of the day shown: dark enough to stand out beside every heat colour and white.
const QColor kMarked("#333333");
} // namespace

StudyHeatMap::StudyHeatMap(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("StudyHeatMap");
    setFixedHeight(196);
}

void StudyHeatMap::setRange(const QDate& first, const QDate& last)
{
    m_first = first;
    m_last = last;
    updateGeometry();
    // Resizes the widget to the new sizeHint right away rather than waiting for a layout.
    adjustSize();
    update();
}

void StudyHeatMap::setMarkedDay(const QDate& day)
{
    if (day == m_marked)
        return;
    m_marked = day;
    update();
}

void StudyHeatMap::setValues(const QMap<QDate, qint64>& values, std::function<QString(qint64)> colourOf)
{
    m_values = values;
    m_colourOf = std::move(colourOf);
    update();
}

// Steps back to the Monday of m_first's week: dayOfWeek runs 1 for Monday to 7 for Sunday, so a
// Wednesday (3) moves back 2 days.
QDate StudyHeatMap::gridStart() const { return m_first.addDays(1 - m_first.dayOfWeek()); }

QRect StudyHeatMap::cellRect(const QDate& day) const
{
    if (!m_first.isValid() || day < m_first || day > m_last)
        return {};
    // Worked case: with m_first on a Wednesday, the following Monday is 7 days from gridStart, so
    // column 1, row 0, at x 27 and y 22.
    const qint64 offset = gridStart().daysTo(day);
    const int column = int(offset / 7), row = int(offset % 7);
    return QRect(kLeft + column * kPitch, kTop + row * kPitch, kCell, kCell);
}

QColor StudyHeatMap::colourOf(const QDate& day) const
{
    const auto found = m_values.constFind(day);
    if (found == m_values.constEnd() || !m_colourOf)
        return kEmpty;
    const QString name = m_colourOf(*found);
    // An empty colour name counts as no value and draws as an empty day.
    return name.isEmpty() ? kEmpty : QColor(name);
}

QSize StudyHeatMap::sizeHint() const
{
    if (!m_first.isValid())
        return QSize(kLeft * 2, 196);
    // Weeks spanned plus one: if m_last is 6 days after gridStart the width is one column, 8 plus
    // 23 pixels.
    const int columns = int(gridStart().daysTo(m_last) / 7) + 1;
    return QSize(kLeft * 2 + columns * kPitch, 196);
}

void StudyHeatMap::paintEvent(QPaintEvent*)
{
    if (!m_first.isValid())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    for (QDate day = m_first; day <= m_last; day = day.addDays(1)) {
        const QRect cell = cellRect(day);
        // The label sits above the column of each month's first day, so a range starting mid-month
        // has no label for that month.
        if (day.day() == 1) {
            painter.setPen(QColor(LOOK_TEXT_TERTIARY));
            painter.drawText(QRect(cell.left(), 0, 60, kTop - 4), Qt::AlignLeft | Qt::AlignBottom,
                QLocale().monthName(day.month(), QLocale::ShortFormat));
        }
        const QColor colour = colourOf(day);
        // Any heat colour equal to the empty colour also gets the outline.
        if (colour == kEmpty) {
            painter.setPen(QPen(kEmptyOutline, 1));
            painter.setBrush(colour);
            // The half-pixel inset keeps the 1-pixel outline inside the cell's 20 pixels.
            painter.drawRoundedRect(QRectF(cell).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            painter.drawRoundedRect(cell, 3, 3);
        }
    }
    const QRect marked = cellRect(m_marked);
    if (!marked.isEmpty()) {
        // Around the cell, in the gap between cells, so that its colour stays whole.
        painter.setPen(QPen(kMarked, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(marked).adjusted(-1, -1, 1, 1), 4, 4);
    }
}

void StudyHeatMap::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_first.isValid() || event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    // Integer division truncates toward zero, so a point just left of kLeft or above kTop would
    // give column or row 0; the next check rejects those.
    const int column = (at.x() - kLeft) / kPitch, row = (at.y() - kTop) / kPitch;
    if (at.x() < kLeft || at.y() < kTop || row > 6)
        return;
    const QDate day = gridStart().addDays(qint64(column) * 7 + row);
    // cellRect is empty for days outside the range, and a point in the 3-pixel gap falls outside
    // the cell: x 25 gives column 0, but that cell spans x 4 to 23.
    if (cellRect(day).contains(at))
        emit dayTapped(day);
}

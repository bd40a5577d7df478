/*
 * A text row for pop-over menus, drawn entirely by its own paintEvent: a rounded background shaded
 * by press or hover, a focus frame when keyboard focus is shown, the elided label, and an optional
 * check icon at the right. setTicked changes only the tick state and repaints, and Return or Enter
 * click the row like Space does.
 */
#include "page/deck/PopOverRow.h"

#include "component/AppIcons.h"
#include "component/AppLook.h"
#include "component/LookColours.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

PopOverRow::PopOverRow(const QString& text, int height, QColor ink, QWidget* parent)
    : QAbstractButton(parent)
    , m_ink(std::move(ink))
{
    setText(text);
    setAccessibleName(text);
    setFixedHeight(height);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // The row draws its own focus frame in paintEvent, and this property is set for code that
    // reads it by that name.
    setProperty("paintsOwnFocus", true);
}

void PopOverRow::setTicked(bool ticked)
{
    m_ticked = ticked;
    update();
}

void PopOverRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The shape is inset 4 px at the sides and 1 px at the top and bottom, so neighbouring rows
    // show a gap between their rounded 6 px shapes.
    shape.addRoundedRect(QRectF(rect()).adjusted(4, 1, -4, -1), 6, 6);
    // Pressed wins over hover, and hover wins over the resting fill.
    p.fillPath(shape, isDown() ? QColor(LOOK_LINE) : underMouse() ? QColor(LOOK_SHEET) : QColor(LOOK_SURFACE));
    if (hasFocus() && AppLook::keyboardFocusShown()) {
        p.setPen(QPen(QColor(LOOK_ACCENT_BLUE), 2));
        p.drawPath(shape);
    }
    QFont f = font();
    f.setPixelSize(13);
    p.setFont(f);
    p.setPen(m_ink);
    const int tick = 16;
    // The right edge keeps 8 px of margin, the 16 px tick and a 4 px gap, even when no tick is
    // drawn. A 200 px row gives 200 - 12 - 28 = 160 px of text, and longer labels end in an
    // ellipsis.
    const QRect textRect = rect().adjusted(12, 0, -(8 + tick + 4), 0);
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(f).elidedText(text(), Qt::ElideRight, textRect.width()));
    if (m_ticked)
        AppIcons::icon(QStringLiteral("check"), QColor(LOOK_ACCENT_BLUE)).paint(&p, QRect(width() - 8 - tick, (height() - tick) / 2, tick, tick));
}

void PopOverRow::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter click the row. Every other key, Space included, goes to QAbstractButton's
    // own handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

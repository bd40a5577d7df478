/*
 * A push button painted as a tile with its icon centred above its label, in white, hover, pressed
 * and keyboard-focus looks. Enter and leave events set m_hovered and repaint; paintEvent picks the
 * fill from isDown() first, then m_hovered.
 */
#include "component/TileButton.h"

#include "component/AppLook.h"
#include "component/LookColours.h"

#include <QPainter>

// Colours only this file uses.
#define TILE_BUTTON_HOVER_FILL "#F5F8FE"
#define TILE_BUTTON_FRAME "#E5E8EE"

TileButton::TileButton(const QIcon& icon, const QString& text, QWidget* parent)
    : QPushButton(icon, text, parent)
{
    setCursor(Qt::PointingHandCursor);
    setProperty("paintsOwnFocus", true);
    setIconSize(QSize(24, 24));
    // Tiles share the row's width but keep their fixed height.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont small = font();
    small.setPixelSize(13);
    setFont(small);
}

QSize TileButton::sizeHint() const
{
    const int textWidth = fontMetrics().horizontalAdvance(text());
    // At least 72 wide, else the label plus 8 px a side: a 100 px label gives 116.
    return QSize(std::max(72, textWidth + 16), 72);
}

// The minimum never exceeds 72, so a tile can shrink below its label, which is then elided.
QSize TileButton::minimumSizeHint() const { return QSize(std::min(72, sizeHint().width()), 72); }

void TileButton::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QPushButton::enterEvent(event);
}

void TileButton::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QPushButton::leaveEvent(event);
}

void TileButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = isDown() ? QColor(LOOK_BAR_HOVER) : m_hovered ? QColor(TILE_BUTTON_HOVER_FILL) : QColor(Qt::white);
    // The 2 px blue frame appears only when keyboard focus is shown; otherwise a 1 px grey frame.
    p.setPen(QPen(hasFocus() && AppLook::keyboardFocusShown() ? QColor(LOOK_ACCENT_BLUE) : QColor(TILE_BUTTON_FRAME),
        hasFocus() && AppLook::keyboardFocusShown() ? 2 : 1));
    p.setBrush(fill);
    p.drawRoundedRect(box, 10, 10);

    const QSize iconSize = this->iconSize();
    const int textHeight = fontMetrics().height();
    // Icon, 6 px gap and one text line centred as a block: height 72, icon 24, text 16 gives top =
    // 13.
    const int top = (height() - iconSize.height() - 6 - textHeight) / 2;
    icon().paint(&p, QRect(QPoint((width() - iconSize.width()) / 2, top), iconSize));
    p.setPen(QColor(LOOK_TEXT));
    // The label keeps 4 px each side and is elided with "…" when wider.
    const QRect textRect(4, top + iconSize.height() + 6, width() - 8, textHeight);
    p.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop,
        fontMetrics().elidedText(text(), Qt::ElideRight, textRect.width()));
}

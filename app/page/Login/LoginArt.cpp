/*
 * Paints the login page's backdrop and two small icons. draw() runs a painting callback on a
 * transparent pixmap twice the given size, scaled by 2, and wraps it in a QIcon, so weChat() and
 * agreement() draw in coordinates from 0 to their size. paintBackground() paints straight into the
 * painter it is given.
 */
#include "component/LookColours.h"

#include "page/Login/LoginArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>
#include <functional>

// Colours only this file uses.
#define LOGIN_ART_WASH_START "#E4FFC4"
#define LOGIN_ART_WASH_MIDDLE "#F6FFEC"
#define LOGIN_ART_FILL "#07C160"

namespace {

QIcon draw(int size, const std::function<void(QPainter&)>& paint)
{
    // Size 44 gives an 88x88 pixmap; the transparent fill keeps everything outside the drawn
    // shapes see-through.
    QPixmap pixmap(size * 2, size * 2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(2, 2); // sharp on high-density screens
    paint(p);
    return QIcon(pixmap);
}

}

namespace LoginArt {

void paintBackground(QPainter& painter, const QRect& rect)
{
    // The wash runs from the top edge to the bottom edge of the rect.
    QLinearGradient wash(rect.topLeft(), rect.bottomLeft());
    wash.setColorAt(0, QColor(LOGIN_ART_WASH_START));
    wash.setColorAt(0.45, QColor(LOGIN_ART_WASH_MIDDLE));
    wash.setColorAt(1, QColor(LOOK_SURFACE));
    painter.fillRect(rect, wash);
    // The glow is centred 15% of the width in from the right and 60 px below the top, with a
    // radius of 45% of the width, and fades to fully transparent at its rim, laid over the wash.
    QRadialGradient glow(QPointF(rect.right() - rect.width() * 0.15, rect.top() + 60), rect.width() * 0.45);
    glow.setColorAt(0, QColor(202, 255, 108, 120));
    glow.setColorAt(1, QColor(202, 255, 108, 0));
    painter.fillRect(rect, glow);
}

QIcon weChat()
{
    return draw(44, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(LOGIN_ART_FILL));
        p.drawEllipse(QRectF(0, 0, 44, 44));
        // Two speech bubbles, the front one overlapping the back one.
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(8, 11, 19, 15));
        QPainterPath tail;
        tail.moveTo(12, 23);
        tail.lineTo(10, 29);
        tail.lineTo(17, 25);
        p.drawPath(tail);
        // The front bubble is a fill-coloured ellipse with a slightly smaller white one inside,
        // leaving a coloured outline that separates it from the back bubble.
        p.setBrush(QColor(LOGIN_ART_FILL));
        p.drawEllipse(QRectF(16.5, 17.5, 20, 15.5));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(18, 19, 17, 12.5));
        QPainterPath tail2;
        tail2.moveTo(31, 29);
        tail2.lineTo(33.5, 34);
        tail2.lineTo(27, 31);
        p.drawPath(tail2);
        p.setBrush(QColor(LOGIN_ART_FILL));
        // The dots are drawn last, in the fill colour, so they sit on top of the white bubbles.
        for (QPointF eye : { QPointF(14, 17), QPointF(21, 17) })
            p.drawEllipse(eye, 1.4, 1.4);
        for (QPointF eye : { QPointF(23.5, 25), QPointF(29.5, 25) })
            p.drawEllipse(eye, 1.2, 1.2);
    });
}

QIcon agreement(bool selected)
{
    return draw(16, [selected](QPainter& p) {
        // Selected: a green disc with a check mark; not selected: a white disc with a
        // caption-coloured outline. Both are 14 px circles inset 1 px in the 16 px icon.
        if (selected) {
            p.setPen(QPen(QColor(LOOK_TEXT), 1));
            p.setBrush(QColor(LOOK_GREEN));
            p.drawEllipse(QRectF(1, 1, 14, 14));
            p.setPen(QPen(QColor(LOOK_TEXT), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPolyline(QPolygonF({ { 4.5, 8.2 }, { 7, 10.6 }, { 11.5, 5.6 } }));
        } else {
            p.setPen(QPen(QColor(LOOK_TEXT_CAPTION), 1.2));
            p.setBrush(Qt::white);
            p.drawEllipse(QRectF(1, 1, 14, 14));
        }
    });
}

} // namespace LoginArt

#include "page/study/StudyIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>
#include <functional>

namespace {

const QColor kInk("#333333");

QIcon draw(const std::function<void(QPainter&)>& paint)
{
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(2, 2); // drawn on a 24-point grid, sharp on high-density screens
    p.setPen(QPen(kInk, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    paint(p);
    return QIcon(pixmap);
}

}

namespace StudyIcons {

QIcon back()
{
    return draw([](QPainter& p) { p.drawPolyline(QPolygonF({ { 15, 4 }, { 7, 12 }, { 15, 20 } })); });
}

QIcon more()
{
    return draw([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        for (int x : { 5, 12, 19 })
            p.drawEllipse(QPointF(x, 12), 2, 2);
    });
}

QIcon randomCover()
{
    return draw([](QPainter& p) {
        p.drawRoundedRect(QRectF(3, 5, 18, 14), 3, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawRect(QRectF(6, 9, 7, 2.5));
        p.drawRect(QRectF(9, 13.5, 9, 2.5));
    });
}

QIcon memoryAid()
{
    return draw([](QPainter& p) {
        // A bulb.
        QPainterPath bulb;
        bulb.moveTo(9, 17);
        bulb.cubicTo(9, 14, 5, 12.5, 5, 9);
        bulb.cubicTo(5, 5, 8.2, 2.5, 12, 2.5);
        bulb.cubicTo(15.8, 2.5, 19, 5, 19, 9);
        bulb.cubicTo(19, 12.5, 15, 14, 15, 17);
        bulb.closeSubpath();
        p.drawPath(bulb);
        p.drawLine(QPointF(9.5, 20.5), QPointF(14.5, 20.5));
    });
}

QIcon note(bool filled)
{
    return draw([filled](QPainter& p) {
        if (filled)
            p.setBrush(QColor("#76E00E"));
        p.drawRoundedRect(QRectF(4, 3, 16, 18), 2.5, 2.5);
        p.drawLine(QPointF(8, 9), QPointF(16, 9));
        p.drawLine(QPointF(8, 13), QPointF(16, 13));
        p.drawLine(QPointF(8, 17), QPointF(13, 17));
    });
}

QIcon star(bool filled)
{
    return draw([filled](QPainter& p) {
        QPolygonF star;
        for (int i = 0; i < 10; ++i) {
            const double r = i % 2 == 0 ? 9.5 : 4.2;
            const double a = qDegreesToRadians(-90.0 + i * 36.0);
            star << QPointF(12 + r * std::cos(a), 12.8 + r * std::sin(a));
        }
        if (filled) {
            p.setBrush(QColor("#FFC400"));
            p.setPen(QPen(QColor("#FFC400"), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        }
        p.drawPolygon(star);
    });
}

QIcon edit()
{
    return draw([](QPainter& p) {
        p.drawLine(QPointF(5, 19), QPointF(17, 7));
        p.drawLine(QPointF(14, 4), QPointF(20, 10));
        p.drawLine(QPointF(4, 21), QPointF(20, 21));
    });
}

}

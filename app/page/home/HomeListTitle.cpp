#include "component/LookColours.h"

#include "page/home/HomeListTitle.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

QPixmap HomeListTitle::picture(bool empty, qreal pixelRatio)
{
    // The words on a marker stroke: green over a list, grey with a plus over an empty one.
    const QString words = QStringLiteral("记忆库列表");
    QFont font = QGuiApplication::font();
    font.setPixelSize(18);
    font.setWeight(QFont::Bold);
    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance(words);
    const QSize size(textWidth + 30, 30);
    QPixmap picture(size * pixelRatio);
    picture.setDevicePixelRatio(pixelRatio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(empty ? LOOK_EMPTY_MARK : LOOK_GREEN_MARK));
    painter.drawRoundedRect(QRectF(2, 16, textWidth + 6, 10), 5, 5);
    painter.setFont(font);
    painter.setPen(QColor(LOOK_TEXT));
    painter.drawText(QRect(4, 0, textWidth + 4, 28), Qt::AlignLeft | Qt::AlignVCenter, words);
    // A small mark after the words: a sparkle over a list, a plus over an empty one.
    const QPointF centre(textWidth + 18, 9);
    painter.setPen(QPen(QColor(empty ? LOOK_TEXT_HINT : LOOK_TEXT), 2, Qt::SolidLine, Qt::RoundCap));
    if (empty) {
        painter.drawLine(centre - QPointF(5, 0), centre + QPointF(5, 0));
        painter.drawLine(centre - QPointF(0, 5), centre + QPointF(0, 5));
    } else {
        painter.drawLine(centre - QPointF(0, 6), centre + QPointF(0, 6));
        painter.drawLine(centre - QPointF(6, 0), centre + QPointF(6, 0));
        painter.drawLine(centre - QPointF(3.5, 3.5), centre + QPointF(3.5, 3.5));
        painter.drawLine(centre - QPointF(3.5, -3.5), centre + QPointF(3.5, -3.5));
    }
    return picture;
}

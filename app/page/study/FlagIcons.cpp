#include "page/study/FlagIcons.h"

#include "common/Translations.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace FlagIcons {

QIcon icon(int flag)
{
    static const QColor colors[] = { QColor("#9E9E9E"), QColor("#F44336"), QColor("#FF9800"), QColor("#4CAF50"),
        QColor("#2196F3") };
    // Anything outside 0 to 4 shows as blue.
    const int shown = flag >= 0 && flag <= 3 ? flag : 4;
    // Drawn once per colour and kept for the whole run (never destroyed after the application
    // object): every card cell paints one.
    static QIcon* drawn = new QIcon[5];
    if (!drawn[shown].isNull())
        return drawn[shown];
    const QColor color = colors[shown];
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor("#333333"), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(5, 3, 5, 21);
    QPainterPath cloth;
    cloth.moveTo(6, 4);
    cloth.lineTo(20, 4);
    cloth.lineTo(16, 9);
    cloth.lineTo(20, 14);
    cloth.lineTo(6, 14);
    cloth.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(cloth);
    p.end();
    drawn[shown] = QIcon(pixmap);
    return drawn[shown];
}

QString label(int flag)
{
    static const char* labels[] = { "无色", "红色", "橙色", "绿色", "蓝色" };
    return flag >= 0 && flag <= 4 ? changeLangeString(labels[flag]) : QString();
}

} // namespace FlagIcons

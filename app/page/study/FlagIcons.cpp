#include "page/study/FlagIcons.h"

#include "common/Translations.h"
#include "component/LookColours.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace FlagIcons {

QIcon icon(int flag)
{
    static const QColor colors[] = { QColor(LOOK_GREY), QColor(LOOK_FLAG_RED), QColor("#FF9800"), QColor(LOOK_GREEN_CHECK),
        QColor(LOOK_ACCENT_BLUE) };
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
    p.setPen(QPen(QColor(LOOK_TEXT), 2, Qt::SolidLine, Qt::RoundCap));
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

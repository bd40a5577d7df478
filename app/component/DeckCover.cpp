#include "component/DeckCover.h"

#include "component/AppIcons.h"
#include "component/LookColours.h"
#include "service/home/DeckSetStore.h"

#include <QPainter>
#include <QPainterPath>

namespace DeckCover {

QPixmap rounded(const QPixmap& source, int size)
{
    const qreal ratio = 2.0;
    QPixmap result(QSize(size, size) * ratio);
    result.setDevicePixelRatio(ratio);
    result.fill(Qt::white);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, size, size), 10, 10);
    painter.setClipPath(path);
    if (source.isNull())
        painter.fillRect(QRectF(0, 0, size, size), QColor(LOOK_PICTURE_PLACEHOLDER));
    else
        painter.drawPixmap(QRectF(0, 0, size, size), source, QRectF(source.rect()));
    return result;
}

QPixmap picture(const QString& cover, int size)
{
    if (DeckSetStore::isDefaultCover(cover))
        return rounded(AppIcons::picture("home_coverImage.svg", QSize(size, size)), size);
    if (cover.startsWith(QLatin1String("http")))
        return rounded(QPixmap(), size);
    return rounded(AppIcons::picture(QStringLiteral("cover_img_0%1.svg").arg(cover), QSize(size, size)), size);
}

}

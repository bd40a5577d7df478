#include "component/DeckCover.h"

#include "component/AppIcons.h"
#include "component/LookColours.h"
#include "service/home/DeckSetStore.h"

#include <QHash>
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
    // Each cover is drawn once per size: the deck page shows its cover again with every figure it
    // reads, and drawing one from its SVG takes longer than the rest of that update. The covers
    // are a handful of pictures (an address always gives the grey box).
    // Kept for the whole run (never destroyed after the application object).
    static auto& drawn = *new QHash<QString, QPixmap>;
    const bool address = cover.startsWith(QLatin1String("http"));
    const QString key = (address ? QStringLiteral("http") : cover) + QLatin1Char('/') + QString::number(size);
    if (const auto found = drawn.constFind(key); found != drawn.constEnd())
        return *found;
    QPixmap result;
    if (DeckSetStore::isDefaultCover(cover))
        result = rounded(AppIcons::picture("home_coverImage.svg", QSize(size, size)), size);
    else if (address)
        result = rounded(QPixmap(), size);
    else
        result = rounded(
            AppIcons::picture(QStringLiteral("cover_img_0%1.svg").arg(cover), QSize(size, size)), size);
    drawn.insert(key, result);
    return result;
}

}
